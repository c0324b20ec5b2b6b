#pragma once
// The program's icon in the sizes of the hicolor icon theme, built into the program so
// that the file type registration can install it for the user. Its files are those that
// the package installs for everyone.
#include <span>
#include <string_view>

namespace quorbel {

struct TIconFile {
  std::string_view Folder;  // in the theme's folder: "scalable/apps", "48x48/apps", ...
  std::string_view Name;    // "quorbel.svg", "quorbel.png"
  std::string_view Bytes;
};

std::span<const TIconFile> IconFiles();

}  // namespace quorbel
