#pragma once
// A plain 24-bit colour image, the input of the bitmap and JPEG writers. The window fills
// it from what it shows, the batch run from the decoded grid.
#include <cstdint>
#include <vector>

#include "dictionary/block_decoder.h"
#include "dictionary/pixel_grid.h"

namespace quorbel {

struct TColorImage {
  std::uint32_t Width = 0;
  std::uint32_t Height = 0;
  std::vector<TColor> Pixels;  // row by row, top row first

  // Becomes width x height black pixels. Throws EOutOfMemory beyond MaxGridPixels.
  void Resize(std::uint32_t width, std::uint32_t height);
  TColor& At(std::uint32_t x, std::uint32_t y) { return Pixels[std::size_t{y} * Width + x]; }
  TColor At(std::uint32_t x, std::uint32_t y) const { return Pixels[std::size_t{y} * Width + x]; }
  const TColor* Row(std::uint32_t y) const { return Pixels.data() + std::size_t{y} * Width; }
};

// The grid's colours, alpha dropped.
void FillColourImage(const TPixelGrid& pixels, TColorImage& image);
// The grid's alpha channel as grey.
void FillAlphaImage(const TPixelGrid& pixels, TColorImage& image);

inline std::uint8_t RedOf(TColor colour) { return static_cast<std::uint8_t>(colour); }
inline std::uint8_t GreenOf(TColor colour) { return static_cast<std::uint8_t>(colour >> 8); }
inline std::uint8_t BlueOf(TColor colour) { return static_cast<std::uint8_t>(colour >> 16); }
inline TColor MakeColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return TColor{red} | TColor{green} << 8 | TColor{blue} << 16;
}

}  // namespace quorbel
