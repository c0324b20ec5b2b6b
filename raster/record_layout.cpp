/*
 * Translates between a texture record's raw header fields and the platform-neutral TRasterFormat,
 * in both directions. RecordPlatform comes first, because the same two fields, Compression and
 * AlphaOrFormat, mean different things on each platform; its result then selects the branch in the
 * functions that take a platform. StoreRecordFormat writes what RecordRasterFormat and
 * RecordAlphaFlag read, so a change to one side needs the matching change on the other. The
 * functions share no state, and a format that cannot be read or stored comes back as a text
 * fragment, not as an exception.
 */
#include "record_layout.h"

#include <cstdio>

#include "raster/raster_record.h"

namespace quorbel {

namespace {

constexpr std::uint32_t PlatformPs2 = 0x00325350;  // "PS2" and a zero byte

// Direct3D 9: flags in the compression byte; Direct3D formats at AlphaOrFormat.
constexpr std::uint8_t FlagAlpha = 1, FlagCubeMap = 2, FlagCompressed = 8;
// D3DP8 is missing from Direct3DPixelFormat and Direct3DNumber on purpose: it says that pixels are
// palette indices and nothing about the colours, so reader and writer each handle it in a branch
// of its own.
constexpr std::uint32_t D3DA8R8G8B8 = 21, D3DX8R8G8B8 = 22, D3DR5G6B5 = 23, D3DX1R5G5B5 = 24, D3DA1R5G5B5 = 25,
                        D3DA4R4G4B4 = 26, D3DA8 = 28, D3DP8 = 41, D3DL8 = 50, D3DA8L8 = 51;

// Xbox: the compression byte 12 to 16 for DXT1 to DXT5.
constexpr std::uint8_t XboxDxt1 = 12, XboxDxt5 = 16;

std::size_t PaletteBytesOf(TPaletteKind palette) {
  switch (palette) {
    case TPaletteKind::Pal8: return Palette8Entries * PaletteEntryBytes;
    case TPaletteKind::Pal4: return Palette4Entries * PaletteEntryBytes;
    case TPaletteKind::None: return 0;
  }
  return 0;
}

// Pads to four digits but does not cut: 0x600 gives "0x0600", and a full 32-bit value gives eight
// digits, which still fit the buffer.
std::string WordText(std::uint32_t word) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%04X", word);
  return text;
}

std::string Direct3DFormatText(std::uint32_t format) {
  char text[32];
  std::snprintf(text, sizeof text, "%u (0x%08X)", format, format);
  return text;
}

// "DXT1" to "DXT5" stored as four characters: 1 to 5; 0 for anything else.
std::uint8_t FourCcCompression(std::uint32_t format) {
  // The first character lies in the lowest byte and the digit in the highest: "DXT3" is
  // 0x33545844, whose top byte 0x33 is '3', giving 3.
  const std::uint32_t digit = format >> 24;
  if ((format & 0x00FFFFFFu) != ('D' | 'X' << 8 | 'T' << 16) || digit < '1' || digit > '5') return 0;
  return static_cast<std::uint8_t>(digit - '0');
}

// D3DP8 ends in the default branch like an unknown number, so a caller has to test for it before
// coming here.
std::optional<TPixelFormat> Direct3DPixelFormat(std::uint32_t d3d) {
  switch (d3d) {
    case D3DA8R8G8B8: return TPixelFormat::Format8888;
    case D3DX8R8G8B8: return TPixelFormat::Format888;
    case D3DR5G6B5: return TPixelFormat::Format565;
    case D3DX1R5G5B5: return TPixelFormat::Format555;
    case D3DA1R5G5B5: return TPixelFormat::Format1555;
    case D3DA4R4G4B4: return TPixelFormat::Format4444;
    case D3DA8: return TPixelFormat::A8;
    case D3DL8: return TPixelFormat::Lum8;
    case D3DA8L8: return TPixelFormat::A8L8;
    default: return std::nullopt;
  }
}

// The inverse of FourCcCompression, for 1 to 5 alone: 5 gives 0x35545844, "DXT5". A 0 would give
// "DXT0", which does not read back, so callers test for 0 first.
std::uint32_t FourCc(std::uint8_t compression) {
  return 'D' | 'X' << 8 | 'T' << 16 | std::uint32_t('0' + compression) << 24;
}

// Searches through the reading function instead of keeping a second table, so the two directions
// cannot disagree. A new format needs its case in Direct3DPixelFormat and its number in this list.
std::optional<std::uint32_t> Direct3DNumber(TPixelFormat format) {
  for (const std::uint32_t d3d : {D3DA8R8G8B8, D3DX8R8G8B8, D3DR5G6B5, D3DX1R5G5B5, D3DA1R5G5B5, D3DA4R4G4B4, D3DA8,
                                  D3DL8, D3DA8L8})
    if (Direct3DPixelFormat(d3d) == format) return d3d;
  return std::nullopt;
}

// A pixel format the raster format word's four bits can name (A8 and A8L8 it cannot).
bool InWord(TPixelFormat format) { return static_cast<std::uint32_t>(format) <= 0xF; }

// The raster format word with format's pixel format and palette bits and the word's other
// bits (mipmaps) as they were. A DXT format without pixel format bits keeps its word's.
std::uint32_t StoredWord(std::uint32_t word, const TRasterFormat& format) {
  // The bits this function owns; they are cleared from the old word before the new ones go in, so
  // a former palette bit cannot survive a change of format.
  constexpr std::uint32_t FormatBits = RasterPixelFormatMask | RasterPalette8 | RasterPalette4;
  std::uint32_t bits = format.Word & RasterPixelFormatMask;
  // The enumerator's value is the number in the word, moved up 8 bits: 5 becomes 0x500. A8 and
  // A8L8 keep the bits of format.Word instead, which Direct3D 9 can afford because its reader
  // takes an unpaletted pixel format from AlphaOrFormat.
  if (format.PixelFormat && InWord(*format.PixelFormat)) bits = static_cast<std::uint32_t>(*format.PixelFormat) << 8;
  if (format.Palette == TPaletteKind::Pal8) bits |= RasterPalette8;
  if (format.Palette == TPaletteKind::Pal4) bits |= RasterPalette4;
  return (word & ~FormatBits) | bits;
}

std::string StoreDirect3D9Format(const TRasterFormat& format, bool alpha, TTextureFields& fields) {
  fields.RasterFormat = StoredWord(fields.RasterFormat, format);
  // Assigns the whole byte, so earlier flags go too: RecordCubeMap is false for the fields written
  // here.
  fields.Compression = alpha ? FlagAlpha : 0;
  if (format.Compression != 0) {
    fields.AlphaOrFormat = FourCc(format.Compression);
    fields.Compression |= FlagCompressed;
    return {};
  }
  // Tested before the pixel format, which for a paletted texture describes the palette's colours.
  // StoredWord has already put that in the raster format word; AlphaOrFormat only says P8.
  if (format.Palette != TPaletteKind::None) {
    fields.AlphaOrFormat = D3DP8;
    return {};
  }
  const std::optional<std::uint32_t> d3d = format.PixelFormat ? Direct3DNumber(*format.PixelFormat) : std::nullopt;
  if (!d3d) return "its pixel format " + PixelFormatText(format.PixelFormat) + " has no Direct3D 9 format";
  fields.AlphaOrFormat = *d3d;
  return {};
}

// The Direct3D format picks the kind; the raster format word only says which palette a P8
// texture has and what its colours are.
TRecordFormat Direct3D9Format(const TTextureFields& fields) {
  const std::uint32_t word = fields.RasterFormat, d3d = fields.AlphaOrFormat;
  TRasterFormat format{word, FourCcCompression(d3d), std::nullopt, TPaletteKind::None};
  // The FourCC alone decides; FlagCompressed is written for other readers but not consulted here.
  if (format.Compression != 0) return {format, {}};
  if (d3d == D3DP8) {
    // Passes 0 because the compression byte holds flags on this platform: an alpha flag of 1 would
    // otherwise be taken for DXT1.
    format = ParseRasterFormat(word, 0);
    // A word with both palette bits set is let through without this refusal, since the message
    // that it has no palette bit would be untrue.
    if (format.Palette == TPaletteKind::None && !((word & RasterPalette8) && (word & RasterPalette4)))
      return {format, "its Direct3D format is P8, but its raster format " + WordText(word) + " has no palette bit"};
    return {format, {}};
  }
  format.PixelFormat = Direct3DPixelFormat(d3d);
  if (!format.PixelFormat) return {format, "its Direct3D format " + Direct3DFormatText(d3d) + " is not one Quorbel decodes"};
  return {format, {}};
}

TRecordFormat XboxFormat(const TTextureFields& fields) {
  const std::uint8_t compression = fields.Compression;
  TRasterFormat format{fields.RasterFormat, 0, std::nullopt, TPaletteKind::None};
  // Uncompressed Xbox pixels lie in the console's swizzled order, which no picture made
  // here could confirm; they are refused rather than shown scrambled.
  if (compression == 0) return {format, "it is an Xbox texture stored swizzled, which Quorbel does not decode"};
  if (compression < XboxDxt1 || compression > XboxDxt5)
    return {format, "its Xbox compression " + std::to_string(compression) +
                        " is not one Quorbel knows (12 to 16, DXT1 to DXT5)"};
  // 12 becomes 1 and 16 becomes 5; 14, for instance, is 14 - 12 + 1 = 3, DXT3.
  format.Compression = static_cast<std::uint8_t>(compression - XboxDxt1 + 1);
  return {format, {}};
}

}  // namespace

std::string PlatformName(TRasterPlatform platform) {
  switch (platform) {
    case TRasterPlatform::Direct3D8: return "Direct3D 8";
    case TRasterPlatform::Direct3D9: return "Direct3D 9";
    case TRasterPlatform::Xbox: return "Xbox";
  }
  return "Direct3D 8";
}

std::optional<TRasterPlatform> RecordPlatform(const TTextureFields& fields) {
  switch (fields.Platform) {
    case TTextureFields::Direct3D8:
    case TTextureFields::Direct3D8Older: return TRasterPlatform::Direct3D8;
    case TTextureFields::Direct3D9: return TRasterPlatform::Direct3D9;
    case TTextureFields::Xbox: return TRasterPlatform::Xbox;
    default: return std::nullopt;
  }
}

// Without the special case a PS2 record would be reported as "3298128 (0x00325350)", which tells a
// user nothing.
std::string PlatformNumberText(std::uint32_t platform) {
  if (platform == PlatformPs2) return "PS2";
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08X", platform);
  return std::to_string(platform) + " (" + hex + ")";
}

// The Direct3D 8 branch leaves Refusal empty whatever the fields hold, so an empty Refusal does
// not prove the format decodable; RasterKindOf still has to accept it.
TRecordFormat RecordRasterFormat(TRasterPlatform platform, const TTextureFields& fields) {
  switch (platform) {
    case TRasterPlatform::Direct3D8: return {ParseRasterFormat(fields.RasterFormat, fields.Compression), {}};
    case TRasterPlatform::Direct3D9: return Direct3D9Format(fields);
    case TRasterPlatform::Xbox: return XboxFormat(fields);
  }
  return {};
}

std::string StoreRecordFormat(TRasterPlatform platform, const TRasterFormat& format, bool alpha,
                              TTextureFields& fields) {
  switch (platform) {
    case TRasterPlatform::Direct3D8:
      // Checked before the first assignment, so a refusal leaves the fields as they were. DXT is
      // exempt because the compression byte names it, not the word.
      if (format.Compression == 0 && format.PixelFormat && !InWord(*format.PixelFormat))
        return "its pixel format " + PixelFormatText(format.PixelFormat) + " has no Direct3D 8 raster format word";
      // A record read with the older platform number is written back with the current one.
      fields.Platform = TTextureFields::Direct3D8;
      fields.RasterFormat = StoredWord(fields.RasterFormat, format);
      fields.Compression = format.Compression;
      fields.AlphaOrFormat = alpha ? 1 : 0;
      return {};
    case TRasterPlatform::Direct3D9:
      fields.Platform = TTextureFields::Direct3D9;
      return StoreDirect3D9Format(format, alpha, fields);
    case TRasterPlatform::Xbox:
      if (format.Compression == 0)
        return "an Xbox record keeps pixels other than DXT blocks in the console's swizzled order, which Quorbel "
               "does not write";
      fields.Platform = TTextureFields::Xbox;
      fields.RasterFormat = StoredWord(fields.RasterFormat, format);
      // The inverse of XboxFormat: DXT3 is stored as 12 - 1 + 3 = 14.
      fields.Compression = static_cast<std::uint8_t>(XboxDxt1 - 1 + format.Compression);
      fields.AlphaOrFormat = alpha ? 1 : 0;
      return {};
  }
  return {};
}

bool RecordAlphaFlag(TRasterPlatform platform, const TTextureFields& fields) {
  // AlphaOrFormat holds the Direct3D format here, which is not zero for any known format, so the
  // test below would report alpha for all of them.
  if (platform == TRasterPlatform::Direct3D9) return (fields.Compression & FlagAlpha) != 0;
  return fields.AlphaOrFormat != 0;
}

bool RecordCubeMap(TRasterPlatform platform, const TTextureFields& fields) {
  // The platform test is needed because the bit means nothing elsewhere: an Xbox DXT3 record
  // stores 14, which has bit 1 set as well.
  return platform == TRasterPlatform::Direct3D9 && (fields.Compression & FlagCubeMap) != 0;
}

// The level data starts this many bytes after the header fields, so the answer has to match the
// palette that RecordRasterFormat reports. An unsupported platform gives 0.
std::size_t PaletteBytes(const TTextureFields& fields) {
  const std::optional<TRasterPlatform> platform = RecordPlatform(fields);
  if (!platform || *platform == TRasterPlatform::Xbox) return 0;
  // Palette bits may be set in the word of a texture that is not P8; counting them would skip up
  // to 1024 bytes of level data as a palette.
  if (*platform == TRasterPlatform::Direct3D9 && fields.AlphaOrFormat != D3DP8) return 0;
  return PaletteBytesOf(ParseRasterFormat(fields.RasterFormat, 0).Palette);
}

}  // namespace quorbel
