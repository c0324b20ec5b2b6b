/*
 * Holds what is known about each texture format: its name, how a record stores it, and when its
 * pixels count as transparent. Parsing and naming share one table, while storage and transparency
 * are switches over the same enum, so a new format needs a place in each. AutoFormat picks a
 * concrete format from the image, and has to run before StoredFormat or StoresTransparency, which
 * have no answer of their own for Auto.
 */
#include "texture_format.h"

#include <array>
#include <utility>

#include "encode/encode_errors.h"
#include "encode/pixel_packing.h"
#include "raster/raster_format.h"

namespace quorbel {

namespace {

// The rows' order is the order in which the error message lists the formats. The count must match
// the rows: a larger one would leave a row with a null name, which ParseTextureFormat would then
// compare with.
constexpr std::array<std::pair<TTextureFormat, const char*>, 13> FormatNames{{
    {TTextureFormat::Auto, "auto"},
    {TTextureFormat::Dxt1, "dxt1"},
    {TTextureFormat::Dxt3, "dxt3"},
    {TTextureFormat::Dxt5, "dxt5"},
    {TTextureFormat::Rgba8888, "8888"},
    {TTextureFormat::Rgb888, "888"},
    {TTextureFormat::Rgb565, "565"},
    {TTextureFormat::Argb1555, "1555"},
    {TTextureFormat::Argb4444, "4444"},
    {TTextureFormat::Rgb555, "555"},
    {TTextureFormat::Lum8, "lum8"},
    {TTextureFormat::A8, "a8"},
    {TTextureFormat::A8L8, "a8l8"},
}};

constexpr std::uint32_t Bits(TPixelFormat format) { return static_cast<std::uint32_t>(format) << 8; }

// Changes only the bytes A to Z, whatever the locale, so the bytes of other UTF-8 characters pass
// through untouched.
std::string FoldAsciiCase(std::string_view text) {
  std::string folded(text);
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return folded;
}

// Byte 3 is the first pixel's alpha, and each step lands on the next pixel's. It stops at the
// first match; an empty buffer gives false.
template <typename TPredicate>
bool AnyAlpha(const TRgbaImage& image, TPredicate predicate) {
  for (std::size_t i = 3; i < image.Rgba.size(); i += RgbaBytes)
    if (predicate(image.Rgba[i])) return true;
  return false;
}

}  // namespace

TTextureFormat ParseTextureFormat(std::string_view text) {
  const std::string folded = FoldAsciiCase(text);
  std::string known;
  for (const auto& [format, name] : FormatNames) {
    if (folded == name) return format;
    known += (known.empty() ? "" : ", ") + std::string(name);
  }
  throw EEncodeRefused("Unknown texture format \"" + std::string(text) + "\"; the formats are " + known + ".");
}

std::string TextureFormatName(TTextureFormat format) {
  for (const auto& [known, name] : FormatNames)
    if (known == format) return name;
  return "unknown";
}

bool IsDxtFormat(TTextureFormat format) {
  return format == TTextureFormat::Dxt1 || format == TTextureFormat::Dxt3 || format == TTextureFormat::Dxt5;
}

TTextureFormat AutoFormat(const TRgbaImage& image) {
  // DXT stores blocks of 4 x 4; an image they cannot tile (a 1 x 1 or 2 x 2 colour, a
  // 6 x 6 one) is kept as it is, its alpha whatever it holds, rather than refused.
  if (image.Width % 4 != 0 || image.Height % 4 != 0) return TTextureFormat::Rgba8888;
  // A single alpha of 128 is enough to choose DXT3, while a cut-out of only 0 and 255 stays DXT1.
  const bool between = AnyAlpha(image, [](std::uint8_t a) { return a != 0 && a != 255; });
  return between ? TTextureFormat::Dxt3 : TTextureFormat::Dxt1;
}

TStoredFormat StoredFormat(TTextureFormat format, bool transparent) {
  switch (format) {
    // The one format whose stored bits depend on transparent.
    case TTextureFormat::Dxt1: return {Bits(transparent ? TPixelFormat::Format1555 : TPixelFormat::Format565), 1, 16};
    case TTextureFormat::Dxt3: return {Bits(TPixelFormat::Format4444), 3, 16};
    case TTextureFormat::Dxt5: return {Bits(TPixelFormat::Format4444), 5, 16};
    case TTextureFormat::Rgba8888: return {Bits(TPixelFormat::Format8888), 0, 32};
    case TTextureFormat::Rgb888: return {Bits(TPixelFormat::Format888), 0, 32};
    case TTextureFormat::Rgb565: return {Bits(TPixelFormat::Format565), 0, 16};
    case TTextureFormat::Argb1555: return {Bits(TPixelFormat::Format1555), 0, 16};
    case TTextureFormat::Argb4444: return {Bits(TPixelFormat::Format4444), 0, 16};
    case TTextureFormat::Rgb555: return {Bits(TPixelFormat::Format555), 0, 16};
    case TTextureFormat::Lum8: return {Bits(TPixelFormat::Lum8), 0, 8};
    case TTextureFormat::A8: return {0, 0, 8};
    case TTextureFormat::A8L8: return {0, 0, 16};
    case TTextureFormat::Auto: break;
  }
  // Auto gets all zeros, which is no storage format.
  return {};
}

bool StoresTransparency(const TRgbaImage& image, TTextureFormat format) {
  switch (format) {
    case TTextureFormat::Dxt1:
    // Alpha 127 counts as transparent and 128 as opaque, so an image with nothing below 200 gets
    // no alpha flag here.
    case TTextureFormat::Argb1555: return AnyAlpha(image, [](std::uint8_t a) { return a < 128; });
    case TTextureFormat::Dxt3:
    // Judged after rounding to 4 bits: 250 lies nearest to 15 and counts as full, while 240 gives
    // 14 and counts as transparent. DXT5 would flag both.
    case TTextureFormat::Argb4444: return AnyAlpha(image, [](std::uint8_t a) { return Nearest4[a] < 15; });
    case TTextureFormat::Dxt5:
    case TTextureFormat::Rgba8888:
    case TTextureFormat::A8:
    case TTextureFormat::A8L8: return AnyAlpha(image, [](std::uint8_t a) { return a < 255; });
    default: return false;
  }
}

}  // namespace quorbel
