#pragma once
// Independent readers for the files the writers make: libjpeg's decoder for JPEG and
// ImageMagick's convert for everything else.
#include <cstdint>
#include <string>
#include <vector>

namespace quorbel::fixtures {

struct TRgbImage {
  std::uint32_t Width = 0;
  std::uint32_t Height = 0;
  std::vector<std::uint8_t> Rgb;  // row by row, top row first
  const std::uint8_t* At(std::uint32_t x, std::uint32_t y) const { return &Rgb[(std::size_t{y} * Width + x) * 3]; }
};

TRgbImage DecodeJpeg(const std::vector<std::uint8_t>& bytes);
// Reads any image file through ImageMagick; throws std::runtime_error when it cannot.
TRgbImage ReadWithImageMagick(const std::string& path);

// Windows has no ImageMagick; tests that need it as their outside reader skip there:
//   if (!fixtures::HasImageMagick) GTEST_SKIP() << fixtures::NoImageMagick;
#ifdef _WIN32
inline constexpr bool HasImageMagick = false;
#else
inline constexpr bool HasImageMagick = true;
#endif
inline constexpr const char* NoImageMagick = "needs ImageMagick as the outside reader, and Windows has none";

}  // namespace quorbel::fixtures
