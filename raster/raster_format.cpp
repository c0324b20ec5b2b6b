/*
 * Turns a raster format word and compression byte into the decoder they call for, and into the
 * texts that name or refuse them. ParseRasterFormat splits the word without judging it, and
 * RasterKindOf then decides whether the combination can be decoded. RasterFormatRefusal tests the
 * same conditions again to say which one failed, so the two must change together. The functions
 * share no state and work only from the format passed in.
 */
#include "raster_format.h"

#include <cstdio>

namespace quorbel {

namespace {

// Guards the cast in ParseRasterFormat: four bits can also hold values such as 0x7 that are no
// TPixelFormat.
bool IsKnownPixelFormat(std::uint32_t bits) {
  switch (bits) {
    case 0x1: case 0x2: case 0x3: case 0x4: case 0x5: case 0x6: case 0xA: return true;
    default: return false;
  }
}

std::string Hex(std::uint32_t word) {
  // %04X pads but does not cut: a full 32-bit word gives "0x" and eight digits, 11 bytes with the
  // terminator.
  char text[16];
  std::snprintf(text, sizeof text, "0x%04X", word);
  return text;
}

}  // namespace

TRasterFormat ParseRasterFormat(std::uint32_t word, std::uint8_t compression) {
  TRasterFormat format{word, compression, std::nullopt, TPaletteKind::None};
  // For the word 0x2500 this gives 0x5, Format8888, and the bit 0x2000 then makes it Pal8.
  const std::uint32_t bits = (word & RasterPixelFormatMask) >> 8;
  if (IsKnownPixelFormat(bits)) format.PixelFormat = static_cast<TPixelFormat>(bits);
  const bool pal8 = (word & RasterPalette8) != 0;
  const bool pal4 = (word & RasterPalette4) != 0;
  // Both bits at once is no palette the game knows; RasterKindOf refuses it.
  if (pal8 != pal4) format.Palette = pal8 ? TPaletteKind::Pal8 : TPaletteKind::Pal4;
  return format;
}

std::optional<TRasterKind> RasterKindOf(const TRasterFormat& format) {
  // Taken from Word because Palette is None both for no palette bit and for two; by Palette alone,
  // 0x6500 would pass as plain 8888.
  const bool bothPalettes = (format.Word & RasterPalette8) && (format.Word & RasterPalette4);
  if (bothPalettes || format.Compression > MaxCompression) return std::nullopt;
  if (format.Compression != 0) {
    if (format.Palette != TPaletteKind::None) return std::nullopt;
    // Indexed by Compression less one, which the tests above keep within 0 to 4: compression 4
    // picks Blocks[3], Dxt5.
    static constexpr TRasterKind Blocks[] = {TRasterKind::Dxt1, TRasterKind::Dxt3, TRasterKind::Dxt3,
                                             TRasterKind::Dxt5, TRasterKind::Dxt5};
    return Blocks[format.Compression - 1];
  }
  // Tested only after the compressed case has returned, as that needs no pixel format; the switch
  // below relies on it when it dereferences.
  if (!format.PixelFormat) return std::nullopt;
  if (format.Palette != TPaletteKind::None) {
    // Palette entries are four bytes R, G, B, A; only 8888 and 888 describe them.
    if (format.PixelFormat != TPixelFormat::Format8888 && format.PixelFormat != TPixelFormat::Format888)
      return std::nullopt;
    return format.Palette == TPaletteKind::Pal8 ? TRasterKind::Pal8 : TRasterKind::Pal4;
  }
  switch (*format.PixelFormat) {
    case TPixelFormat::Format1555: return TRasterKind::Pixels1555;
    case TPixelFormat::Format565: return TRasterKind::Pixels565;
    case TPixelFormat::Format4444: return TRasterKind::Pixels4444;
    case TPixelFormat::Lum8: return TRasterKind::Lum8;
    case TPixelFormat::Format8888: return TRasterKind::Pixels8888;
    case TPixelFormat::Format888: return TRasterKind::Pixels888;
    case TPixelFormat::Format555: return TRasterKind::Pixels555;
    case TPixelFormat::A8: return TRasterKind::A8;
    case TPixelFormat::A8L8: return TRasterKind::A8L8;
  }
  return std::nullopt;
}

std::string RasterFormatRefusal(const TRasterFormat& format) {
  const std::string word = "its raster format " + Hex(format.Word);
  // The first failed test gives the text, so 0x6500 with compression 6 is refused for its
  // compression and not for its two palette bits.
  if (format.Compression > MaxCompression)
    return "its compression " + std::to_string(format.Compression) + " is not one Quorbel knows (0 to 5)";
  if ((format.Word & RasterPalette8) && (format.Word & RasterPalette4))
    return word + " asks for an 8-bit and a 4-bit palette at once";
  if (format.Compression != 0 && format.Palette != TPaletteKind::None)
    return word + " asks for a palette, but the texture is DXT" + std::to_string(format.Compression) +
           " compressed";
  if (!format.PixelFormat)
    return word + " names no pixel format that Quorbel knows";
  if (format.Palette != TPaletteKind::None)
    return word + " asks for a palette of " + PixelFormatText(format.PixelFormat) +
           " colours, where palettes hold 8888 or 888 colours";
  // Reached when none of the conditions above holds, so that the caller still gets a text.
  return word + " is not one Quorbel decodes";
}

std::string PixelFormatText(std::optional<TPixelFormat> format) {
  if (!format) return "unknown";
  switch (*format) {
    case TPixelFormat::Format1555: return "1555";
    case TPixelFormat::Format565: return "565";
    case TPixelFormat::Format4444: return "4444";
    case TPixelFormat::Lum8: return "LUM8";
    case TPixelFormat::Format8888: return "8888";
    case TPixelFormat::Format888: return "888";
    case TPixelFormat::Format555: return "555";
    case TPixelFormat::A8: return "A8";
    case TPixelFormat::A8L8: return "A8L8";
  }
  return "unknown";
}

std::string PaletteKindText(TPaletteKind palette) {
  switch (palette) {
    case TPaletteKind::None: return "None";
    case TPaletteKind::Pal8: return "PAL8";
    case TPaletteKind::Pal4: return "PAL4";
  }
  return "None";
}

std::string RasterFormatText(const TRasterFormat& format) {
  // Past this test the compression is at most 5 and an uncompressed format has a pixel format, so
  // neither "DXT6 Compressed" nor "Palette unknown" can come out below.
  if (!RasterKindOf(format)) return "Unknown";
  if (format.Compression != 0) return "DXT" + std::to_string(format.Compression) + " Compressed";
  const std::string pixels = PixelFormatText(format.PixelFormat);
  switch (format.Palette) {
    case TPaletteKind::Pal8: return "Palette " + pixels;
    case TPaletteKind::Pal4: return "Palette " + pixels + " (16 colours)";
    case TPaletteKind::None: break;
  }
  return pixels;
}

std::string PixelFormatName(const TRasterFormat& format) {
  // RasterKindOf is not asked here, so a refused format can still get a name: 0x2200 without
  // compression gives "565", where RasterFormatText gives "Unknown".
  if (format.Compression > MaxCompression) return "unknown";
  if (format.Compression != 0) return "DXT" + std::to_string(format.Compression);
  return PixelFormatText(format.PixelFormat);
}

}  // namespace quorbel
