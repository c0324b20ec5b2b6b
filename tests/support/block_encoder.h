#pragma once
// Encodes images into the blocks the decoder reads: 8-byte colour blocks, optionally
// preceded by the 8-byte explicit alpha. Endpoints and codes are chosen against the
// decoder's own four-colour palette (plain shift widening, no three-colour mode), so
// decoding gives back a close image. For tests, benchmarks and the sample generator.
#include <cstdint>
#include <vector>

#include "tests/support/dictionary_writer.h"

namespace quorbel::fixtures {

struct TRgba {
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;
  std::uint8_t Alpha = 255;
  bool operator==(const TRgba&) const = default;
};

// An image stored row by row from the top.
struct TRgbaImage {
  std::uint32_t Width = 0;
  std::uint32_t Height = 0;
  std::vector<TRgba> Pixels;

  TRgbaImage() = default;
  TRgbaImage(std::uint32_t width, std::uint32_t height, TRgba fill = {})
      : Width(width), Height(height), Pixels(std::size_t{width} * height, fill) {}
  TRgba& At(std::uint32_t x, std::uint32_t y) { return Pixels[std::size_t{y} * Width + x]; }
  const TRgba& At(std::uint32_t x, std::uint32_t y) const { return Pixels[std::size_t{y} * Width + x]; }
};

// RGB 5:6:5 of a colour, each component rounded to the nearest value the decoder's
// shift widening can give back.
std::uint16_t ToRgb565(TRgba colour);

// The blocks of a whole level, block rows from the top, left to right within a row:
// ceil(width / 4) x ceil(height / 4) blocks, 16 bytes each with alpha, 8 without.
// A partial block repeats the image's last column and row, so a level below 4 x 4
// still takes one whole block. Alpha is stored in 4 bits (rounded to n * 17).
TBytes EncodeBlocks(const TRgbaImage& image, bool withAlpha);

// Half the size (at least 1 x 1), each pixel the rounded mean of the up to 2 x 2 pixels
// it covers.
TRgbaImage HalveImage(const TRgbaImage& image);

// The image and its halves down to 1 x 1, level 0 first.
std::vector<TRgbaImage> MipmapChain(const TRgbaImage& image);

// The encoded blocks of every level of MipmapChain(image), ready for TTextureSpec::Levels.
std::vector<TBytes> EncodeMipmapChain(const TRgbaImage& image, bool withAlpha);

}  // namespace quorbel::fixtures
