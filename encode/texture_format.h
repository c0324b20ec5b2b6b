#pragma once
// The formats Quorbel writes a texture in, their names, and what each stores in a Direct3D
// 8 record: the raster format word's pixel format bits, the compression byte, the depth.
#include <cstdint>
#include <string>
#include <string_view>

#include "encode/rgba_image.h"

namespace quorbel {

enum class TTextureFormat : std::uint8_t {
  Auto,  // DXT1 when every alpha is 0 or 255, DXT3 otherwise; 8888 for sides DXT cannot tile
  Dxt1,  // opaque, or with 1-bit alpha (below 128 is transparent black)
  Dxt3,
  Dxt5,
  Rgba8888,
  Rgb888,
  Rgb565,
  Argb1555,
  Argb4444,
  Rgb555,
  Lum8,  // grey, opaque
  A8,    // alpha alone over black; Direct3D 9 records only
  A8L8,  // grey and alpha; Direct3D 9 records only
};

// "auto", "dxt1", "dxt3", "dxt5", "8888", "888", "565", "1555", "4444", "555", "lum8", "a8",
// "a8l8", in any case.
// Throws EEncodeRefused naming the text and the formats there are.
TTextureFormat ParseTextureFormat(std::string_view text);

// The name ParseTextureFormat reads: "dxt1", "8888"...
std::string TextureFormatName(TTextureFormat format);

bool IsDxtFormat(TTextureFormat format);

// What auto stands for with this image: DXT1 when every alpha is 0 or 255, DXT3 otherwise,
// and 8888 when a side is not a multiple of 4 (DXT's blocks), as for images below 4 x 4.
TTextureFormat AutoFormat(const TRgbaImage& image);

// How a format is stored. DXT1 names 1555 in its raster format word when it has
// transparent pixels and 565 when not, DXT3 and DXT5 name 4444, as the game's own files do.
struct TStoredFormat {
  std::uint32_t PixelFormatBits = 0;  // the raster format word's bits 0x0F00; none for A8 and A8L8
  std::uint8_t Compression = 0;       // 0, or 1, 3, 5 for DXT1, DXT3, DXT5
  std::uint8_t Depth = 0;             // 32 for 8888 and 888, 8 for LUM8 and A8, 16 for the others
};
TStoredFormat StoredFormat(TTextureFormat format, bool transparent);

// Whether the texture keeps an alpha below full once stored: any alpha below 128 for DXT1
// and 1555, any that the nearest 4-bit value leaves below 15 for DXT3 and 4444, any below
// 255 for DXT5, 8888, A8 and A8L8; never for 888, 565, 555 and LUM8. This is the record's
// alpha flag.
bool StoresTransparency(const TRgbaImage& image, TTextureFormat format);

}  // namespace quorbel
