#pragma once
// The raster format of a texture as the game reads it: the pixel format and palette bits
// of the raster format word (header offset 96) and the compression byte (offset 111), and
// the texts that name them.
#include <cstdint>
#include <optional>
#include <string>

namespace quorbel {

// Bits of the raster format word.
inline constexpr std::uint32_t RasterPixelFormatMask = 0x0F00;
inline constexpr std::uint32_t RasterAutoMipmaps = 0x1000;
inline constexpr std::uint32_t RasterPalette8 = 0x2000;
inline constexpr std::uint32_t RasterPalette4 = 0x4000;
inline constexpr std::uint32_t RasterMipmaps = 0x8000;

// The pixel format: the raster format word's bits 0x0F00, shifted down.
enum class TPixelFormat : std::uint8_t {
  Format1555 = 0x1,  // A1R5G5B5
  Format565 = 0x2,   // R5G6B5
  Format4444 = 0x3,  // A4R4G4B4
  Lum8 = 0x4,        // grey
  Format8888 = 0x5,  // A8R8G8B8
  Format888 = 0x6,   // X8R8G8B8, four bytes per pixel
  Format555 = 0xA,   // X1R5G5B5
  // Direct3D 9 formats that no raster format word names: only the record's Direct3D
  // format gives them, so their values lie outside the word's four bits.
  A8 = 0x10,    // alpha alone over black
  A8L8 = 0x11,  // grey, then alpha
};

enum class TPaletteKind : std::uint8_t { None, Pal8, Pal4 };

// Compression byte: 0 none, 1 to 5 DXT1 to DXT5.
inline constexpr std::uint8_t MaxCompression = 5;

// What decodes a level: one kind per decoder. DXT2 and DXT4 decode as DXT3 and DXT5.
enum class TRasterKind : std::uint8_t {
  Pixels8888,
  Pixels888,
  Pixels1555,
  Pixels565,
  Pixels555,
  Pixels4444,
  Lum8,
  Pal8,
  Pal4,
  Dxt1,
  Dxt3,
  Dxt5,
  A8,
  A8L8,
};

// The parts of a raster format that the game distinguishes.
struct TRasterFormat {
  std::uint32_t Word = 0;  // the raster format word as stored
  std::uint8_t Compression = 0;
  std::optional<TPixelFormat> PixelFormat;  // empty: bits 0x0F00 name no format
  TPaletteKind Palette = TPaletteKind::None;
};

TRasterFormat ParseRasterFormat(std::uint32_t word, std::uint8_t compression);

// The decoder the format calls for; empty when the game has none for it: an unknown pixel
// format or compression, both palette bits, a palette of anything but 8888 or 888
// colours, or a palette together with compression. A compressed format needs no pixel
// format bits.
std::optional<TRasterKind> RasterKindOf(const TRasterFormat& format);

// Why RasterKindOf refuses the format, as a sentence fragment ("its raster format ...").
std::string RasterFormatRefusal(const TRasterFormat& format);

// "8888", "888", "1555", "565", "555", "4444", "LUM8", "A8", "A8L8"; "unknown" otherwise.
std::string PixelFormatText(std::optional<TPixelFormat> format);

// "None", "PAL8", "PAL4".
std::string PaletteKindText(TPaletteKind palette);

// The format as the detail panel names it, for every combination:
// "DXT1 Compressed" to "DXT5 Compressed"; "Palette 8888" (PAL8), "Palette 8888 (16 colours)"
// (PAL4); the pixel format alone ("8888", "565", "LUM8") when there is no palette; and
// "Unknown" for a format that RasterKindOf refuses.
std::string RasterFormatText(const TRasterFormat& format);

// The pixel format's name for machine-readable output: "DXT1" to "DXT5" for compressed
// textures, otherwise PixelFormatText.
std::string PixelFormatName(const TRasterFormat& format);

}  // namespace quorbel
