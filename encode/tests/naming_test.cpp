// Texture names from UTF-8 text and file names, stored as the game's Latin-1.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "encode/encode_errors.h"
#include "encode/texture_encoder.h"
#include "encode/texture_naming.h"
#include "image_files.h"
#include "model/texture_names.h"

namespace quorbel {
namespace {

TEST(TextureNaming, AFileNameLosesItsFolderAndLastExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"wall.png", "wall"},   {"maps/wall.old.png", "wall.old"}, {"/a.b/wall", "wall"},
      {"maps/.png", ".png"},  {"noext", "noext"},                {"x.TGA", "x"},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(NameWithoutExtension(path), name) << path;
}

TEST(TextureNaming, AGivenNameWinsOverTheFileName) {
  const TRgbaImage image(4, 4, "art/brick wall.png");
  EXPECT_EQ(TextureNameFor(image, ""), "brick wall");
  EXPECT_EQ(TextureNameFor(image, "bricks"), "bricks");
}

TEST(TextureNaming, ThirtyOneLatin1CharactersFitWhateverTheirUtf8Length) {
  std::string utf8;
  for (int i = 0; i < 31; ++i) utf8 += "\xC3\xA9";  // 62 bytes of UTF-8, 31 of Latin-1
  EXPECT_EQ(TextureNameFor(TRgbaImage(4, 4, "a.png"), utf8), std::string(31, '\xE9'));
  EXPECT_THROW(TextureNameFor(TRgbaImage(4, 4, "a.png"), utf8 + "e"), EEncodeRefused);
}

TEST(TextureNaming, TheRecordHoldsTheLatin1Name) {
  const TTextureRecord record = EncodeTexture(TTextureDictionary{}, encodetest::UniformImage(4, 4, 1, 2, 3, 255),
                                              {.Format = TTextureFormat::Rgb888, .Name = "caf\xC3\xA9"});
  EXPECT_EQ(TextureName(record), "caf\xE9");
  EXPECT_EQ(AlphaName(record), "");
}

// A texture that keeps transparency names its alpha as the game's files do, also when
// its name is as long as a name can be.
TEST(TextureNaming, TransparentTexturesGetAnAlphaName) {
  const TRgbaImage seeThrough = encodetest::UniformImage(4, 4, 1, 2, 3, 128);
  EXPECT_EQ(AlphaName(EncodeTexture(TTextureDictionary{}, seeThrough, {.Format = TTextureFormat::Dxt3, .Name = "fence"})),
            "fencem");
  const std::string longest(31, 'w');
  EXPECT_EQ(AlphaName(EncodeTexture(TTextureDictionary{}, seeThrough, {.Format = TTextureFormat::Rgba8888, .Name = longest})),
            std::string(30, 'w') + "m");
  EXPECT_EQ(AlphaName(EncodeTexture(TTextureDictionary{}, seeThrough, {.Format = TTextureFormat::Rgb888, .Name = "x"})), "");
}

}  // namespace
}  // namespace quorbel
