#pragma once
// Editing of mimeapps.list, the file in which the desktop keeps the user's default
// application for each MIME type.
#include <string>

namespace quorbel {

// Returns text with desktopId as the one default for mimeType under [Default Applications].
// Every other line stays as it was: other groups, other types, comments and blank lines.
// An existing entry for the type is replaced where it stands; otherwise the entry goes
// behind the last line of the group, and a missing group is added at the end.
std::string SetDefaultApplication(const std::string& text, const std::string& mimeType,
                                  const std::string& desktopId);

}  // namespace quorbel
