#pragma once
// Texture records in every raster format the game reads, for the raster reader, its
// decoders and the PNG writer. The numbers are written out here rather than taken from
// the code under test.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/block_encoder.h"
#include "tests/support/dictionary_writer.h"

namespace quorbel::fixtures {

// Raster format words (header offset 96).
inline constexpr std::uint32_t Format1555 = 0x0100;
inline constexpr std::uint32_t Format565 = 0x0200;
inline constexpr std::uint32_t Format4444 = 0x0300;
inline constexpr std::uint32_t FormatLum8 = 0x0400;
inline constexpr std::uint32_t Format8888 = 0x0500;
inline constexpr std::uint32_t Format888 = 0x0600;
inline constexpr std::uint32_t Format555 = 0x0A00;
inline constexpr std::uint32_t FormatPal8 = 0x2000;
inline constexpr std::uint32_t FormatPal4 = 0x4000;
inline constexpr std::uint32_t FormatMipmaps = 0x8000;

// Compression bytes (header offset 111).
inline constexpr std::uint8_t Dxt1 = 1, Dxt2 = 2, Dxt3 = 3, Dxt4 = 4, Dxt5 = 5;

struct TRasterSpec {
  std::string Name = "raster";
  std::uint32_t RasterFormat = Format8888;
  std::uint8_t Compression = 0;
  std::uint32_t AlphaFlag = 0;
  std::uint16_t Width = 1;
  std::uint16_t Height = 1;
  TBytes Palette;             // as stored: R, G, B, A per entry
  std::vector<TBytes> Levels;  // as stored, level 0 first
};

// The texture record of the raster, with the depth that its format has in real dictionaries
// (32, 16, 8 or 4) and the mipmap bit set when it has more than one level.
TTextureSpec RasterTexture(const TRasterSpec& raster);

// An image stored in an uncompressed pixel format (Format8888 ... Format555, FormatLum8),
// each component cut to its bits; LUM8 stores the green component.
TBytes PackPixels(const TRgbaImage& image, std::uint32_t pixelFormat);

// Palette entries as stored, padded with zero entries up to `entries`.
TBytes PackPalette(const std::vector<TRgba>& colours, std::size_t entries);

// PAL4 indices (row by row) as one byte per pixel, or two per byte, low nibble first,
// each row starting on a new byte.
TBytes PackPal4(const std::vector<std::uint8_t>& indices, std::uint32_t width, std::uint32_t height, bool packed);

// Level sizes as the game takes them: max(1, side >> level).
std::uint32_t LevelSide(std::uint32_t side, std::uint32_t level);

// One small texture with all its levels for every raster kind: each uncompressed format,
// PAL8 and PAL4 (packed and one byte per pixel) with 8888 and 888 colours, DXT1 with and
// without its alpha flag, DXT2 to DXT5. Sizes are odd and not whole blocks.
std::vector<TTextureSpec> EveryRasterFormat();

}  // namespace quorbel::fixtures
