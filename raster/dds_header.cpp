/*
 * Converts between the bytes of a DDS header and TDdsHeader, and between DDS pixel formats and
 * raster formats. Both byte directions walk ForEachDdsField, so one list of offsets serves reading
 * and writing. Both format directions search the Matches table: a raster format finds its row by
 * compression or pixel format, a DDS format by FourCC or by flags, bit count and masks. Parsing
 * validates nothing, not even the magic.
 */
#include "dds_header.h"

#include <cstdio>

#include "dictionary/little_endian.h"

namespace quorbel {

namespace {

// The first character lands in the lowest byte, so the value stored little-endian spells the text:
// '1' gives 0x31545844, stored as 44 58 54 31.
constexpr std::uint32_t FourCcOf(char digit) { return 'D' | 'X' << 8 | 'T' << 16 | std::uint32_t(digit) << 24; }

// One stored layout a DDS pixel format and a raster format both describe. Compression 0
// rows give the pixel format; the DDS masks read the stored 16- or 32-bit little-endian
// value (8888 stores blue, green, red, alpha; A8L8 grey, then alpha).
struct TDdsMatch {
  std::uint8_t Compression;
  std::optional<TPixelFormat> PixelFormat;
  TDdsPixelFormat Dds;
};

// Searches stop at the first row that fits, so rows must stay distinct both in their raster side
// and in their DDS side.
const TDdsMatch Matches[] = {
    {1, {}, {.Flags = DdpfFourCc, .FourCc = FourCcOf('1')}},
    {2, {}, {.Flags = DdpfFourCc, .FourCc = FourCcOf('2')}},
    {3, {}, {.Flags = DdpfFourCc, .FourCc = FourCcOf('3')}},
    {4, {}, {.Flags = DdpfFourCc, .FourCc = FourCcOf('4')}},
    {5, {}, {.Flags = DdpfFourCc, .FourCc = FourCcOf('5')}},
    {0, TPixelFormat::Format8888, {.Flags = DdpfRgb | DdpfAlphaPixels, .BitCount = 32, .RedMask = 0xFF0000,
                                   .GreenMask = 0xFF00, .BlueMask = 0xFF, .AlphaMask = 0xFF000000}},
    {0, TPixelFormat::Format888, {.Flags = DdpfRgb, .BitCount = 32, .RedMask = 0xFF0000, .GreenMask = 0xFF00,
                                  .BlueMask = 0xFF}},
    {0, TPixelFormat::Format565, {.Flags = DdpfRgb, .BitCount = 16, .RedMask = 0xF800, .GreenMask = 0x7E0,
                                  .BlueMask = 0x1F}},
    {0, TPixelFormat::Format555, {.Flags = DdpfRgb, .BitCount = 16, .RedMask = 0x7C00, .GreenMask = 0x3E0,
                                  .BlueMask = 0x1F}},
    {0, TPixelFormat::Format1555, {.Flags = DdpfRgb | DdpfAlphaPixels, .BitCount = 16, .RedMask = 0x7C00,
                                   .GreenMask = 0x3E0, .BlueMask = 0x1F, .AlphaMask = 0x8000}},
    {0, TPixelFormat::Format4444, {.Flags = DdpfRgb | DdpfAlphaPixels, .BitCount = 16, .RedMask = 0xF00,
                                   .GreenMask = 0xF0, .BlueMask = 0xF, .AlphaMask = 0xF000}},
    {0, TPixelFormat::Lum8, {.Flags = DdpfLuminance, .BitCount = 8, .RedMask = 0xFF}},
    {0, TPixelFormat::A8, {.Flags = DdpfAlpha, .BitCount = 8, .AlphaMask = 0xFF}},
    {0, TPixelFormat::A8L8, {.Flags = DdpfLuminance | DdpfAlphaPixels, .BitCount = 16, .RedMask = 0xFF,
                             .AlphaMask = 0xFF00}},
};

// The flags that say what kind of pixels a format has; others (such as the "Y"/"V" flags
// some tools add) do not matter.
constexpr std::uint32_t KindFlags = DdpfAlphaPixels | DdpfAlpha | DdpfFourCc | DdpfRgb | DdpfLuminance;

// Size and FourCc are not compared. Masks must agree exactly: the 8888 colour masks with no alpha
// flag and a zero alpha mask are 888, and with red and blue swapped they match no row.
bool SameLayout(const TDdsPixelFormat& a, const TDdsPixelFormat& b) {
  return (a.Flags & KindFlags) == (b.Flags & KindFlags) && a.BitCount == b.BitCount && a.RedMask == b.RedMask &&
         a.GreenMask == b.GreenMask && a.BlueMask == b.BlueMask && a.AlphaMask == b.AlphaMask;
}

std::string Hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

// Reads the lowest byte first. One byte outside printable ASCII turns the whole code into hex:
// 0x00000071 begins with 'q', but its zero second byte makes the result 0x00000071.
std::string FourCcText(std::uint32_t fourCc) {
  std::string text;
  for (int k = 0; k < 4; ++k) {
    const auto c = static_cast<unsigned char>(fourCc >> (8 * k));
    if (c < 0x20 || c > 0x7E) return Hex(fourCc);
    text += static_cast<char>(c);
  }
  return "\"" + text + "\"";
}

}  // namespace

// The file's values replace the defaults of Magic and Size too, so a caller can compare them with
// the expected constants.
TDdsHeader ParseDdsHeader(const std::uint8_t* bytes) {
  TDdsHeader header;
  ForEachDdsField(header, [bytes](std::size_t at, std::uint32_t& field) { field = ReadLe32(bytes + at); });
  return header;
}

std::array<std::uint8_t, DdsHeaderBytes> DdsHeaderBytesOf(const TDdsHeader& header) {
  // Zeroed first because the visit skips the reserved words.
  std::array<std::uint8_t, DdsHeaderBytes> bytes{};
  ForEachDdsField(header, [&bytes](std::size_t at, std::uint32_t field) { PutLe32(bytes.data() + at, field); });
  return bytes;
}

std::optional<TDdsPixelFormat> DdsPixelFormatOf(const TRasterFormat& format, bool alpha) {
  if (format.Palette != TPaletteKind::None || !RasterKindOf(format)) return std::nullopt;
  for (const TDdsMatch& match : Matches) {
    // A compressed format matches by compression alone, whatever its pixel format. An uncompressed
    // one must also be held to compression 0, or an empty pixel format would equal that of the DXT
    // rows.
    const bool same = format.Compression != 0 ? match.Compression == format.Compression
                                              : match.Compression == 0 && match.PixelFormat == format.PixelFormat;
    if (!same) continue;
    TDdsPixelFormat dds = match.Dds;
    if (format.Compression == 1 && alpha) dds.Flags |= DdpfAlphaPixels;
    return dds;
  }
  return std::nullopt;
}

std::optional<TRasterFormat> RasterFormatOfDds(const TDdsPixelFormat& format) {
  for (const TDdsMatch& match : Matches) {
    const bool fourCc = (match.Dds.Flags & DdpfFourCc) != 0;
    // A FourCC row looks only at the flag and the code, so DXT1 is recognised with or without the
    // alpha-pixels flag.
    if (fourCc ? (format.Flags & DdpfFourCc) == 0 || format.FourCc != match.Dds.FourCc
               : (format.Flags & DdpfFourCc) != 0 || !SameLayout(format, match.Dds))
      continue;
    TRasterFormat raster;
    raster.Compression = match.Compression;
    raster.PixelFormat = match.PixelFormat;
    // DXT rows have no pixel format and count as 0, which leaves Word 0.
    const auto bits = match.PixelFormat ? static_cast<std::uint32_t>(*match.PixelFormat) : 0;
    if (bits <= 0xF) raster.Word = bits << 8;
    return raster;
  }
  return std::nullopt;
}

std::string DdsPixelFormatText(const TDdsPixelFormat& format) {
  if (format.Flags & DdpfFourCc) return "FourCC " + FourCcText(format.FourCc);
  // The first kind flag found wins, in the order RGB, luminance, alpha.
  std::string kind = format.Flags & DdpfRgb         ? "RGB"
                     : format.Flags & DdpfLuminance ? "luminance"
                     : format.Flags & DdpfAlpha     ? "alpha"
                                                    : "flags " + Hex(format.Flags);
  if ((format.Flags & DdpfAlphaPixels) && !(format.Flags & DdpfAlpha)) kind += " with alpha";
  return std::to_string(format.BitCount) + "-bit " + kind + ", masks R " + Hex(format.RedMask) + " G " +
         Hex(format.GreenMask) + " B " + Hex(format.BlueMask) + " A " + Hex(format.AlphaMask);
}

TDdsHeader MakeDdsHeader(const TDdsPixelFormat& format, std::uint32_t width, std::uint32_t height,
                         std::uint32_t levelCount, std::uint64_t levelZeroBytes) {
  TDdsHeader header;
  header.Flags = DdsdCaps | DdsdHeight | DdsdWidth | DdsdPixelFormat;
  header.Width = width;
  header.Height = height;
  if (format.Flags & DdpfFourCc) {
    header.Flags |= DdsdLinearSize;
    header.PitchOrLinearSize = static_cast<std::uint32_t>(levelZeroBytes);
  } else {
    header.Flags |= DdsdPitch;
    // Rows are packed without padding: 5 pixels of 16 bits give 10 bytes.
    header.PitchOrLinearSize = width * (format.BitCount / 8);
  }
  header.Caps = DdsCapsTexture;
  // A single level leaves the mipmap count 0 and its flag clear.
  if (levelCount > 1) {
    header.Flags |= DdsdMipMapCount;
    header.MipMapCount = levelCount;
    header.Caps |= DdsCapsComplex | DdsCapsMipMap;
  }
  header.PixelFormat = format;
  return header;
}

}  // namespace quorbel
