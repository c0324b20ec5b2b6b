/*
 * Makes the dictionary record for an image file along one of three paths: a replacement goes to
 * ReplacementOf, a DDS file to TextureFromDds, and another picture is decoded and passed to
 * EncodeTexture with options built from the user's choice. For a new texture the room check runs
 * before the file is read, so a full dictionary costs no reading or decoding.
 */
#include "encode/image_textures.h"

#include "dictionary/latin1.h"
#include "encode/dds_reader.h"
#include "encode/dds_textures.h"
#include "encode/encode_errors.h"
#include "encode/encode_options.h"
#include "encode/image_reader.h"
#include "encode/texture_encoder.h"
#include "encode/texture_format.h"
#include "encode/texture_naming.h"
#include "encode/texture_replacement.h"
#include "model/model_errors.h"
#include "model/texture_names.h"

namespace quorbel {

std::string TextureNameOfImage(const std::string& imagePath) {
  const std::string stem = NameWithoutExtension(imagePath);
  const std::optional<std::string> latin1 = Utf8ToLatin1(stem);
  if (!latin1)
    throw EEditRefused(imagePath + ": \"" + stem + "\" cannot be a texture name: it holds a character beyond Latin-1.");
  return *latin1;
}

// A power of two has one bit set, so n & (n - 1) is 0: 64 & 63 gives 0, 96 & 95 gives 64. Zero
// would pass that test and is excluded first.
bool PowerOfTwoSides(std::uint32_t width, std::uint32_t height) {
  return width != 0 && height != 0 && (width & (width - 1)) == 0 && (height & (height - 1)) == 0;
}

void CheckRoomForTexture(const TTextureDictionary& dictionary, std::uint64_t limit) {
  std::uint64_t held = 0;
  for (const TTextureRecord& record : dictionary.Textures) {
    held += record.Palette.size() + record.StructTail.size();
    for (const TBytes& level : record.Levels) held += level.size();
  }
  // A total of exactly limit bytes still passes.
  if (held > limit)
    throw EEncodeRefused("The dictionary holds " + std::to_string(held >> 20) + " MiB of textures, more than the " +
                         std::to_string(limit >> 20) +
                         " MiB that Quorbel makes more textures beside; make it in parts, or with smaller images.");
}

TTextureRecord TextureFromImage(const TTextureDictionary& dictionary, const std::string& imagePath,
                                const std::string& latin1Name, const TImageChoice& choice,
                                const TTextureRecord* replaced) {
  if (replaced) {
    TTextureRecord record = ReplacementOf(dictionary, *replaced, imagePath, choice).Record;
    // Set last, so that latin1Name stands whatever name the replacement record came with.
    SetTextureName(record, latin1Name);
    return record;
  }
  CheckRoomForTexture(dictionary);
  const std::vector<std::uint8_t> bytes = ReadImageFile(imagePath);
  // DDS has to be recognised here, since DecodeImage tests for no DDS signature.
  if (IsDdsFile(bytes)) return TextureFromDds(dictionary, DecodeDds(bytes, imagePath), imagePath, latin1Name, choice);
  const TRgbaImage image = DecodeImage(bytes, imagePath);
  // By default 256 x 128 gets the full chain and 100 x 64 level 0 alone; a choice the user made
  // overrides this below.
  const TMipmaps fitting = PowerOfTwoSides(image.Width, image.Height) ? TMipmaps::Full : TMipmaps::None;
  TEncodeOptions options;
  if (choice.Format) options.Format = ParseTextureFormat(*choice.Format);
  options.Mipmaps = choice.Mipmaps.value_or(fitting);
  options.Quality = choice.Best ? TQuality::Best : TQuality::Fast;
  options.Name = Latin1ToUtf8(latin1Name);
  return EncodeTexture(dictionary, image, options);
}

}  // namespace quorbel
