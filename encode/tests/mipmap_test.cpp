// Mipmap chains: the sizes the game takes, the mipmap bit and filter mode, and the filter
// itself on cases small enough to check by hand.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

#include "encode/mipmap_chain.h"
#include "encode/texture_encoder.h"
#include "image_files.h"

namespace quorbel {
namespace {

using encodetest::UniformImage;

struct TChainCase {
  std::uint32_t Width;
  std::uint32_t Height;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> Levels;
};

// The suite below gives no name generator, so its tests are numbered; this text is what tells the
// sizes apart in a report.
void PrintTo(const TChainCase& c, std::ostream* os) { *os << c.Width << " x " << c.Height; }

class MipmapChain : public testing::TestWithParam<TChainCase> {};

// Rgb565 takes 2 bytes a pixel and has no blocks, so the expected byte count of a level follows
// from its sides alone, down to 2 bytes for 1 x 1.
TEST_P(MipmapChain, RunsDownToOneByOneInTheGamesSizes) {
  const TChainCase& c = GetParam();
  const TTextureRecord record =
      EncodeTexture(TTextureDictionary{}, UniformImage(c.Width, c.Height, 10, 20, 30, 255), {.Format = TTextureFormat::Rgb565});
  // An ASSERT, because the loop indexes the record's levels by the expected count.
  ASSERT_EQ(record.Levels.size(), c.Levels.size());
  EXPECT_EQ(record.Fields.LevelCount, c.Levels.size());
  EXPECT_EQ(record.Fields.RasterFormat & 0x8000u, 0x8000u);
  // Differs from the 0x1102 of a single level in the low byte alone, which holds the filter mode.
  EXPECT_EQ(record.Fields.FilterAndAddressing, 0x1106u);
  for (std::size_t i = 0; i < c.Levels.size(); ++i) {
    const TPixelGrid level = encodetest::DecodeRecordLevel(record, i);  // as raster/ sizes it
    EXPECT_EQ(level.Width(), c.Levels[i].first) << "level " << i;
    EXPECT_EQ(level.Height(), c.Levels[i].second) << "level " << i;
    EXPECT_EQ(record.Levels[i].size(), 2u * c.Levels[i].first * c.Levels[i].second) << "level " << i;
  }
}

// Sides halve rounding down, and one that has reached 1 stays there while the other goes on: 12 x
// 6 passes through 3 x 1 because 3 / 2 is 1.
INSTANTIATE_TEST_SUITE_P(Sizes, MipmapChain,
                         testing::Values(TChainCase{16, 4, {{16, 4}, {8, 2}, {4, 1}, {2, 1}, {1, 1}}},
                                         TChainCase{2, 8, {{2, 8}, {1, 4}, {1, 2}, {1, 1}}},
                                         TChainCase{4, 4, {{4, 4}, {2, 2}, {1, 1}}},
                                         TChainCase{12, 6, {{12, 6}, {6, 3}, {3, 1}, {1, 1}}}));

TEST(MipmapChain, NoneAndASinglePixelGiveOneLevelWithoutTheMipmapBit) {
  const TTextureRecord none = EncodeTexture(TTextureDictionary{}, UniformImage(8, 8, 1, 2, 3, 255),
                                            {.Format = TTextureFormat::Rgba8888, .Mipmaps = TMipmaps::None});
  const TTextureRecord pixel =
      EncodeTexture(TTextureDictionary{}, UniformImage(1, 1, 1, 2, 3, 255), {.Format = TTextureFormat::Rgba8888});
  for (const TTextureRecord* record : {&none, &pixel}) {
    EXPECT_EQ(record->Levels.size(), 1u);
    EXPECT_EQ(record->Fields.LevelCount, 1u);
    // Compared without a mask, so a mipmap bit left set would fail here as well as a wrong pixel
    // format.
    EXPECT_EQ(record->Fields.RasterFormat, 0x0500u);
    EXPECT_EQ(record->Fields.FilterAndAddressing, 0x1102u);
  }
}

// Pixels are given row by row from the top, and there must be no more of them than width * height,
// since the copy does not check.
TRgbaImage Pixels(std::uint32_t width, std::uint32_t height, std::vector<std::array<std::uint8_t, 4>> pixels) {
  TRgbaImage image(width, height);
  for (std::size_t i = 0; i < pixels.size(); ++i) std::copy_n(pixels[i].data(), 4, &image.Rgba[4 * i]);
  return image;
}

// A braced list cannot stand in EXPECT_EQ directly, as the preprocessor would split the macro's
// arguments at its commas.
std::vector<std::uint8_t> Rgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) { return {r, g, b, a}; }

TEST(MipmapFilter, AveragesLinearLightWeightedByAlpha) {
  // Opaque red and blue, green at alpha 51, transparent black. Alpha: 561 / 4 = 140.25.
  // Red and blue: linear 1 * 255 / 561 = 0.4545, which sRGB encodes as 179.67; green:
  // 51 / 561 = 0.0909, encoded 85.03. A plain mean of the codes would give 64, 64, 64;
  // linear light without the weights 137, 137, 137.
  const TRgbaImage image = Pixels(2, 2, {{255, 0, 0, 255}, {0, 0, 255, 255}, {0, 255, 0, 51}, {0, 0, 0, 0}});
  const TRgbaImage half = DownsampleImage(image);
  ASSERT_EQ(half.Width, 1u);
  ASSERT_EQ(half.Height, 1u);
  // The values round to the nearest code: 179.67 gives 180, 85.03 gives 85 and 140.25 gives 140.
  EXPECT_EQ(half.Rgba, Rgba(180, 85, 180, 140));
}

TEST(MipmapFilter, KeepsTheColourOfABoxWithoutAlpha) {
  // Every weight is 0: the plain mean of the linear light, 1 / 4, encoded 136.96.
  const TRgbaImage image = Pixels(2, 2, {{255, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
  // With the weights adding up to 0, a weighted mean would divide by zero, so the filter needs
  // this separate case.
  EXPECT_EQ(DownsampleImage(image).Rgba, Rgba(137, 0, 0, 0));
}

TEST(MipmapFilter, TakesAllThreeColumnsWhereAnOddSideRoundsDown) {
  // 3 x 1 becomes 1 x 1: the mean of 0, 0 and 1 in linear light, 1 / 3, encoded 156.19.
  const TRgbaImage image = Pixels(3, 1, {{0, 255, 0, 255}, {0, 255, 0, 255}, {255, 255, 0, 255}});
  // Two of the three columns would not do: the first two alone would give red 0, the last two more
  // than 156.
  EXPECT_EQ(DownsampleImage(image).Rgba, Rgba(156, 255, 0, 255));
}

TEST(MipmapFilter, LeavesEveryUniformColourAsItIs) {
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and never end the loop.
  // As alpha is v too, v = 0 also covers the box without alpha.
  for (int v = 0; v < 256; ++v) {
    const auto value = static_cast<std::uint8_t>(v);
    const TRgbaImage image = UniformImage(2, 2, value, static_cast<std::uint8_t>(255 - v), value, value);
    EXPECT_EQ(DownsampleImage(image).Rgba, Rgba(value, static_cast<std::uint8_t>(255 - v), value, value)) << v;
  }
}

TEST(MipmapFilter, HalvesEachSideDownToOne) {
  const TRgbaImage wide = DownsampleImage(UniformImage(8, 1, 0, 0, 0, 255));
  EXPECT_EQ(std::pair(wide.Width, wide.Height), std::pair(4u, 1u));
  const TRgbaImage high = DownsampleImage(UniformImage(1, 5, 0, 0, 0, 255));
  EXPECT_EQ(std::pair(high.Width, high.Height), std::pair(1u, 2u));
  // 4096 is 2 to the 12th: twelve halvings and the full size make 13 levels. Below, 5 x 3, 2 x 1
  // and 1 x 1 make 3.
  EXPECT_EQ(FullChainLevels(4096, 4096), 13u);
  EXPECT_EQ(FullChainLevels(1, 1), 1u);
  EXPECT_EQ(FullChainLevels(5, 3), 3u);
}

}  // namespace
}  // namespace quorbel
