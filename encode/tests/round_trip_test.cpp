// Every format encoded and read back by raster/ as the game reads it: the record's fields,
// every level's size, and its pixels: libsquish's own blocks for DXT, the image itself for
// 8888, and each component at the nearest value the format holds for the others.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <squish.h>

#include "encode/block_compression.h"
#include "encode/mipmap_chain.h"
#include "encode/texture_encoder.h"
#include "image_files.h"
#include "model/texture_names.h"
#include "raster/component_scale.h"

namespace quorbel {
namespace {

// One row of the tables below: what to encode, and the fields the record must then have. The same
// rows feed the field test and the pixel tests.
struct TFormatCase {
  TTextureFormat Format;
  std::uint32_t RasterFormat;  // the raster format word without the mipmap bit
  std::uint8_t Compression;
  std::uint8_t Depth;
  std::uint32_t AlphaStep;  // of the test picture; 0 keeps it opaque
  // Defaulted so that only the DXT rows for the fast fit have to name it.
  TQuality Quality = TQuality::Best;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter in
// failures, so it must stay in the namespace of TFormatCase.
void PrintTo(const TFormatCase& c, std::ostream* os) {
  *os << TextureFormatName(c.Format) << (c.Quality == TQuality::Fast ? " fast" : "");
}

// Names must be unique within a suite and hold only letters, digits and underscores. The suffix
// keeps the two rows of one DXT format apart.
std::string CaseName(const testing::TestParamInfo<TFormatCase>& info) {
  return "f" + TextureFormatName(info.param.Format) + (info.param.Quality == TQuality::Fast ? "_fast" : "");
}

// The levels the record should hold, made by the filter that mipmap_test checks.
std::vector<TRgbaImage> ExpectedChain(const TRgbaImage& image) {
  // Starts with the image itself, so an index into the chain is also the level number in the
  // record. The loop goes on until both sides are 1, not just the shorter one.
  std::vector<TRgbaImage> chain{image};
  while (chain.back().Width > 1 || chain.back().Height > 1) chain.push_back(DownsampleImage(chain.back()));
  return chain;
}

// A DXT1 picture may hold alpha 0 and 255 alone; its transparent pixels decode as black.
TRgbaImage PictureFor(const TFormatCase& c) {
  TRgbaImage image = encodetest::TestPicture(12, 8, c.AlphaStep);
  // Clears a diagonal from (2, 0) to (9, 7), inside the 12 pixels of width. The DXT1 rows have an
  // alpha step of 0, so these are the picture's only transparent pixels.
  if (c.Format == TTextureFormat::Dxt1)
    for (std::uint32_t y = 0; y < 8; ++y) image.Pixel(y + 2, y)[3] = 0;
  return image;
}

// Encodes the picture anew before each test and builds the expected chain beside it: Chain[i] is
// the image that Record.Levels[i] was made from.
class RoundTrip : public testing::TestWithParam<TFormatCase> {
protected:
  void SetUp() override {
    Image = PictureFor(GetParam());
    Chain = ExpectedChain(Image);
    Record = EncodeTexture(TTextureDictionary{}, Image, {.Format = GetParam().Format, .Quality = GetParam().Quality});
  }

  TRgbaImage Image;
  std::vector<TRgbaImage> Chain;
  TTextureRecord Record;
};

// These add nothing to the fixture. They are separate suites so that each pixel test runs only on
// the table it understands, while the field test runs on both.
class PackedRoundTrip : public RoundTrip {};
class DxtRoundTrip : public RoundTrip {};

TEST_P(RoundTrip, StoresTheFieldsOfTheFormat) {
  const TFormatCase& c = GetParam();
  const TTextureFields& fields = Record.Fields;
  EXPECT_EQ(fields.Platform, 8u);
  EXPECT_EQ(fields.FilterAndAddressing, 0x1106u);
  // 0x8000 is the mipmap bit, set because a full chain is encoded: 565 gives 0x0200 | 0x8000 =
  // 0x8200.
  EXPECT_EQ(fields.RasterFormat, c.RasterFormat | 0x8000u);
  EXPECT_EQ(fields.Compression, c.Compression);
  EXPECT_EQ(fields.Depth, c.Depth);
  EXPECT_EQ(fields.RasterType, 4u);
  EXPECT_EQ(fields.Width, 12u);
  EXPECT_EQ(fields.Height, 8u);
  EXPECT_EQ(fields.LevelCount, 4u);  // 12 x 8, 6 x 4, 3 x 2, 1 x 1
  // DXT1 is named separately because its transparency comes from the cleared diagonal and not from
  // the alpha step.
  EXPECT_EQ(fields.AlphaOrFormat, c.AlphaStep != 0 || c.Format == TTextureFormat::Dxt1 ? 1u : 0u);
  EXPECT_EQ(TextureName(Record), "picture");
}

TEST_P(PackedRoundTrip, DecodesToTheImageOrItsNearestStoredValues) {
  const TTextureFormat format = GetParam().Format;
  // The greatest value each component can store, in the byte order of a pixel so that i % 4
  // selects it: five bits give 31, six give 63. An alpha of 0 means that none is stored.
  const auto [redMax, greenMax, blueMax, alphaMax] = [&]() -> std::array<std::uint32_t, 4> {
    switch (format) {
      case TTextureFormat::Rgb565: return {31, 63, 31, 0};
      case TTextureFormat::Rgb555: return {31, 31, 31, 0};
      case TTextureFormat::Argb1555: return {31, 31, 31, 1};
      case TTextureFormat::Argb4444: return {15, 15, 15, 15};
      case TTextureFormat::Rgb888: return {255, 255, 255, 0};
      default: return {255, 255, 255, 255};
    }
  }();
  const std::uint32_t maxima[4] = {redMax, greenMax, blueMax, alphaMax};
  for (std::size_t level = 0; level < Chain.size(); ++level) {
    const std::vector<std::uint8_t> decoded = encodetest::GridRgba(encodetest::DecodeRecordLevel(Record, level));
    ASSERT_EQ(decoded.size(), Chain[level].Rgba.size());
    for (std::size_t i = 0; i < decoded.size(); ++i) {
      const std::uint32_t max = maxima[i % 4];
      const int wanted = Chain[level].Rgba[i];
      if (max == 0) {  // no alpha stored: the game reads it as opaque
        EXPECT_EQ(decoded[i], 255) << "level " << level << " byte " << i;
        continue;
      }
      // 256 is more than any difference of two bytes, so the first candidate always replaces it.
      // Distances are compared, not values, because two can be equally near: with a maximum of 31,
      // a wanted 4 lies 4 away from both 0 and 8.
      int nearest = 256;
      for (std::uint32_t v = 0; v <= max; ++v) nearest = std::min(nearest, std::abs(ScaleTo8(v, max) - wanted));
      EXPECT_EQ(std::abs(decoded[i] - wanted), nearest) << "level " << level << " byte " << i << " wanted " << wanted;
    }
  }
}

TEST_P(DxtRoundTrip, HoldsLibsquishsOwnBlocksInTheOrderTheGameReads) {
  const TFormatCase& c = GetParam();
  const int flags = SquishFlags(c.Format, c.Quality);
  // The expected blocks below are made with these same flags, so a wrong fit would show up on both
  // sides and go unnoticed; this check pins the fit for each quality.
  EXPECT_EQ(flags & (squish::kColourRangeFit | squish::kColourIterativeClusterFit),
            c.Quality == TQuality::Fast ? squish::kColourRangeFit : squish::kColourIterativeClusterFit);
  ASSERT_EQ(Record.Levels.size(), Chain.size());
  for (std::size_t level = 0; level < Chain.size(); ++level) {
    const TRgbaImage& image = Chain[level];
    const int width = static_cast<int>(image.Width), height = static_cast<int>(image.Height);
    // The size is in whole blocks, so the 3 x 2 and 1 x 1 levels still take one each. For DXT1 the
    // four levels are 48, 16, 8 and 8 bytes.
    TBytes blocks(static_cast<std::size_t>(squish::GetStorageRequirements(width, height, flags)));
    squish::CompressImage(image.Rgba.data(), width, height, blocks.data(), flags);
    EXPECT_EQ(Record.Levels[level], blocks) << "level " << level;

    // libsquish widens by bit replication and truncates its interpolants; the game's
    // decode in raster/ rounds exactly (component_scale.h), which differs by one at most.
    std::vector<std::uint8_t> squishPixels(image.Rgba.size());
    squish::DecompressImage(squishPixels.data(), width, height, blocks.data(), flags);
    const std::vector<std::uint8_t> decoded = encodetest::GridRgba(encodetest::DecodeRecordLevel(Record, level));
    ASSERT_EQ(decoded.size(), squishPixels.size());
    for (std::size_t i = 0; i < decoded.size(); ++i) {
      // DXT1 alpha is 0 or 255, and DXT3's four bits widen to exact multiples of 17, so both
      // decoders must agree. DXT5 interpolates its alpha and gets the same tolerance as the
      // colours.
      const bool exactAlpha = i % 4 == 3 && c.Format != TTextureFormat::Dxt5;
      EXPECT_LE(std::abs(decoded[i] - squishPixels[i]), exactAlpha ? 0 : 1)
          << "level " << level << " byte " << i << ": raster/ " << int(decoded[i]) << ", libsquish "
          << int(squishPixels[i]);
    }
  }
}

// DXT3 and DXT5 share the raster format 0x0300, so the compression byte is what tells them apart.
const TFormatCase DxtCases[] = {
    {TTextureFormat::Dxt1, 0x0100, 1, 16, 0},    {TTextureFormat::Dxt1, 0x0100, 1, 16, 0, TQuality::Fast},
    {TTextureFormat::Dxt3, 0x0300, 3, 16, 3},    {TTextureFormat::Dxt3, 0x0300, 3, 16, 3, TQuality::Fast},
    {TTextureFormat::Dxt5, 0x0300, 5, 16, 3},    {TTextureFormat::Dxt5, 0x0300, 5, 16, 3, TQuality::Fast},
};
// The formats without alpha have a step of 0, which keeps their picture opaque and their expected
// alpha flag 0.
const TFormatCase PackedCases[] = {
    {TTextureFormat::Rgba8888, 0x0500, 0, 32, 2}, {TTextureFormat::Rgb888, 0x0600, 0, 32, 0},
    {TTextureFormat::Rgb565, 0x0200, 0, 16, 0},   {TTextureFormat::Argb1555, 0x0100, 0, 16, 3},
    {TTextureFormat::Argb4444, 0x0300, 0, 16, 3}, {TTextureFormat::Rgb555, 0x0A00, 0, 16, 0},
};
// RoundTrip is instantiated from both tables, so the two prefixes have to differ.
INSTANTIATE_TEST_SUITE_P(Dxt, RoundTrip, testing::ValuesIn(DxtCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Packed, RoundTrip, testing::ValuesIn(PackedCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Formats, DxtRoundTrip, testing::ValuesIn(DxtCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Formats, PackedRoundTrip, testing::ValuesIn(PackedCases), CaseName);

TEST(PlainRoundTrip, An8888TextureIsTheImageItself) {
  const TRgbaImage image = encodetest::TestPicture(7, 5, 5);
  // 7 x 5 is no multiple of 4 either way, which an uncompressed format must accept without
  // padding.
  const TTextureRecord record =
      EncodeTexture(TTextureDictionary{}, image, {.Format = TTextureFormat::Rgba8888, .Mipmaps = TMipmaps::None});
  EXPECT_EQ(encodetest::GridRgba(encodetest::DecodeRecordLevel(record, 0)), image.Rgba);
}

TEST(PlainRoundTrip, An888TextureKeepsTheColoursAndIsOpaque) {
  const TRgbaImage image = encodetest::TestPicture(7, 5, 5);
  const TTextureRecord record =
      EncodeTexture(TTextureDictionary{}, image, {.Format = TTextureFormat::Rgb888, .Mipmaps = TMipmaps::None});
  std::vector<std::uint8_t> expected = image.Rgba;
  // The picture has varying alpha, yet 888 was asked for: the alpha is dropped and reads back as
  // 255, with the colours untouched.
  for (std::size_t i = 3; i < expected.size(); i += 4) expected[i] = 255;
  EXPECT_EQ(encodetest::GridRgba(encodetest::DecodeRecordLevel(record, 0)), expected);
}

}  // namespace
}  // namespace quorbel
