#pragma once
// Texture records in every raster format the game reads, for the raster reader, its
// decoders and the PNG writer. The numbers are written out here rather than taken from
// the code under test.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/block_encoder.h"
#include "tests/support/dictionary_writer.h"

namespace quorbel::fixtures {

// Bytes that are not all one value, the same for the same seed, so that DXT palettes, modes
// and codes vary.
TBytes Scrambled(std::size_t size, std::uint32_t seed);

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

// Entries a PAL4 palette stores on PC; the 4-bit indices reach the first 16.
inline constexpr std::size_t Pal4StoredEntries = 32;

// Palette entries as stored, padded with zero entries up to `entries`.
TBytes PackPalette(const std::vector<TRgba>& colours, std::size_t entries);

// PAL4 indices (row by row) as one byte per pixel, or two per byte, low nibble first,
// each row starting on a new byte.
TBytes PackPal4(const std::vector<std::uint8_t>& indices, std::uint32_t width, std::uint32_t height, bool packed);

// Level sizes as the game takes them: max(1, side >> level).
std::uint32_t LevelSide(std::uint32_t side, std::uint32_t level);

// Platform numbers (header offset 24); Direct3D 8 records as TextureRecord writes them hold 0.
inline constexpr std::uint32_t PlatformDirect3D8 = 8, PlatformDirect3D9 = 9, PlatformXbox = 5;
inline constexpr std::uint32_t PlatformPs2 = 0x00325350;  // "PS2"

// Direct3D 9 formats (header offset 100): numbers, or DXT1 to DXT5 as four characters.
inline constexpr std::uint32_t D3DA8R8G8B8 = 21, D3DX8R8G8B8 = 22, D3DR5G6B5 = 23, D3DX1R5G5B5 = 24,
                               D3DA1R5G5B5 = 25, D3DA4R4G4B4 = 26, D3DA8 = 28, D3DP8 = 41, D3DL8 = 50, D3DA8L8 = 51;
constexpr std::uint32_t D3DDxt(char digit) { return 'D' | 'X' << 8 | 'T' << 16 | std::uint32_t(digit) << 24; }

// Direct3D 9 flags (offset 111).
inline constexpr std::uint8_t D3D9Alpha = 1, D3D9CubeMap = 2, D3D9Compressed = 8;

// Xbox compression bytes (offset 111): DXT1 to DXT5.
inline constexpr std::uint8_t XboxDxt1 = 12, XboxDxt2 = 13, XboxDxt3 = 14, XboxDxt4 = 15, XboxDxt5 = 16;

struct TD3D9Spec {
  std::string Name = "d3d9";
  std::uint32_t RasterFormat = Format8888;
  std::uint32_t D3DFormat = D3DA8R8G8B8;
  std::uint8_t Flags = 0;
  std::uint8_t Depth = 32;
  std::uint16_t Width = 1;
  std::uint16_t Height = 1;
  TBytes Palette;
  std::vector<TBytes> Levels;  // each written after its 4-byte size; a cube map's faces one after another
  std::optional<std::uint8_t> MipCount;  // default: the number of levels
};
// The Direct3D 9 record: the Direct3D 8 layout with the Direct3D format at offset 100 and
// the flags at 111.
TTextureSpec D3D9Texture(const TD3D9Spec& raster);

struct TXboxSpec {
  std::string Name = "xbox";
  std::uint32_t RasterFormat = Format565;
  std::uint32_t AlphaFlag = 0;
  std::uint8_t Compression = XboxDxt1;
  std::uint16_t Width = 4;
  std::uint16_t Height = 4;
  std::vector<TBytes> Levels;             // written back to back after one size of them all
  std::optional<std::uint32_t> DataSize;  // default: the levels' bytes
};
// The Xbox record: the level count at 109, then one size and all levels' data.
TTextureSpec XboxTexture(const TXboxSpec& raster);

// One small texture with all its levels for every raster kind: each uncompressed format,
// PAL8 and PAL4 (packed and one byte per pixel) with 8888 and 888 colours, DXT1 with and
// without its alpha flag, DXT2 to DXT5. Sizes are odd and not whole blocks.
std::vector<TTextureSpec> EveryRasterFormat();

}  // namespace quorbel::fixtures
