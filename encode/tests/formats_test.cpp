// Format names, what auto chooses, and the alpha flag: set where the stored pixels keep
// some transparency, so that the game draws DXT1's transparent black as transparent.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <utility>

#include "encode/encode_errors.h"
#include "encode/encode_options.h"
#include "encode/texture_encoder.h"
#include "encode/texture_format.h"
#include "image_files.h"

namespace quorbel {
namespace {

using encodetest::UniformImage;

// The table holds lower-case names, so the first pass checks the spelling that is printed and the
// loop then repeats the parse in capitals. Names made of digits alone, such as 8888, come out of
// the loop unchanged and are simply parsed twice.
TEST(TextureFormats, EveryNameReadsBackInAnyCase) {
  const std::pair<const char*, TTextureFormat> names[] = {
      {"auto", TTextureFormat::Auto},         {"dxt1", TTextureFormat::Dxt1},     {"dxt3", TTextureFormat::Dxt3},
      {"dxt5", TTextureFormat::Dxt5},         {"8888", TTextureFormat::Rgba8888}, {"888", TTextureFormat::Rgb888},
      {"565", TTextureFormat::Rgb565},        {"1555", TTextureFormat::Argb1555}, {"4444", TTextureFormat::Argb4444},
      {"555", TTextureFormat::Rgb555},        {"lum8", TTextureFormat::Lum8},     {"a8", TTextureFormat::A8},
      {"a8l8", TTextureFormat::A8L8},
  };
  for (const auto& [name, format] : names) {
    EXPECT_EQ(TextureFormatName(format), name);
    EXPECT_EQ(ParseTextureFormat(name), format) << name;
    std::string upper = name;
    // toupper is undefined for negative values, which a plain char can hold, hence the step
    // through unsigned char.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(ParseTextureFormat(upper), format) << upper;
  }
}

// "8888 " differs from a valid name by its trailing space alone, so a parser that trimmed its
// input would fail here. The message must quote the text as given and list the names in the order
// auto, dxt1, dxt3, dxt5.
TEST(TextureFormats, AnUnknownNameIsRefusedWithTheNamesThereAre) {
  for (const char* text : {"dxt2", "", "8888 ", "rgba"})
    EXPECT_THAT([&] { ParseTextureFormat(text); },
                testing::ThrowsMessage<EEncodeRefused>(testing::AllOf(
                    testing::HasSubstr("\"" + std::string(text) + "\""), testing::HasSubstr("auto, dxt1, dxt3, dxt5"))));
}

TEST(EncodeChoices, MipmapsAndQualityReadInAnyCaseAndRefuseOtherWords) {
  EXPECT_EQ(ParseMipmaps("full"), TMipmaps::Full);
  EXPECT_EQ(ParseMipmaps("NONE"), TMipmaps::None);
  EXPECT_EQ(ParseQuality("fast"), TQuality::Fast);
  EXPECT_EQ(ParseQuality("Best"), TQuality::Best);
  EXPECT_THAT([] { ParseMipmaps("half"); },
              testing::ThrowsMessage<EEncodeRefused>(testing::HasSubstr("\"half\"; the choices are full and none")));
  EXPECT_THAT([] { ParseQuality("fastest"); },
              testing::ThrowsMessage<EEncodeRefused>(testing::HasSubstr("\"fastest\"; the choices are fast and best")));
}

struct TAutoCase {
  const char* Label;
  std::vector<std::uint8_t> Alphas;  // of a 4 x 4 image, repeated
  TTextureFormat Expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a failure would show the bytes of the struct instead of its label.
void PrintTo(const TAutoCase& c, std::ostream* os) { *os << c.Label; }

class AutoFormatChoice : public testing::TestWithParam<TAutoCase> {};

// The choice is checked twice: on AutoFormat directly, and on the record that EncodeTexture makes
// when no format is given, so the default has to act as auto.
TEST_P(AutoFormatChoice, IsDxt1ForAlphasOf0And255AloneAndDxt3Otherwise) {
  TRgbaImage image = UniformImage(4, 4, 90, 120, 30, 255);
  const std::vector<std::uint8_t>& alphas = GetParam().Alphas;
  // Alpha is byte 3 of a pixel. The list repeats over the 16 pixels: {255, 255, 255, 128} puts 128
  // in the last column of each row. An empty list would divide by zero.
  for (std::size_t i = 0; i < 16; ++i) image.Rgba[4 * i + 3] = alphas[i % alphas.size()];
  EXPECT_EQ(AutoFormat(image), GetParam().Expected);
  const TTextureRecord record = EncodeTexture(TTextureDictionary{}, image, {});
  // Only Dxt1 and Dxt3 are expected in the cases below; a case with another format would wrongly
  // be held to 3 here.
  EXPECT_EQ(record.Fields.Compression, GetParam().Expected == TTextureFormat::Dxt1 ? 1 : 3);
}

// The label becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AutoFormatChoice,
                         testing::Values(TAutoCase{"opaque", {255}, TTextureFormat::Dxt1},
                                         TAutoCase{"cut_out", {255, 0, 0, 255}, TTextureFormat::Dxt1},
                                         TAutoCase{"all_transparent", {0}, TTextureFormat::Dxt1},
                                         TAutoCase{"one_half_alpha", {255, 255, 255, 128}, TTextureFormat::Dxt3},
                                         TAutoCase{"nearly_opaque", {254, 255}, TTextureFormat::Dxt3},
                                         TAutoCase{"nearly_transparent", {1, 0}, TTextureFormat::Dxt3}),
                         [](const testing::TestParamInfo<TAutoCase>& info) { return info.param.Label; });

// DXT's blocks cannot tile these sides: auto keeps the pixels whole in 8888 instead of
// refusing the image, alpha and all, with the full chain down to 1 x 1.
TEST(AutoFormatChoice, IsRgba8888ForSidesThatAreNoMultipleOf4) {
  // Levels counts the chain down to 1 x 1: 6 x 4, 3 x 2, 1 x 1 gives 3. The 4 x 2 case shows that
  // one unsuitable side is enough to rule out DXT.
  const struct {
    std::uint32_t Width, Height;
    std::uint8_t Alpha;
    std::uint8_t Levels;
  } cases[] = {{1, 1, 255, 1}, {2, 2, 128, 2}, {3, 1, 0, 2}, {6, 4, 255, 3}, {4, 2, 200, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height));
    const TRgbaImage image = UniformImage(c.Width, c.Height, 90, 120, 30, c.Alpha);
    EXPECT_EQ(AutoFormat(image), TTextureFormat::Rgba8888);
    const TTextureRecord record = EncodeTexture(TTextureDictionary{}, image, {});
    EXPECT_EQ(record.Fields.Compression, 0);
    // The mask leaves out the mipmap bit, 0x8000, which the cases with more than one level also
    // carry.
    EXPECT_EQ(record.Fields.RasterFormat & 0x0F00u, 0x0500u);
    EXPECT_EQ(record.Fields.LevelCount, c.Levels);
    EXPECT_EQ(record.Fields.AlphaOrFormat, c.Alpha == 255 ? 0u : 1u);
    // An ASSERT, because the lines after it index into the level. For 6 x 4 the size is 96 bytes.
    ASSERT_EQ(record.Levels.at(0).size(), std::size_t{c.Width} * c.Height * 4);
    EXPECT_EQ(record.Levels[0][0], 30);  // blue first, as the game stores 8888
    EXPECT_EQ(record.Levels[0][3], c.Alpha);
  }
}

struct TAlphaFlagCase {
  TTextureFormat Format;
  std::uint8_t Alpha;  // of one pixel; the others are opaque
  bool Flag;
};

// Alpha is cast to int because a stream would print a std::uint8_t as a character.
void PrintTo(const TAlphaFlagCase& c, std::ostream* os) { *os << TextureFormatName(c.Format) << ", alpha " << int(c.Alpha); }

class AlphaFlag : public testing::TestWithParam<TAlphaFlagCase> {};

TEST_P(AlphaFlag, IsSetWhereTheStoredPixelsKeepTransparency) {
  const TAlphaFlagCase& c = GetParam();
  TRgbaImage image = UniformImage(8, 4, 200, 100, 50, 255);
  // Column 5 lies in the second of the image's two 4 x 4 blocks, so looking at the first block
  // alone would miss it.
  image.Pixel(5, 2)[3] = c.Alpha;
  const TTextureRecord record = EncodeTexture(TTextureDictionary{}, image, {.Format = c.Format});
  EXPECT_EQ(record.Fields.AlphaOrFormat, c.Flag ? 1u : 0u) << TextureFormatName(c.Format) << " alpha " << int(c.Alpha);
}

// The pairs sit on either side of each format's rounding. With 4 bits of alpha, 247 * 15 / 255 =
// 14.53 rounds to 15, which is opaque, while 246 gives 14.47 and so 14. With 1 bit, 128 still
// counts as opaque and DXT1's 127 does not. Formats that store no alpha leave the flag clear even
// for alpha 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlphaFlag,
    testing::Values(TAlphaFlagCase{TTextureFormat::Dxt1, 255, false}, TAlphaFlagCase{TTextureFormat::Dxt1, 128, false},
                    TAlphaFlagCase{TTextureFormat::Dxt1, 127, true}, TAlphaFlagCase{TTextureFormat::Argb1555, 128, false},
                    TAlphaFlagCase{TTextureFormat::Argb1555, 0, true}, TAlphaFlagCase{TTextureFormat::Argb4444, 247, false},
                    TAlphaFlagCase{TTextureFormat::Argb4444, 246, true}, TAlphaFlagCase{TTextureFormat::Dxt3, 247, false},
                    TAlphaFlagCase{TTextureFormat::Dxt3, 200, true}, TAlphaFlagCase{TTextureFormat::Dxt5, 254, true},
                    TAlphaFlagCase{TTextureFormat::Rgba8888, 255, false}, TAlphaFlagCase{TTextureFormat::Rgba8888, 254, true},
                    TAlphaFlagCase{TTextureFormat::Rgb888, 0, false}, TAlphaFlagCase{TTextureFormat::Rgb565, 0, false},
                    TAlphaFlagCase{TTextureFormat::Rgb555, 0, false}));

// A plain test may share the fixture's name here: the parameterised ones are registered under the
// prefix Cases/, so the two suites stay apart.
TEST(AlphaFlag, LetsTheGameReadDxt1sTransparentPixelsAsTransparentBlack) {
  TRgbaImage image = UniformImage(8, 8, 200, 100, 50, 255);
  image.Pixel(2, 3)[3] = 0;
  const TTextureRecord record = EncodeTexture(TTextureDictionary{}, image, {.Format = TTextureFormat::Dxt1});
  EXPECT_EQ(record.Fields.RasterFormat & 0x0F00u, 0x0100u);  // 1555, as the game's DXT1 with alpha
  const TPixelGrid level = encodetest::DecodeRecordLevel(record, 0);
  // The whole pixel is compared, so its colour must be black as well as its alpha 0, although the
  // source pixel was 200, 100, 50.
  EXPECT_EQ(level.At(2, 3), 0u);
  // This neighbour shares the block with the transparent pixel and must stay opaque; the shift
  // leaves the alpha byte alone.
  EXPECT_EQ(level.At(3, 3) >> 24, 255u);
}

}  // namespace
}  // namespace quorbel
