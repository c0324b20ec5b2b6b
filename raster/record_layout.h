#pragma once
// The layouts a texture record is stored in, one per platform, as the game reads them and
// as Quorbel writes them: where the raster format lies among the header fields, whether a
// palette stands between the fields and the levels and how long it is, and how the levels
// follow. raster/ reads records by it, the model reads and writes them by it.
//
//   Direct3D 8: the raster format word and the compression byte (0, 1 to 5 for DXT1 to
//     DXT5); the alpha flag at AlphaOrFormat; each level after its own 4-byte size.
//   Direct3D 9: the Direct3D format at AlphaOrFormat (a FourCC "DXTn" or a format
//     number); flags in the compression byte (1 alpha, 2 cube map, 8 compressed); the
//     raster format word only tells which palette a P8 texture has and what its colours
//     are; levels as Direct3D 8.
//   Xbox: the compression byte 12 to 16 for DXT1 to DXT5 (0 is the console's swizzled
//     pixels); the alpha flag at AlphaOrFormat; one 4-byte size of all levels' data, the
//     levels back to back, each as long as its pixels need.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "raster/raster_format.h"
#include "raster/texture_fields.h"

namespace quorbel {

// The layout a record is stored in: the number at header offset 24.
enum class TRasterPlatform : std::uint8_t { Direct3D8, Direct3D9, Xbox };

// "Direct3D 8", "Direct3D 9", "Xbox".
std::string PlatformName(TRasterPlatform platform);

// The layout of fields.Platform; empty for a platform whose records Quorbel cannot read
// (PS2 and any other).
std::optional<TRasterPlatform> RecordPlatform(const TTextureFields& fields);

// "PS2", or the number in decimal and hex: "7 (0x00000007)".
std::string PlatformNumberText(std::uint32_t platform);

// The raster format the record's fields give, or why they give none the game knows (a
// sentence fragment: "its Direct3D format ... is not one Quorbel decodes"). For Direct3D 8
// an unknown combination is a format that RasterKindOf refuses, not a refusal here.
struct TRecordFormat {
  TRasterFormat Format;
  std::string Refusal;  // "" when Format holds the format
};
TRecordFormat RecordRasterFormat(TRasterPlatform platform, const TTextureFields& fields);

// The writing half of RecordRasterFormat and RecordAlphaFlag: stores format (one that
// RasterKindOf accepts) and the alpha flag in the fields a record of the platform keeps
// them in (Platform, RasterFormat's format bits, AlphaOrFormat, Compression), so that those
// two read them back. The raster format word's other bits (mipmaps) stay as they are.
// Returns why the platform cannot hold the format, "" when it can: an Xbox record holds
// DXT alone (its other rasters lie in the console's swizzled order), a Direct3D 8 one no
// A8 or A8L8 (its raster format word has no bits for them).
std::string StoreRecordFormat(TRasterPlatform platform, const TRasterFormat& format, bool alpha,
                              TTextureFields& fields);

// The texture uses alpha: AlphaOrFormat is not zero (Direct3D 8, Xbox), or flag bit 0 of
// the compression byte is set (Direct3D 9).
bool RecordAlphaFlag(TRasterPlatform platform, const TTextureFields& fields);

// Direct3D 9 flag bit 1: the record stores the faces of a cube map one after another.
bool RecordCubeMap(TRasterPlatform platform, const TTextureFields& fields);

// Bytes of palette the record holds: 1024 (256 entries), 128 (32, PAL4) or 0. Direct3D 8:
// the raster format's palette bits; Direct3D 9: those bits when the Direct3D format is P8,
// else none; Xbox: none.
std::size_t PaletteBytes(const TTextureFields& fields);

// Xbox: one size of all levels' data, then the levels back to back.
inline bool LevelsBackToBack(TRasterPlatform platform) { return platform == TRasterPlatform::Xbox; }

}  // namespace quorbel
