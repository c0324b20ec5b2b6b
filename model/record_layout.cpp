/*
 * Maps a texture header's platform number to one of three layouts, and derives from it and the
 * raster format how many palette bytes follow the fields. PaletteBytes asks RecordPlatform first,
 * so an unreadable platform counts as having no palette.
 */
#include "record_layout.h"

#include <cstdio>

#include "raster/raster_format.h"

namespace quorbel {

namespace {

constexpr std::uint32_t PlatformPs2 = 0x00325350;  // "PS2" and a zero byte
constexpr std::uint32_t Direct3DFormatP8 = 41;

std::size_t PaletteBytesOf(TPaletteKind palette) {
  switch (palette) {
    case TPaletteKind::Pal8: return Palette8Entries * PaletteEntryBytes;
    case TPaletteKind::Pal4: return Palette4Entries * PaletteEntryBytes;
    case TPaletteKind::None: return 0;
  }
  return 0;
}

}  // namespace

std::optional<TRasterPlatform> RecordPlatform(const TTextureFields& fields) {
  switch (fields.Platform) {
    case TTextureFields::Direct3D8:
    case TTextureFields::Direct3D8Older: return TRasterPlatform::Direct3D8;
    case TTextureFields::Direct3D9: return TRasterPlatform::Direct3D9;
    case TTextureFields::Xbox: return TRasterPlatform::Xbox;
    default: return std::nullopt;
  }
}

std::string PlatformNumberText(std::uint32_t platform) {
  if (platform == PlatformPs2) return "PS2";
  char hex[16];
  // At most 11 of the 16 bytes are used: "0x", eight digits and the closing zero.
  std::snprintf(hex, sizeof hex, "0x%08X", platform);
  return std::to_string(platform) + " (" + hex + ")";
}

std::size_t PaletteBytes(const TTextureFields& fields) {
  const std::optional<TRasterPlatform> platform = RecordPlatform(fields);
  if (!platform || *platform == TRasterPlatform::Xbox) return 0;
  // A Direct3D 9 record whose format is not 41 gives 0 here, even with palette bits set in its
  // raster format.
  if (*platform == TRasterPlatform::Direct3D9 && fields.AlphaOrFormat != Direct3DFormatP8) return 0;
  return PaletteBytesOf(ParseRasterFormat(fields.RasterFormat, 0).Palette);
}

}  // namespace quorbel
