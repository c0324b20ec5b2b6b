/*
 * Chooses the format in which an image replaces a texture, with the compression number to store
 * and a note for the user when the format changes. A format the user gave is taken at once.
 * Otherwise the old record's format is compared with the colour and alpha the image uses, and is
 * kept or exchanged for the nearest one that holds them; a format the encoder does not write gives
 * way to what auto picks. The result then passes a last test for DXT blocks, which may add a
 * second note. Under strict, a change for colour, alpha or blocks throws instead.
 */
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

// Looks at every fourth byte from offset 3 and stops at the first value between 0 and 255: alphas
// 255, 0, 255 give ZeroOrFull, while 255, 128 give Graded. The result is compared with AlphaHeldBy
// by <=, so the enum must stay ordered from least to most alpha.
TAlphaUse AlphaUseOf(const TRgbaImage& image) {
  TAlphaUse use = TAlphaUse::Opaque;
  for (std::size_t i = 3; i < image.Rgba.size(); i += RgbaBytes) {
    const std::uint8_t alpha = image.Rgba[i];
    if (alpha != 0 && alpha != 255) return TAlphaUse::Graded;
    if (alpha == 0) use = TAlphaUse::ZeroOrFull;
  }
  return use;
}

// Formats not listed, such as Argb4444 and A8L8, count as Graded, so a new format without graded
// alpha needs a case of its own here.
TAlphaUse AlphaHeldBy(TTextureFormat format) {
  switch (format) {
    case TTextureFormat::Rgb888:
    case TTextureFormat::Rgb565:
    case TTextureFormat::Rgb555:
    case TTextureFormat::Lum8: return TAlphaUse::Opaque;
    case TTextureFormat::Dxt1:
    case TTextureFormat::Argb1555: return TAlphaUse::ZeroOrFull;
    default: return TAlphaUse::Graded;
  }
}

// How much colour an image uses, or a format holds: none (A8 shows black), grey, or any.
enum class TColourUse { Black, Grey, Colour };

// Black must stay the lowest value and Colour the highest, as callers compare with < and >. Pixel
// (90, 90, 90) makes the image Grey, and (90, 90, 91) ends the scan with Colour. Alpha is not
// looked at, so the colour of a fully transparent pixel counts too.
TColourUse ColourUseOf(const TRgbaImage& image) {
  TColourUse use = TColourUse::Black;
  for (std::size_t i = 0; i < image.Rgba.size(); i += RgbaBytes) {
    const std::uint8_t* p = &image.Rgba[i];
    if (p[0] != p[1] || p[1] != p[2]) return TColourUse::Colour;
    if (p[0] != 0) use = TColourUse::Grey;
  }
  return use;
}

TColourUse ColourHeldBy(TTextureFormat format) {
  switch (format) {
    case TTextureFormat::A8: return TColourUse::Black;
    case TTextureFormat::Lum8:
    case TTextureFormat::A8L8: return TColourUse::Grey;
    default: return TColourUse::Colour;
  }
}

// The record's format, or why no platform reads it.
TRecordFormat ReadableFormat(const TTextureRecord& record) {
  const std::optional<TRasterPlatform> platform = RecordPlatform(record.Fields);
  // The reason travels in Refusal beside an empty format, so callers test Refusal before they use
  // Format.
  if (!platform) return {{}, "its platform is " + PlatformNumberText(record.Fields.Platform)};
  return RecordRasterFormat(*platform, record.Fields);
}

// The texture's own format as the encoder writes it; empty for one it does not.
std::optional<TWrittenFormat> OwnFormat(const TRasterFormat& format) {
  // The record's own number is passed on, so a texture stored with compression 2 stays 2 and does
  // not become 3, though both are written as Dxt3. The same holds for 4 and 5.
  switch (format.Compression) {
    case 1: return TWrittenFormat{TTextureFormat::Dxt1, 1, {}};
    case 2:
    case 3: return TWrittenFormat{TTextureFormat::Dxt3, format.Compression, {}};
    case 4:
    case 5: return TWrittenFormat{TTextureFormat::Dxt5, format.Compression, {}};
    default: break;
  }
  // Turns away other compression numbers and palettes, and makes sure PixelFormat holds a value
  // before the switch below dereferences it.
  if (format.Compression != 0 || format.Palette != TPaletteKind::None || !format.PixelFormat) return std::nullopt;
  switch (*format.PixelFormat) {
    case TPixelFormat::Format8888: return TWrittenFormat{TTextureFormat::Rgba8888, 0, {}};
    case TPixelFormat::Format888: return TWrittenFormat{TTextureFormat::Rgb888, 0, {}};
    case TPixelFormat::Format565: return TWrittenFormat{TTextureFormat::Rgb565, 0, {}};
    case TPixelFormat::Format1555: return TWrittenFormat{TTextureFormat::Argb1555, 0, {}};
    case TPixelFormat::Format4444: return TWrittenFormat{TTextureFormat::Argb4444, 0, {}};
    case TPixelFormat::Format555: return TWrittenFormat{TTextureFormat::Rgb555, 0, {}};
    case TPixelFormat::Lum8: return TWrittenFormat{TTextureFormat::Lum8, 0, {}};
    case TPixelFormat::A8: return TWrittenFormat{TTextureFormat::A8, 0, {}};
    case TPixelFormat::A8L8: return TWrittenFormat{TTextureFormat::A8L8, 0, {}};
    default: return std::nullopt;
  }
}

// Serves formats that were chosen anew; a kept format carries the number OwnFormat took from the
// record.
std::uint8_t CompressionOf(TTextureFormat format) { return StoredFormat(format, false).Compression; }

// DXT5 where the dictionary's own textures with alpha use it more than DXT3.
TTextureFormat DictionarysGradedDxt(const TTextureDictionary& dictionary) {
  // Damaged and unreadable records have no say. A tie goes to DXT3, and so does a dictionary that
  // uses neither: 3 against 3 or 0 against 0 gives Dxt3, 2 against 3 gives Dxt5.
  int dxt3 = 0, dxt5 = 0;
  for (const TTextureRecord& record : dictionary.Textures) {
    if (record.Damage) continue;
    const TRecordFormat format = ReadableFormat(record);
    if (!format.Refusal.empty()) continue;
    if (format.Format.Compression == 2 || format.Format.Compression == 3) ++dxt3;
    if (format.Format.Compression == 4 || format.Format.Compression == 5) ++dxt5;
  }
  return dxt5 > dxt3 ? TTextureFormat::Dxt5 : TTextureFormat::Dxt3;
}

// The format nearest to format that holds what the image uses: for colour the 32-bit ones,
// for grey beside A8's black A8L8; for alpha the next format of the family.
TTextureFormat NearestHolding(const TTextureDictionary& dictionary, TTextureFormat format, TColourUse colour,
                              TAlphaUse alpha, bool direct3D9) {
  // Colour is settled before alpha, so the format picked here must suit both. A coloured opaque
  // image takes a Lum8 texture to Rgb888, and one with transparency takes it to Rgba8888. A8L8
  // goes to Rgba8888 even for an opaque image, which keeps an alpha channel in the texture.
  if (colour > ColourHeldBy(format)) {
    if (colour == TColourUse::Grey && format == TTextureFormat::A8) return TTextureFormat::A8L8;
    return alpha == TAlphaUse::Opaque && format != TTextureFormat::A8L8 ? TTextureFormat::Rgb888
                                                                          : TTextureFormat::Rgba8888;
  }
  // The colour fits here, so alpha is what the format lacks. Rgb565 becomes Argb1555 for alphas of
  // 0 and 255 alone, and Argb4444 for anything between. Lum8 can turn into A8L8 only in a Direct3D
  // 9 record, since a Direct3D 8 one does not take that format.
  switch (format) {
    case TTextureFormat::Dxt1: return DictionarysGradedDxt(dictionary);
    case TTextureFormat::Rgb565:
    case TTextureFormat::Rgb555: return alpha == TAlphaUse::ZeroOrFull ? TTextureFormat::Argb1555 : TTextureFormat::Argb4444;
    case TTextureFormat::Argb1555: return TTextureFormat::Argb4444;
    case TTextureFormat::Lum8: return direct3D9 ? TTextureFormat::A8L8 : TTextureFormat::Rgba8888;
    default: return TTextureFormat::Rgba8888;
  }
}

std::string FormatText(TTextureFormat format) {
  std::string text = TextureFormatName(format);
  for (char& c : text) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return text;
}

std::string OwnFormatText(const TRasterFormat& format) {
  // A palettised texture is named by its palette, whatever its pixel format says.
  if (format.Palette != TPaletteKind::None) return PaletteKindText(format.Palette);
  return PixelFormatName(format);
}

// Why a texture whose format the encoder does not write takes what auto picks.
std::string OwnFormatLost(const std::string& quoted, const TRecordFormat& stored) {
  // Tested first, because a refused record may have no format worth naming.
  if (!stored.Refusal.empty()) return "Texture " + quoted + " was not kept as it was stored: " + stored.Refusal + ".";
  if (stored.Format.Palette != TPaletteKind::None)
    return "Texture " + quoted + " was " + OwnFormatText(stored.Format) + ". Quorbel writes no palettes.";
  return "Texture " + quoted + " was " + OwnFormatText(stored.Format) + ", which Quorbel does not write.";
}

// What the format cannot hold, for a note.
std::string LackText(TTextureFormat format, TColourUse colour, TAlphaUse alpha) {
  // Follows the order of NearestHolding: when colour and alpha are both lacking, only the colour
  // is named. A coloured image with graded alpha on a Lum8 texture gives "colours".
  if (colour > ColourHeldBy(format)) return colour == TColourUse::Colour ? "colours" : "grey";
  return alpha == TAlphaUse::Graded ? "alpha between 0 and 255" : "transparent pixels";
}

// DXT stores blocks of 4 x 4: an image whose sides they cannot tile keeps its pixels whole
// in 8888, as auto stores such an image. An Xbox record holds DXT alone, so there the
// encoder's refusal, naming the blocks, stands.
TWrittenFormat WholeWhereBlocksCannotTile(TWrittenFormat kept, const TTextureRecord& replaced, const TRgbaImage& image,
                                          bool strict, const std::string& quoted) {
  // Both sides must be multiples of 4: 128 x 64 keeps its DXT format, while 130 x 64 leaves a
  // remainder of 2 and goes on to 8888.
  if (!IsDxtFormat(kept.Format) || (image.Width % 4 == 0 && image.Height % 4 == 0)) return kept;
  if (RecordPlatform(replaced.Fields) == TRasterPlatform::Xbox) return kept;
  const std::string blocks = FormatText(kept.Format) + ", whose blocks of 4 x 4 cannot tile the " +
                             std::to_string(image.Width) + " x " + std::to_string(image.Height) + " pixels of image \"" +
                             image.Name + "\"";
  if (strict)
    throw EEncodeRefused("Cannot replace texture " + quoted + " with image \"" + image.Name + "\": it would be " + blocks +
                         "; without --strict it would become 8888. Give a format, or an image of sides that are "
                         "multiples of 4.");
  const std::string note = "Texture " + quoted + " would be " + blocks + "; it is now 8888.";
  // Joins an earlier note instead of replacing it. A DXT1 texture given a 130 x 64 image with
  // graded alpha is first moved to DXT3 or DXT5 and then to 8888, and the user is told of both
  // steps.
  return {TTextureFormat::Rgba8888, CompressionOf(TTextureFormat::Rgba8888),
          kept.Note.empty() ? note : kept.Note + " " + note};
}

// The kept format, or the nearest one that holds what the image uses.
TWrittenFormat KeptOrNearest(const TTextureDictionary& dictionary, const TTextureRecord& replaced,
                             const TRgbaImage& image, const TImageChoice& choice, const std::string& quoted) {
  const TRecordFormat stored = ReadableFormat(replaced);
  const std::optional<TWrittenFormat> own = stored.Refusal.empty() ? OwnFormat(stored.Format) : std::nullopt;
  // Strict does not refuse here: with no format of its own to keep, the texture takes what auto
  // picks, and the note says why.
  if (!own) {
    const TTextureFormat format = AutoFormat(image);
    return {format, CompressionOf(format),
            OwnFormatLost(quoted, stored) + " It is now " + FormatText(format) + ", the format auto picks for image \"" +
                image.Name + "\"."};
  }
  const TAlphaUse alpha = AlphaUseOf(image);
  const TColourUse colour = ColourUseOf(image);
  // Both uses must fit. An Argb1555 texture keeps its format for alphas of 0 and 255, but a single
  // alpha of 128 makes Graded exceed ZeroOrFull and leads on to NearestHolding. A kept format
  // returns with an empty note.
  if (alpha <= AlphaHeldBy(own->Format) && colour <= ColourHeldBy(own->Format)) return *own;
  const bool direct3D9 = RecordPlatform(replaced.Fields) == TRasterPlatform::Direct3D9;
  const TTextureFormat nearest = NearestHolding(dictionary, own->Format, colour, alpha, direct3D9);
  const std::string cannot = OwnFormatText(stored.Format) + ", which cannot hold the " + LackText(own->Format, colour, alpha);
  // Thrown only once nearest is known, so that the message can say what the texture would become
  // without --strict.
  if (choice.Strict)
    throw EEncodeRefused("Cannot replace texture " + quoted + " with image \"" + image.Name + "\": it is " + cannot +
                         " of the image; without --strict it would become " + FormatText(nearest) +
                         ". Give a format, or an image it can hold.");
  return {nearest, CompressionOf(nearest),
          "Texture " + quoted + " is " + cannot + " of image \"" + image.Name + "\"; it is now " + FormatText(nearest) + "."};
}

}  // namespace

TWrittenFormat FormatForReplacement(const TTextureDictionary& dictionary, const TTextureRecord& replaced,
                                    const TRgbaImage& image, const TImageChoice& choice) {
  // A given format wins without the tests for colour, alpha and blocks, and without a note. Auto
  // is resolved to a real format here, because CompressionOf and the caller need one that can be
  // stored.
  if (choice.Format) {
    TTextureFormat format = ParseTextureFormat(*choice.Format);
    if (format == TTextureFormat::Auto) format = AutoFormat(image);
    return {format, CompressionOf(format), {}};
  }
  const std::string quoted = "\"" + Latin1ToUtf8(TextureName(replaced)) + "\"";
  // The block test has to come second, since KeptOrNearest can itself turn to a DXT format, as
  // from Dxt1 to Dxt3.
  return WholeWhereBlocksCannotTile(KeptOrNearest(dictionary, replaced, image, choice, quoted), replaced, image,
                                    choice.Strict, quoted);
}

}  // namespace quorbel
