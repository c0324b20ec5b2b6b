#include "kept_format.h"

#include <optional>

#include "dictionary/latin1.h"
#include "encode/encode_errors.h"
#include "model/texture_names.h"
#include "raster/raster_format.h"
#include "raster/record_layout.h"

namespace quorbel {

namespace {

// How much of an alpha channel an image uses, or a format holds.
enum class TAlphaUse { Opaque, ZeroOrFull, Graded };

TAlphaUse AlphaUseOf(const TRgbaImage& image) {
  TAlphaUse use = TAlphaUse::Opaque;
  for (std::size_t i = 3; i < image.Rgba.size(); i += RgbaBytes) {
    const std::uint8_t alpha = image.Rgba[i];
    if (alpha != 0 && alpha != 255) return TAlphaUse::Graded;
    if (alpha == 0) use = TAlphaUse::ZeroOrFull;
  }
  return use;
}

TAlphaUse AlphaHeldBy(TTextureFormat format) {
  switch (format) {
    case TTextureFormat::Rgb888:
    case TTextureFormat::Rgb565:
    case TTextureFormat::Rgb555: return TAlphaUse::Opaque;
    case TTextureFormat::Dxt1:
    case TTextureFormat::Argb1555: return TAlphaUse::ZeroOrFull;
    default: return TAlphaUse::Graded;
  }
}

std::optional<TRasterFormat> StoredRasterFormat(const TTextureRecord& record) {
  const std::optional<TRasterPlatform> platform = RecordPlatform(record.Fields);
  if (!platform || record.Damage) return std::nullopt;
  const TRecordFormat format = RecordRasterFormat(*platform, record.Fields);
  if (!format.Refusal.empty()) return std::nullopt;
  return format.Format;
}

// The texture's own format as the encoder writes it; empty for one it does not.
std::optional<TWrittenFormat> OwnFormat(const TRasterFormat& format) {
  switch (format.Compression) {
    case 1: return TWrittenFormat{TTextureFormat::Dxt1, 1, {}};
    case 2:
    case 3: return TWrittenFormat{TTextureFormat::Dxt3, format.Compression, {}};
    case 4:
    case 5: return TWrittenFormat{TTextureFormat::Dxt5, format.Compression, {}};
    default: break;
  }
  if (format.Compression != 0 || format.Palette != TPaletteKind::None || !format.PixelFormat) return std::nullopt;
  switch (*format.PixelFormat) {
    case TPixelFormat::Format8888: return TWrittenFormat{TTextureFormat::Rgba8888, 0, {}};
    case TPixelFormat::Format888: return TWrittenFormat{TTextureFormat::Rgb888, 0, {}};
    case TPixelFormat::Format565: return TWrittenFormat{TTextureFormat::Rgb565, 0, {}};
    case TPixelFormat::Format1555: return TWrittenFormat{TTextureFormat::Argb1555, 0, {}};
    case TPixelFormat::Format4444: return TWrittenFormat{TTextureFormat::Argb4444, 0, {}};
    case TPixelFormat::Format555: return TWrittenFormat{TTextureFormat::Rgb555, 0, {}};
    default: return std::nullopt;
  }
}

std::uint8_t CompressionOf(TTextureFormat format) { return StoredFormat(format, false).Compression; }

// DXT5 where the dictionary's own textures with alpha use it more than DXT3.
TTextureFormat DictionarysGradedDxt(const TTextureDictionary& dictionary) {
  int dxt3 = 0, dxt5 = 0;
  for (const TTextureRecord& record : dictionary.Textures) {
    const std::optional<TRasterFormat> format = StoredRasterFormat(record);
    if (!format) continue;
    if (format->Compression == 2 || format->Compression == 3) ++dxt3;
    if (format->Compression == 4 || format->Compression == 5) ++dxt5;
  }
  return dxt5 > dxt3 ? TTextureFormat::Dxt5 : TTextureFormat::Dxt3;
}

TTextureFormat NearestHolding(const TTextureDictionary& dictionary, TTextureFormat format, TAlphaUse use) {
  switch (format) {
    case TTextureFormat::Dxt1: return DictionarysGradedDxt(dictionary);
    case TTextureFormat::Rgb565:
    case TTextureFormat::Rgb555: return use == TAlphaUse::ZeroOrFull ? TTextureFormat::Argb1555 : TTextureFormat::Argb4444;
    case TTextureFormat::Argb1555: return TTextureFormat::Argb4444;
    default: return TTextureFormat::Rgba8888;
  }
}

std::string FormatText(TTextureFormat format) {
  std::string text = TextureFormatName(format);
  for (char& c : text) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return text;
}

std::string OwnFormatText(const std::optional<TRasterFormat>& format) {
  if (!format) return "a format Quorbel does not write";
  if (format->Palette != TPaletteKind::None) return PaletteKindText(format->Palette);
  return PixelFormatName(*format);
}

std::string AlphaText(TAlphaUse use) {
  return use == TAlphaUse::Graded ? "alpha between 0 and 255" : "transparent pixels";
}

}  // namespace

TWrittenFormat FormatForReplacement(const TTextureDictionary& dictionary, const TTextureRecord& replaced,
                                    const TRgbaImage& image, const TImageChoice& choice) {
  if (choice.Format) {
    TTextureFormat format = ParseTextureFormat(*choice.Format);
    if (format == TTextureFormat::Auto) format = AutoFormat(image);
    return {format, CompressionOf(format), {}};
  }
  const std::string quoted = "\"" + Latin1ToUtf8(TextureName(replaced)) + "\"";
  const std::optional<TRasterFormat> stored = StoredRasterFormat(replaced);
  const std::optional<TWrittenFormat> own = stored ? OwnFormat(*stored) : std::nullopt;
  if (!own) {
    const TTextureFormat format = AutoFormat(image);
    const std::string why = stored && stored->Palette != TPaletteKind::None
                                ? " Quorbel writes no palettes, so it is now "
                                : " Quorbel does not write that, so it is now ";
    return {format, CompressionOf(format),
            "Texture " + quoted + " was " + OwnFormatText(stored) + "." + why + FormatText(format) +
                ", the format auto picks for image \"" + image.Name + "\"."};
  }
  const TAlphaUse use = AlphaUseOf(image);
  if (use <= AlphaHeldBy(own->Format)) return *own;
  const TTextureFormat nearest = NearestHolding(dictionary, own->Format, use);
  const std::string cannot = OwnFormatText(stored) + ", which cannot hold the " + AlphaText(use);
  if (choice.Strict)
    throw EEncodeRefused("Cannot replace texture " + quoted + " with image \"" + image.Name + "\": it is " + cannot +
                         " of the image; without --strict it would become " + FormatText(nearest) +
                         ". Give a format, or an image without such alpha.");
  return {nearest, CompressionOf(nearest),
          "Texture " + quoted + " is " + cannot + " of image \"" + image.Name + "\"; it is now " + FormatText(nearest) + "."};
}

}  // namespace quorbel
