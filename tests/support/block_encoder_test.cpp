/*
 * Checks the block encoder by round trips: an image is encoded, Decode runs the bytes through the
 * program's own decoder, and FromPixel turns the pixels back into TRgba for comparison. Images
 * whose colours lie in the decoder's palette must come back exactly, a smooth one within an error
 * bound. Other tests look at the encoded bytes directly, since a mistake shared by encoder and
 * decoder would cancel out in a round trip. One feeds hand-made blocks to the decoder alone, to
 * pin down the palette the encoder relies on.
 */
#include "tests/support/block_encoder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "dictionary/block_decoder.h"

namespace quorbel::fixtures {
namespace {

// The position check catches blocks left unread, which matching pixels alone would not reveal. It
// does not stop the test, so the grid is still compared.
TPixelGrid Decode(const TBytes& blocks, std::uint32_t width, std::uint32_t height, bool withAlpha) {
  TMemoryStream stream(blocks);
  TPixelGrid grid;
  DecodeBlocks(stream, static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), withAlpha, grid);
  EXPECT_EQ(stream.Position(), static_cast<std::int64_t>(blocks.size())) << "every block is read";
  return grid;
}

// A pixel holds alpha in its top byte, then red, green and blue: 0x88F80000 is red 248 with alpha
// 136.
TRgba FromPixel(TPixel p) {
  return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p),
          static_cast<std::uint8_t>(p >> 24)};
}

// Colours the decoder's palette reaches exactly: the ends 0xFFFF and 0x0000 and their thirds.
constexpr TRgba White{248, 252, 248}, Black{0, 0, 0}, LightGrey{165, 168, 165}, DarkGrey{82, 84, 82};

struct TExactCase {
  const char* Name;
  std::uint32_t Width, Height;
  bool WithAlpha;
  TRgba (*PixelAt)(std::uint32_t x, std::uint32_t y);
};

// Asymmetric patterns, so a swapped row, column or channel cannot decode back unnoticed.
const TExactCase ExactCases[] = {
    {"two colours", 4, 4, false, [](std::uint32_t x, std::uint32_t y) { return x > y ? White : Black; }},
    {"four colours", 4, 4, false,
     [](std::uint32_t x, std::uint32_t y) {
       const TRgba ramp[4] = {Black, DarkGrey, LightGrey, White};
       return ramp[(x + 2 * y) % 4];
     }},
    {"alpha of every 4-bit value", 4, 4, true,
     [](std::uint32_t x, std::uint32_t y) {
       // Alpha runs from 0 to 17 * 15 = 255 in steps of 17, the values that 4 bits store without
       // rounding.
       TRgba p = y == 0 ? White : Black;
       p.Alpha = static_cast<std::uint8_t>(17 * (4 * y + x));
       return p;
     }},
    {"pure red and blue per block", 8, 4, true,
     [](std::uint32_t x, std::uint32_t y) {
       // 136 is 17 * 8, so it is stored exactly. Row 3 is fully transparent and must still keep
       // its red.
       return x < 4 ? TRgba{248, 0, 0, static_cast<std::uint8_t>(y == 3 ? 0 : 255)} : TRgba{0, 0, 248, 136};
     }},
};

TEST(BlockEncoder, ImagesInThePaletteDecodeExactly) {
  for (const TExactCase& c : ExactCases) {
    SCOPED_TRACE(c.Name);
    TRgbaImage image(c.Width, c.Height);
    for (std::uint32_t y = 0; y < c.Height; ++y)
      for (std::uint32_t x = 0; x < c.Width; ++x) image.At(x, y) = c.PixelAt(x, y);
    const TBytes blocks = EncodeBlocks(image, c.WithAlpha);
    ASSERT_EQ(blocks.size(), c.Width * c.Height / 16 * (c.WithAlpha ? 16u : 8u));
    const TPixelGrid grid = Decode(blocks, c.Width, c.Height, c.WithAlpha);
    for (std::uint32_t y = 0; y < c.Height; ++y)
      for (std::uint32_t x = 0; x < c.Width; ++x)
        ASSERT_EQ(FromPixel(grid.At(x, y)), image.At(x, y)) << "pixel " << x << "," << y;
  }
}

// The encoder aims at the decoder's palette: plain shift widening and truncating thirds.
// Every pair of 6-bit (and so every pair of 5-bit) component values, in one level whose
// block columns decode codes 0, 1, 2, 3.
TEST(BlockEncoder, DecoderPaletteIsTheOneAimedAt) {
  TBytes blocks;
  for (int a = 0; a < 64; ++a) {
    for (int b = 0; b < 64; ++b) {
      // Green takes all 6 bits of v, red and blue the low 5: v = 37 gives green 37 and red 5.
      auto colour = [](int v) { return static_cast<std::uint16_t>((v & 31) << 11 | v << 5 | (v & 31)); };
      const std::uint16_t c0 = colour(a), c1 = colour(b);
      // 0xE4 is 11 10 01 00 in binary and the leftmost pixel takes the lowest two bits, so each
      // row reads codes 0, 1, 2, 3. Pairs with c0 <= c1 are included, where a three-colour mode
      // would give different colours.
      blocks.insert(blocks.end(), {static_cast<std::uint8_t>(c0), static_cast<std::uint8_t>(c0 >> 8),
                                   static_cast<std::uint8_t>(c1), static_cast<std::uint8_t>(c1 >> 8), 0xE4, 0xE4,
                                   0xE4, 0xE4});
    }
  }
  const TPixelGrid grid = Decode(blocks, 4 * 64, 4 * 64, false);
  for (int a = 0; a < 64; ++a) {
    for (int b = 0; b < 64; ++b) {
      // For a = 31 and b = 0 red is 248 and 0, and its thirds are 496 / 3 = 165 and 248 / 3 = 82,
      // cut rather than rounded.
      const int red0 = (a & 31) << 3, red1 = (b & 31) << 3, green0 = a << 2, green1 = b << 2;
      const TRgba expected[4] = {
          {std::uint8_t(red0), std::uint8_t(green0), std::uint8_t(red0)},
          {std::uint8_t(red1), std::uint8_t(green1), std::uint8_t(red1)},
          {std::uint8_t((2 * red0 + red1) / 3), std::uint8_t((2 * green0 + green1) / 3), std::uint8_t((2 * red0 + red1) / 3)},
          {std::uint8_t((red0 + 2 * red1) / 3), std::uint8_t((green0 + 2 * green1) / 3), std::uint8_t((red0 + 2 * red1) / 3)}};
      // The pair (a, b) is the block in column b of block row a; its bottom pixel row is the one
      // sampled.
      for (std::uint32_t code = 0; code < 4; ++code)
        ASSERT_EQ(FromPixel(grid.At(4 * b + code, 4 * a + 3)), expected[code]) << a << " " << b << " code " << code;
    }
  }
}

TEST(BlockEncoder, AlphaWordsHoldRowsAndColumnsInPlace) {
  TRgbaImage image(4, 4);
  for (std::uint32_t y = 0; y < 4; ++y)
    for (std::uint32_t x = 0; x < 4; ++x) image.At(x, y).Alpha = static_cast<std::uint8_t>(17 * (4 * y + x));
  const TBytes blocks = EncodeBlocks(image, true);
  // Word r holds row r; column i sits in bits 4i..4i+3.
  const TBytes expected = {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE};
  // Row 0 has alphas 0, 17, 34 and 51, stored as 0 to 3: the word 0x3210, low byte first.
  EXPECT_EQ(TBytes(blocks.begin(), blocks.begin() + 8), expected);
}

TEST(BlockEncoder, SingleColourBlockStoresItsRgb565) {
  const TRgbaImage image(4, 4, TRgba{0x80, 0x40, 0x20});
  const TBytes blocks = EncodeBlocks(image, false);
  // 0x80 / 8 = 16, 0x40 / 4 = 16 and 0x20 / 8 = 4 leave no remainder, so rounding plays no part.
  const std::uint16_t expected = 16 << 11 | 16 << 5 | 4;
  EXPECT_EQ(ToRgb565(image.At(0, 0)), expected);
  EXPECT_EQ(blocks[0] | blocks[1] << 8, expected);
}

TEST(BlockEncoder, SmoothImageDecodesClose) {
  TRgbaImage image(64, 48);
  for (std::uint32_t y = 0; y < image.Height; ++y)
    for (std::uint32_t x = 0; x < image.Width; ++x)
      image.At(x, y) = {static_cast<std::uint8_t>(4 * x), static_cast<std::uint8_t>(5 * y),
                        static_cast<std::uint8_t>(255 - 2 * x - y), static_cast<std::uint8_t>(x * y % 256)};
  for (bool withAlpha : {false, true}) {
    SCOPED_TRACE(withAlpha ? "with alpha" : "without alpha");
    const TPixelGrid grid = Decode(EncodeBlocks(image, withAlpha), image.Width, image.Height, withAlpha);
    int worst = 0;
    long total = 0;
    for (std::uint32_t y = 0; y < image.Height; ++y) {
      for (std::uint32_t x = 0; x < image.Width; ++x) {
        const TRgba got = FromPixel(grid.At(x, y));
        const TRgba want = image.At(x, y);
        for (int d : {got.Red - want.Red, got.Green - want.Green, got.Blue - want.Blue}) {
          worst = std::max(worst, std::abs(d));
          total += std::abs(d);
        }
        // No value is further than 8 from a multiple of 17, so rounding to 4 bits stays within
        // this bound.
        EXPECT_LE(std::abs(got.Alpha - (withAlpha ? want.Alpha : 255)), 8);
      }
    }
    EXPECT_LE(worst, 12);
    EXPECT_LE(total / (3.0 * image.Width * image.Height), 3.0);
  }
}

TEST(BlockEncoder, PartialBlocksRepeatTheLastRowAndColumn) {
  TRgbaImage image(6, 3);
  for (std::uint32_t y = 0; y < 3; ++y)
    for (std::uint32_t x = 0; x < 6; ++x) image.At(x, y) = (x == 5 || y == 2) ? White : Black;
  const TBytes blocks = EncodeBlocks(image, false);
  ASSERT_EQ(blocks.size(), 2u * 8u);
  // Decoding at the full 8 x 4 instead of 6 x 3 brings out the padding: columns 6 and 7 must equal
  // column 5, and row 3 must equal row 2.
  const TPixelGrid grid = Decode(blocks, 8, 4, false);
  for (std::uint32_t y = 0; y < 4; ++y)
    for (std::uint32_t x = 0; x < 8; ++x)
      EXPECT_EQ(FromPixel(grid.At(x, y)), image.At(std::min(x, 5u), std::min(y, 2u))) << x << "," << y;
}

TEST(BlockEncoder, HalvingAveragesAndStopsAtOnePixel) {
  TRgbaImage image(3, 1);
  image.At(0, 0) = {10, 20, 30, 40};
  image.At(1, 0) = {11, 21, 31, 255};
  image.At(2, 0) = {200, 200, 200, 200};
  // A width of 3 halves to 1, so the third pixel is covered by nothing and its 200s must not show.
  // Alpha gives (40 + 255) / 2 = 147.5, hence 148.
  const TRgbaImage half = HalveImage(image);
  ASSERT_EQ(half.Width, 1u);
  ASSERT_EQ(half.Height, 1u);
  EXPECT_EQ(half.At(0, 0), (TRgba{11, 21, 31, 148}));  // halves round up
}

TEST(BlockEncoder, MipmapChainsRunDownToOnePixel) {
  const TRgbaImage image(256, 128, TRgba{1, 2, 3});
  const std::vector<TRgbaImage> chain = MipmapChain(image);
  ASSERT_EQ(chain.size(), 9u);
  for (std::size_t k = 0; k < chain.size(); ++k) {
    EXPECT_EQ(chain[k].Width, 256u >> k);
    // The height reaches 1 at level 7, one before the width; at level 8 the shift gives 0, so it
    // is held at 1.
    EXPECT_EQ(chain[k].Height, std::max(1u, 128u >> k));
  }
  const std::vector<TBytes> levels = EncodeMipmapChain(image, false);
  ASSERT_EQ(levels.size(), 9u);
  EXPECT_EQ(levels[0].size(), 64u * 32u * 8u);
  // 4 x 2, 2 x 1 and 1 x 1 still take one whole block each.
  for (std::size_t k = 6; k < 9; ++k) EXPECT_EQ(levels[k].size(), 8u) << "level " << k;
  EXPECT_EQ(EncodeMipmapChain(image, true)[8].size(), 16u);
}

}  // namespace
}  // namespace quorbel::fixtures
