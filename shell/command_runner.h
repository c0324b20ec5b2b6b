#pragma once
// Runs a desktop tool without a shell, so that no character of a path can change what
// the command does.
#include <string>
#include <vector>

namespace quorbel {

// Runs arguments[0], looked up on PATH, with the given arguments and waits for it to end.
// Returns false when it could not be started, for example because it is not installed;
// that is no error for the tools this is used for. Its exit status is not examined.
bool RunInstalledCommand(const std::vector<std::string>& arguments);

}  // namespace quorbel
