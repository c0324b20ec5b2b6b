#pragma once
// Names of the files that the exports write.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorbel {

// The extension of each output format: 0 bitmap, 1 JPEG, 2 Targa, 3 PNG.
inline constexpr std::array<std::string_view, 4> ExportExtensions = {".bmp", ".jpg", ".tga", ".png"};

#ifdef _WIN32
inline constexpr char PathSeparator = '\\';
#else
inline constexpr char PathSeparator = '/';
#endif

// dir (ending in the path separator) + name + extension. Every path separator in name
// becomes "_", so that a name such as "../x" cannot write outside dir.
std::string ExportFileName(const std::string& dir, const std::string& name, std::string_view extension);

}  // namespace quorbel
