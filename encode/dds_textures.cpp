#include "dds_textures.h"

#include <algorithm>

#include "dictionary/block_decoder.h"
#include "dictionary/pixel_grid.h"
#include "encode/encode_errors.h"
#include "encode/replaced_record.h"
#include "encode/texture_encoder.h"
#include "encode/texture_format.h"
#include "encode/texture_naming.h"
#include "model/texture_names.h"
#include "raster/raster_decoder.h"
#include "raster/record_layout.h"

namespace quorbel {

namespace {

[[noreturn]] void Refuse(const std::string& imageName, const std::string& reason) {
  throw EEncodeRefused("Cannot make a texture of image \"" + imageName + "\": " + reason + ".");
}

// The format the encoder would name this one by ("dxt5", "565"); Auto for what it does not
// write (LUM8, A8, A8L8).
TTextureFormat EncoderFormat(const TRasterFormat& format) {
  TTextureRecord probe;
  if (!StoreRecordFormat(TRasterPlatform::Direct3D8, format, false, probe.Fields).empty()) return TTextureFormat::Auto;
  return StoredTextureFormat(probe);
}

bool SameFormat(const TRasterFormat& a, const TRasterFormat& b) {
  if (a.Palette != TPaletteKind::None || b.Palette != TPaletteKind::None) return false;
  return a.Compression == b.Compression && (a.Compression != 0 || a.PixelFormat == b.PixelFormat);
}

// Whether level 0 keeps a pixel below full alpha, decoded as the game decodes it with the
// alpha flag set (so that DXT1's transparent black counts).
bool HoldsTransparency(const TDdsTexture& dds) {
  TRasterRecord record;
  record.Format = dds.Format;
  record.Kind = *RasterKindOf(dds.Format);
  record.AlphaFlag = true;
  record.Width = static_cast<std::uint16_t>(dds.Width);
  record.Height = static_cast<std::uint16_t>(dds.Height);
  const std::vector<std::uint8_t>& level = dds.Levels.front();
  record.Levels.push_back({0, static_cast<std::uint32_t>(level.size()), record.Width, record.Height});
  TMemoryStream stream(level.data(), level.size());
  TPixelGrid grid;
  DecodeRasterLevel(stream, record, 0, grid);
  for (std::uint32_t y = 0; y < grid.Height(); ++y)
    for (std::uint32_t x = 0; x < grid.Width(); ++x)
      if (AlphaOf(grid.At(x, y)) < 255) return true;
  return false;
}

// Whether the file's level 0 is the replaced texture's, of the same size and format: a
// texture put back unchanged.
bool UnchangedLevelZero(const TDdsTexture& dds, const TTextureRecord& replaced, bool sameFormat) {
  if (!sameFormat || replaced.Fields.Width != dds.Width || replaced.Fields.Height != dds.Height ||
      replaced.Levels.empty())
    return false;
  // Xbox: level 0 is the front of the one block of levels.
  const TBytes& stored = replaced.Levels.front();
  const TBytes& level = dds.Levels.front();
  return stored.size() >= level.size() && std::equal(level.begin(), level.end(), stored.begin());
}

// The alpha flag. A texture put back unchanged keeps its own: the game draws DXT1's
// three-colour black opaque, or any alpha at all as opaque, when the flag is clear, and
// so it must stay. New pixels take it from what they store, or from a DXT1 file's mark.
bool AlphaFlagOf(const TDdsTexture& dds, bool unchanged, bool replacedFlag) {
  if (unchanged) return replacedFlag;
  return dds.AlphaFlag || HoldsTransparency(dds);
}

// The depth the game's files give each format.
std::uint8_t DepthOf(const TRasterFormat& format, bool alpha) {
  const TTextureFormat written = EncoderFormat(format);
  if (written != TTextureFormat::Auto) return StoredFormat(written, alpha).Depth;
  return format.PixelFormat == TPixelFormat::A8L8 ? 16 : 8;
}

// The format as stored: a replaced texture's own when the file holds the format it had
// (its raster format word says, for DXT, what the game's files say there), else the
// file's, with the pixel format bits the encoder gives DXT.
TRasterFormat FormatToStore(const TDdsTexture& dds, const std::optional<TRasterFormat>& replacedFormat, bool alpha) {
  if (replacedFormat && SameFormat(*replacedFormat, dds.Format)) return *replacedFormat;
  TRasterFormat format = dds.Format;
  if (format.Compression != 0) format.Word = StoredFormat(EncoderFormat(format), alpha).PixelFormatBits;
  return format;
}

void CheckChoice(const TDdsTexture& dds, const std::string& imageName, const TImageChoice& choice) {
  if (!choice.Format) return;
  const TTextureFormat wanted = ParseTextureFormat(*choice.Format);
  const TTextureFormat held = EncoderFormat(dds.Format);
  if (wanted != TTextureFormat::Auto && wanted != held)
    Refuse(imageName, "it is a DDS file of " + PixelFormatName(dds.Format) +
                          ", whose blocks and levels go in as they are, and " + TextureFormatName(wanted) +
                          " would need them decoded; leave the format out or give a PNG file");
}

TTextureRecord BaseRecord(const TTextureDictionary& dictionary, const std::string& latin1Name,
                          const TTextureRecord* replaced) {
  if (replaced) return RecordToReplace(*replaced, latin1Name);
  TTextureRecord record = NewTextureRecord(dictionary);
  SetTextureName(record, latin1Name);
  record.Fields.RasterType = RasterTypeTexture;
  return record;
}

}  // namespace

TTextureRecord TextureFromDds(const TTextureDictionary& dictionary, const TDdsTexture& dds,
                              const std::string& imageName, const std::string& latin1Name, const TImageChoice& choice,
                              const TTextureRecord* replaced) {
  CheckChoice(dds, imageName, choice);
  const std::optional<TRasterPlatform> replacedPlatform = replaced ? RecordPlatform(replaced->Fields) : std::nullopt;
  const TRasterPlatform platform = replacedPlatform.value_or(TRasterPlatform::Direct3D8);
  std::optional<TRasterFormat> replacedFormat;
  if (replacedPlatform) {
    TRecordFormat stored = RecordRasterFormat(platform, replaced->Fields);
    if (stored.Refusal.empty()) replacedFormat = stored.Format;
  }
  const bool sameFormat = replacedFormat && SameFormat(*replacedFormat, dds.Format);
  const bool unchanged = replaced && UnchangedLevelZero(dds, *replaced, sameFormat);
  const bool alpha = AlphaFlagOf(dds, unchanged, unchanged && RecordAlphaFlag(platform, replaced->Fields));

  TTextureRecord record = BaseRecord(dictionary, latin1Name, replaced);
  if (!replaced && alpha) SetAlphaName(record, AlphaNameFor(latin1Name));
  TTextureFields& fields = record.Fields;
  const std::size_t count = choice.Mipmaps == TMipmaps::None ? 1 : dds.Levels.size();
  if (!replaced) fields.FilterAndAddressing = count > 1 ? FilterMipmapsWrap : FilterLinearWrap;
  StoreLevelCount(fields, count, replaced && (replaced->Fields.LevelCount > 1) == (count > 1));
  const std::string refusal = StoreRecordFormat(platform, FormatToStore(dds, replacedFormat, alpha), alpha, fields);
  if (!refusal.empty())
    Refuse(imageName, PlatformName(platform) + " records cannot hold its " + PixelFormatName(dds.Format) +
                          " texture: " + refusal);
  // Direct3D 8 records of older files say 0 for their platform, and keep saying it.
  if (replacedPlatform == TRasterPlatform::Direct3D8) fields.Platform = replaced->Fields.Platform;
  fields.Width = static_cast<std::uint16_t>(dds.Width);
  fields.Height = static_cast<std::uint16_t>(dds.Height);
  fields.Depth = sameFormat ? replaced->Fields.Depth : DepthOf(dds.Format, alpha);
  StoreLevels(record, {dds.Levels.begin(), dds.Levels.begin() + static_cast<std::ptrdiff_t>(count)}, platform);
  return record;
}

}  // namespace quorbel
