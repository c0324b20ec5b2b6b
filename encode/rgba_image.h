#pragma once
// An image as the encoder takes it: 8-bit red, green, blue and alpha per pixel, rows from
// the top. The byte order is libsquish's, so its rows go to the compressor as they stand.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quorbel {

inline constexpr std::size_t RgbaBytes = 4;

// The largest side an image may have: the game's limit for a texture, and a bound on what
// a hostile file can make the readers allocate.
inline constexpr std::uint32_t MaxImageSide = 4096;

struct TRgbaImage {
  std::uint32_t Width = 0;
  std::uint32_t Height = 0;
  std::vector<std::uint8_t> Rgba;  // Width * Height * 4 bytes
  // The file it was read from (UTF-8), for messages and the default texture name.
  std::string Name;

  TRgbaImage() = default;
  TRgbaImage(std::uint32_t width, std::uint32_t height, std::string name = {})
      : Width(width), Height(height), Rgba(std::size_t{width} * height * RgbaBytes), Name(std::move(name)) {}

  std::uint8_t* Pixel(std::uint32_t x, std::uint32_t y) { return &Rgba[(std::size_t{y} * Width + x) * RgbaBytes]; }
  const std::uint8_t* Pixel(std::uint32_t x, std::uint32_t y) const {
    return &Rgba[(std::size_t{y} * Width + x) * RgbaBytes];
  }
};

}  // namespace quorbel
