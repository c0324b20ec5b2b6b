/*
 * Builds the record that takes an existing texture's place, from an image file. ReplacementOf
 * checks the old record and the dictionary, reads the file, and sends DDS data to TextureFromDds;
 * other images are decoded, given a format and a level count based on the old record, encoded, and
 * laid out by InLayoutOf. The dictionary is only read here, so a refusal at any step leaves it as
 * it was, and the caller puts the result in place.
 */
#include "texture_replacement.h"

#include <algorithm>
#include <optional>

#include "dictionary/latin1.h"
#include "encode/alpha_file.h"
#include "encode/dds_reader.h"
#include "encode/dds_textures.h"
#include "encode/encode_errors.h"
#include "encode/image_reader.h"
#include "encode/kept_format.h"
#include "encode/mipmap_chain.h"
#include "encode/replaced_record.h"
#include "encode/texture_encoder.h"
#include "model/texture_edits.h"
#include "model/texture_names.h"
#include "raster/raster_format.h"
#include "raster/record_layout.h"

namespace quorbel {

namespace {

// The record's format as list names it; "unknown" for one no platform reads.
std::string FormatLabel(const TTextureRecord& record) {
  const std::optional<TRasterPlatform> platform = RecordPlatform(record.Fields);
  if (!platform) return "unknown";
  const TRecordFormat format = RecordRasterFormat(*platform, record.Fields);
  if (!format.Refusal.empty()) return "unknown";
  // The palette is named ahead of the pixel format, so a palettized record is listed by its
  // palette kind alone.
  if (format.Format.Palette != TPaletteKind::None) return PaletteKindText(format.Format.Palette);
  return PixelFormatName(format.Format);
}

// The encoder's levels and limit: the user's choice, or the count the texture had.
void ChooseLevels(const TTextureRecord& replaced, const TImageChoice& choice, TEncodeOptions& options) {
  // With an explicit choice LevelLimit keeps its default, so the old texture's count has no
  // influence.
  if (choice.Mipmaps) {
    options.Mipmaps = *choice.Mipmaps;
    return;
  }
  // Say the old size's full chain is 7: a count of 7 sets no limit, so a larger image gets its
  // longer chain, while a count of 3 sets the limit to 3. EncodeLevels lowers that further if the
  // new image's own chain is shorter.
  const TTextureFields& fields = replaced.Fields;
  const std::uint32_t had = fields.LevelCount;
  options.Mipmaps = had > 1 ? TMipmaps::Full : TMipmaps::None;
  // A full chain stays full at the new size; a partial one keeps its count.
  if (had < FullChainLevels(fields.Width, fields.Height)) options.LevelLimit = had;
}

[[noreturn]] void RefuseLayout(const TTextureRecord& replaced, const TRgbaImage& image, TTextureFormat format,
                               const std::string& reason) {
  const TRasterPlatform platform = RecordPlatform(replaced.Fields).value_or(TRasterPlatform::Direct3D8);
  throw EEncodeRefused("Cannot replace texture \"" + Latin1ToUtf8(TextureName(replaced)) + "\" with image \"" +
                       image.Name + "\" as " + TextureFormatName(format) + ": it is " +
                       (platform == TRasterPlatform::Xbox ? "an " : "a ") + PlatformName(platform) + " record, and " +
                       reason + ".");
}

// The encoded levels of image in the layout of replaced.
TTextureRecord InLayoutOf(const TTextureRecord& replaced, const TRgbaImage& image, TEncodedLevels encoded,
                          const TWrittenFormat& written) {
  // own stays apart from platform so that the two cases can be told apart below: a record of
  // unknown platform is written as Direct3D 8, but does not get its old platform number back.
  const std::optional<TRasterPlatform> own = RecordPlatform(replaced.Fields);
  const TRasterPlatform platform = own.value_or(TRasterPlatform::Direct3D8);
  TTextureRecord record = RecordToReplace(replaced, TextureName(replaced));
  TTextureFields& fields = record.Fields;
  // Counted now, because the levels are moved out of encoded at the end.
  const std::size_t count = encoded.Levels.size();
  // The last argument says whether having mipmaps is unchanged: true for 1 to 1 or 7 to 3 levels,
  // false for 1 to 7.
  StoreLevelCount(fields, count, (count > 1) == (replaced.Fields.LevelCount > 1));
  TRasterFormat format = StoredRasterFormat(written.Format, encoded.Transparent);
  // The compression chosen along with the format replaces the one StoredRasterFormat derives, so
  // FormatForReplacement has the last word on it.
  format.Compression = written.Compression;
  const std::string refusal = StoreRecordFormat(platform, format, encoded.Transparent, fields);
  if (!refusal.empty()) RefuseLayout(replaced, image, written.Format, refusal);
  // Direct3D 8 records of older files say 0 for their platform, and keep saying it.
  if (own == TRasterPlatform::Direct3D8) fields.Platform = replaced.Fields.Platform;
  fields.Width = static_cast<std::uint16_t>(image.Width);
  fields.Height = static_cast<std::uint16_t>(image.Height);
  fields.Depth = StoredFormat(written.Format, encoded.Transparent).Depth;
  StoreLevels(record, std::move(encoded.Levels), platform);
  return record;
}

}  // namespace

TReplacement ReplacementOf(const TTextureDictionary& dictionary, const TTextureRecord& replaced,
                           const std::string& imagePath, const TImageChoice& choice) {
  // Both refusals come before the file is read, so no decoding or encoding is spent on a
  // replacement that cannot go in.
  RefuseIfDamaged(replaced);
  CheckRoomForTexture(dictionary);
  TReplacement result;
  result.FormatBefore = FormatLabel(replaced);
  const std::vector<std::uint8_t> bytes = ReadImageFile(imagePath);
  // The file's bytes decide, not its extension. A DDS file skips the format and level choices made
  // below and gets choice and the old record passed on instead.
  if (IsDdsFile(bytes)) {
    result.Record = TextureFromDds(dictionary, DecodeDds(bytes, imagePath), imagePath, TextureName(replaced), choice,
                                   &replaced);
  } else {
    TRgbaImage image = DecodeImage(bytes, imagePath);
    // This has to come before the format is chosen and the levels are encoded, since both depend
    // on the image's alpha.
    if (const std::optional<std::string> alphaFile = TakeAlphaFile(image, bytes, imagePath, AlphaName(replaced)))
      result.Notes.push_back("Image \"" + imagePath + "\" takes its alpha from \"" + *alphaFile + "\".");
    const TWrittenFormat written = FormatForReplacement(dictionary, replaced, image, choice);
    if (!written.Note.empty()) result.Notes.push_back(written.Note);
    TEncodeOptions options;
    options.Quality = choice.Best ? TQuality::Best : TQuality::Fast;
    ChooseLevels(replaced, choice, options);
    result.Record = InLayoutOf(replaced, image, EncodeImageLevels(image, written.Format, options), written);
  }
  // Read from the finished record by the same function as FormatBefore, so the two labels can be
  // compared directly.
  result.FormatAfter = FormatLabel(result.Record);
  return result;
}

TReplacement ReplacementFromImage(const TTextureDictionary& dictionary, std::size_t place,
                                  const std::string& imagePath, const TImageChoice& choice) {
  // at() throws std::out_of_range for a place beyond the last texture.
  return ReplacementOf(dictionary, dictionary.Textures.at(place), imagePath, choice);
}

}  // namespace quorbel
