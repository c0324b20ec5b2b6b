#pragma once
// Test images and the files that hold them: PNG and JPEG by export/'s writers, BMP and TGA
// built byte by byte so that each layout shows in a line; and a record decoded by raster/
// the way the game reads it.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "dictionary/pixel_grid.h"
#include "encode/rgba_image.h"
#include "model/texture_dictionary.h"
#include "tests/support/grid_rgba.h"

namespace quorbel::encodetest {

using TFileBytes = std::vector<std::uint8_t>;

// Asymmetric, distinct per channel and per pixel, so that a flip, a swap of red and blue
// or a row error shows; alphaStep 0 keeps it opaque, otherwise alpha rises by it per pixel.
TRgbaImage TestPicture(std::uint32_t width, std::uint32_t height, std::uint32_t alphaStep = 0);

// A picture with every pixel alike.
TRgbaImage UniformImage(std::uint32_t width, std::uint32_t height, std::uint8_t red, std::uint8_t green,
                        std::uint8_t blue, std::uint8_t alpha);

TFileBytes PngFile(const TRgbaImage& image);
TFileBytes JpegFile(const TRgbaImage& image);  // alpha dropped

struct TBitmapLayout {
  std::uint16_t Bits = 24;  // 24 (alpha dropped) or 32 (B, G, R, A)
  bool TopDown = false;     // a negative height: rows from the top
};
TFileBytes BitmapFile(const TRgbaImage& image, TBitmapLayout layout = {});

// An uncompressed indexed bitmap, bottom row first: rows of indices of bits bits each, a
// palette of B, G, R, 0 entries between the headers and the pixel data offset. A given
// offset replaces the true one (a damaged file), with the bytes between left as they are.
struct TIndexedBitmap {
  std::uint32_t Width = 0;
  std::uint32_t Height = 0;
  std::uint16_t Bits = 8;                          // 1, 4 or 8
  std::vector<std::array<std::uint8_t, 3>> Colours;  // R, G, B
  std::vector<std::uint8_t> Indices;               // Width x Height, top row first
  std::optional<std::uint32_t> Offset;
};
TFileBytes IndexedBitmapFile(const TIndexedBitmap& bitmap);

struct TTargaLayout {
  std::uint8_t Bits = 32;  // 24 or 32
  bool Rle = false;        // runs of equal pixels as repeat packets, others as raw packets
  bool TopOrigin = true;   // descriptor bit 5
};
TFileBytes TargaFile(const TRgbaImage& image, TTargaLayout layout = {});

// The first count bytes of file.
TFileBytes Cut(const TFileBytes& file, std::size_t count);

// The record written as the only texture of a new dictionary and read back by raster/:
// one level decoded into a grid.
TPixelGrid DecodeRecordLevel(const TTextureRecord& record, std::size_t level);

// The grid's pixels as R, G, B, A, for comparing with images.
using fixtures::GridRgba;

}  // namespace quorbel::encodetest
