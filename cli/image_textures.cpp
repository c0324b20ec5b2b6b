/*
 * Makes a texture record out of an image file. TextureNameOfImage derives the name from the file's
 * path, and TextureFromImage reads the image and encodes it, in the format asked for or else,
 * through FormatOfRecord, in that of the record being replaced. Names pass between them in
 * Latin-1, while the path and the encoder's options are UTF-8.
 */
#include "cli/image_textures.h"

#include "dictionary/latin1.h"
#include "encode/encode_options.h"
#include "encode/image_reader.h"
#include "encode/texture_encoder.h"
#include "encode/texture_format.h"
#include "encode/texture_naming.h"
#include "model/model_errors.h"

namespace quorbel::cli {

namespace {

// The format a Direct3D 8 texture is stored in, as the encoder names it; auto for what it
// cannot write (palettes, grey, other layouts), which then takes what the image needs.
TTextureFormat FormatOfRecord(const TTextureRecord& record) {
  const TTextureFields& fields = record.Fields;
  if (fields.Platform != TTextureFields::Direct3D8 && fields.Platform != TTextureFields::Direct3D8Older)
    return TTextureFormat::Auto;
  switch (fields.Compression) {
    case 1: return TTextureFormat::Dxt1;
    // DXT2 and DXT3 share one block layout and differ just in premultiplied alpha, so both give
    // Dxt3; 4 and 5 pair up the same way.
    case 2:
    case 3: return TTextureFormat::Dxt3;
    case 4:
    case 5: return TTextureFormat::Dxt5;
    case 0: break;
    default: return TTextureFormat::Auto;
  }
  if (fields.RasterFormat & 0x6000) return TTextureFormat::Auto;  // a palette
  // Bits 8 to 11 choose the pixel layout and higher bits are masked off: 0x8600 gives 0x6, hence
  // Rgb888, just as 0x0600 does.
  switch ((fields.RasterFormat >> 8) & 0xF) {
    case 0x1: return TTextureFormat::Argb1555;
    case 0x2: return TTextureFormat::Rgb565;
    case 0x3: return TTextureFormat::Argb4444;
    case 0x5: return TTextureFormat::Rgba8888;
    case 0x6: return TTextureFormat::Rgb888;
    case 0xA: return TTextureFormat::Rgb555;
    default: return TTextureFormat::Auto;
  }
}

}  // namespace

std::string TextureNameOfImage(const std::string& imagePath) {
  const std::string stem = NameWithoutExtension(imagePath);
  const std::optional<std::string> latin1 = Utf8ToLatin1(stem);
  if (!latin1)
    throw EEditRefused(imagePath + ": \"" + stem + "\" cannot be a texture name: it holds a character beyond Latin-1.");
  return *latin1;
}

TTextureRecord TextureFromImage(const TTextureDictionary& dictionary, const std::string& imagePath,
                                const std::string& latin1Name, const TImageChoice& choice,
                                const TTextureRecord* replaced) {
  TEncodeOptions options;
  if (choice.Format) options.Format = ParseTextureFormat(*choice.Format);
  else if (replaced) options.Format = FormatOfRecord(*replaced);
  options.Mipmaps = choice.Mipmaps ? TMipmaps::Full : TMipmaps::None;
  options.Quality = choice.Best ? TQuality::Best : TQuality::Fast;
  options.Name = Latin1ToUtf8(latin1Name);
  TTextureRecord record = EncodeTexture(dictionary, ReadImage(imagePath), options);
  // The replaced record's alpha name is carried over after encoding, whatever the new image holds.
  if (replaced) record.Fields.AlphaName = replaced->Fields.AlphaName;
  return record;
}

}  // namespace quorbel::cli
