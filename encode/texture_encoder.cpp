/*
 * Turns an RGBA image into encoded levels and a new Direct3D 8 record, and reads back which format
 * a record is stored in. EncodeTexture settles the format, size, pixel buffer, name and platform
 * before the costly encoding, then fills in the record's fields from the result. EncodeImageLevels
 * is the part that needs no record; it makes the size and buffer checks itself because replacement
 * code calls it directly. Transparency is decided once from the full image and passed to both the
 * level encoder and the record's fields.
 */
#include "texture_encoder.h"

#include <algorithm>

#include "encode/block_compression.h"
#include "encode/encode_errors.h"
#include "encode/mipmap_chain.h"
#include "encode/pixel_packing.h"
#include "encode/texture_naming.h"
#include "model/texture_names.h"
#include "raster/raster_format.h"
#include "raster/record_layout.h"

namespace quorbel {

namespace {

[[noreturn]] void RefuseSize(const TRgbaImage& image, const std::string& reason) {
  throw EEncodeRefused("Cannot make a texture of image \"" + image.Name + "\": it is " + std::to_string(image.Width) +
                       " x " + std::to_string(image.Height) + " pixels, " + reason + ".");
}

// The braces widen the width first, so the whole product is computed in std::size_t. Callers run
// CheckTextureSize before this, which bounds both sides.
void CheckPixelBuffer(const TRgbaImage& image) {
  const std::size_t needed = std::size_t{image.Width} * image.Height * RgbaBytes;
  if (image.Rgba.size() != needed)
    throw EEncodeRefused("Cannot make a texture of image \"" + image.Name + "\": its pixels take " +
                         std::to_string(image.Rgba.size()) + " bytes, where " + std::to_string(image.Width) + " x " +
                         std::to_string(image.Height) + " pixels take " + std::to_string(needed) + ".");
}

std::vector<std::uint8_t> EncodeLevel(const TRgbaImage& level, TTextureFormat format, TQuality quality, bool opaque) {
  return IsDxtFormat(format) ? CompressLevel(level, format, quality, opaque) : PackLevel(level, format);
}

// Each level is encoded as soon as it is made, so that no more than two are held at once.
std::vector<TBytes> EncodeLevels(const TRgbaImage& image, TTextureFormat format, bool opaque,
                                 const TEncodeOptions& options) {
  const std::uint32_t chain = options.Mipmaps == TMipmaps::Full ? FullChainLevels(image.Width, image.Height) : 1;
  // The limit can shorten the chain but never lengthen it: a chain of 4 with a limit of 2 gives 2
  // levels. A limit of 0 still gives 1, since the image itself is always encoded.
  const std::uint32_t count = std::max<std::uint32_t>(1, std::min(chain, options.LevelLimit));
  std::vector<TBytes> levels;
  // The opaque flag describes the full image and is reused for every smaller level, so all levels
  // of a texture are encoded under the same setting.
  levels.push_back(EncodeLevel(image, format, options.Quality, opaque));
  TRgbaImage level;
  for (std::uint32_t i = 1; i < count; ++i) {
    // The first step reads the caller's image, so it need not be copied into level. Later steps
    // halve the previous level, which is replaced only after the call has made its result.
    level = DownsampleImage(i == 1 ? image : level);
    levels.push_back(EncodeLevel(level, format, options.Quality, opaque));
  }
  return levels;
}

}  // namespace

// StoredFormat gives no pixel format bits for A8 and A8L8, so parsing its bits cannot tell these
// two apart. Their pixel format is therefore set by hand afterwards.
TRasterFormat StoredRasterFormat(TTextureFormat format, bool transparent) {
  const TStoredFormat stored = StoredFormat(format, transparent);
  TRasterFormat raster = ParseRasterFormat(stored.PixelFormatBits, stored.Compression);
  if (format == TTextureFormat::A8) raster.PixelFormat = TPixelFormat::A8;
  if (format == TTextureFormat::A8L8) raster.PixelFormat = TPixelFormat::A8L8;
  return raster;
}

void CheckTextureSize(const TRgbaImage& image, TTextureFormat format) {
  // Zero has to be refused on its own, because 0 % 4 is 0 and would pass the block test below.
  if (image.Width == 0 || image.Height == 0) RefuseSize(image, "and a texture needs at least one pixel a side");
  if (image.Width > MaxImageSide || image.Height > MaxImageSide)
    RefuseSize(image, "and the game takes textures of at most " + std::to_string(MaxImageSide) + " x " +
                          std::to_string(MaxImageSide));
  // A 6 x 8 image fails here as DXT1 but passes as 8888.
  if (IsDxtFormat(format) && (image.Width % 4 != 0 || image.Height % 4 != 0))
    RefuseSize(image, "and " + TextureFormatName(format) +
                          " stores blocks of 4 x 4, so its width and height must be multiples of 4");
}

TEncodedLevels EncodeImageLevels(const TRgbaImage& image, TTextureFormat format, const TEncodeOptions& options) {
  CheckTextureSize(image, format);
  CheckPixelBuffer(image);
  const bool transparent = StoresTransparency(image, format);
  return {EncodeLevels(image, format, !transparent, options), transparent};
}

TTextureRecord EncodeTexture(const TTextureDictionary& dictionary, const TRgbaImage& image,
                             const TEncodeOptions& options) {
  // Auto is resolved first because the size check, the refusal text and the record's fields all
  // depend on the actual format.
  const TTextureFormat format = options.Format == TTextureFormat::Auto ? AutoFormat(image) : options.Format;
  CheckTextureSize(image, format);
  CheckPixelBuffer(image);
  const std::string name = TextureNameFor(image, options.Name);
  TTextureRecord record = NewTextureRecord(dictionary);
  TTextureFields& fields = record.Fields;
  // A trial on the fresh record, to refuse a format the platform cannot hold before time goes into
  // encoding. Transparency is not known yet, so false stands in and the call is repeated below
  // with the real value.
  const std::string refusal = StoreRecordFormat(TRasterPlatform::Direct3D8, StoredRasterFormat(format, false), false, fields);
  if (!refusal.empty())
    throw EEncodeRefused("Cannot make a texture of image \"" + image.Name + "\" in " + TextureFormatName(format) +
                         ": a new texture is a Direct3D 8 record, and " + refusal + ".");
  TEncodedLevels encoded = EncodeImageLevels(image, format, options);
  const bool transparent = encoded.Transparent;
  SetTextureName(record, name);
  if (transparent) SetAlphaName(record, AlphaNameFor(name));
  record.Levels = std::move(encoded.Levels);
  const bool mipmapped = record.Levels.size() > 1;
  fields.FilterAndAddressing = mipmapped ? FilterMipmapsWrap : FilterLinearWrap;
  // This assigns the whole word, clearing what the trial left, so it must come before the
  // StoreRecordFormat call below; after it, the stored format would be lost.
  fields.RasterFormat = mipmapped ? RasterMipmaps : 0;
  StoreRecordFormat(TRasterPlatform::Direct3D8, StoredRasterFormat(format, transparent), transparent, fields);
  fields.Width = static_cast<std::uint16_t>(image.Width);
  fields.Height = static_cast<std::uint16_t>(image.Height);
  fields.Depth = StoredFormat(format, transparent).Depth;
  fields.LevelCount = static_cast<std::uint8_t>(record.Levels.size());
  fields.RasterType = RasterTypeTexture;
  return record;
}

TTextureFormat StoredTextureFormat(const TTextureRecord& record) {
  const TTextureFields& fields = record.Fields;
  if (fields.Platform != TTextureFields::Direct3D8 && fields.Platform != TTextureFields::Direct3D8Older)
    return TTextureFormat::Auto;
  // Compression is looked at before the pixel format bits, because a DXT record carries both: a
  // DXT3 one also says 4444 and would otherwise pass for plain Argb4444.
  switch (fields.Compression) {
    case 1: return TTextureFormat::Dxt1;
    // 2 and 4 are accepted on reading, though StoredFormat writes only 1, 3 and 5.
    case 2:
    case 3: return TTextureFormat::Dxt3;
    case 4:
    case 5: return TTextureFormat::Dxt5;
    case 0: break;
    default: return TTextureFormat::Auto;
  }
  if (fields.RasterFormat & (RasterPalette8 | RasterPalette4)) return TTextureFormat::Auto;
  // Undoes the shift of Bits in texture_format.cpp: 0x0200 becomes 2, which is Rgb565. Grey has no
  // case of its own and ends as Auto.
  switch ((fields.RasterFormat & RasterPixelFormatMask) >> 8) {
    case 0x1: return TTextureFormat::Argb1555;
    case 0x2: return TTextureFormat::Rgb565;
    case 0x3: return TTextureFormat::Argb4444;
    case 0x5: return TTextureFormat::Rgba8888;
    case 0x6: return TTextureFormat::Rgb888;
    case 0xA: return TTextureFormat::Rgb555;
    default: return TTextureFormat::Auto;
  }
}

}  // namespace quorbel
