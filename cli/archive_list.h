#pragma once
// quorbel-cli list ARCHIVE.img: the entries of an IMG archive, by name and size.
#include <string>

#include "cli/commands.h"

namespace quorbel::cli {

// Prints every entry in stored order, "NAME<TAB>SIZE" (bytes) per line, or with json one
// object {"archive", "version", "size", "problem", "entries": [{"Name", "Offset", "Size",
// "Damage"}]}. What is damaged goes to standard error as well. ExitDamaged when the
// directory is damaged, ExitError when it cannot be read.
TExitStatus ListArchive(const std::string& path, bool json);

}  // namespace quorbel::cli
