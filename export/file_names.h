#pragma once
// Names of the files that the exports write.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorbel {

// The extension of each output format: 0 bitmap, 1 JPEG, 2 Targa, 3 PNG, 4 DDS.
inline constexpr std::array<std::string_view, 5> ExportExtensions = {".bmp", ".jpg", ".tga", ".png", ".dds"};

#ifdef _WIN32
inline constexpr char PathSeparator = '\\';
#else
inline constexpr char PathSeparator = '/';
#endif

// dir (ending in the path separator) + name + extension, the name turned from Latin-1
// into UTF-8. What the file system refuses in a file name becomes "_", so that no name
// (such as "../x") writes outside dir or fails: "/" on Linux; on Windows also "\\", ":"
// and the other refused characters, control characters, trailing dots and blanks, and
// device names such as CON or LPT1.
std::string ExportFileName(const std::string& dir, const std::string& name, std::string_view extension);

}  // namespace quorbel
