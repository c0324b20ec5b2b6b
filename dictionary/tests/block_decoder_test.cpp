// The block decoder: palette arithmetic, pixel placement, alpha, sizes that are not whole
// blocks, and data cut short by the end of the file.
#include <gtest/gtest.h>

#include <array>

#include "dictionary/block_decoder.h"
#include "dictionary/errors.h"
#include "tests/support/dictionary_writer.h"

namespace quorbel {
namespace {

using fixtures::TBytes;

TPixel Pixel(std::uint8_t blue, std::uint8_t green, std::uint8_t red, std::uint8_t alpha) {
  return TPixel{alpha} << 24 | TPixel{red} << 16 | TPixel{green} << 8 | blue;
}

TPixel Pixel(const TPaletteColour& colour, std::uint8_t alpha) {
  return Pixel(colour.Blue, colour.Green, colour.Red, alpha);
}

void AppendColourBlock(TBytes& bytes, std::uint16_t colour0, std::uint16_t colour1, std::array<std::uint8_t, 4> indices) {
  bytes.insert(bytes.end(), {static_cast<std::uint8_t>(colour0), static_cast<std::uint8_t>(colour0 >> 8),
                             static_cast<std::uint8_t>(colour1), static_cast<std::uint8_t>(colour1 >> 8)});
  bytes.insert(bytes.end(), indices.begin(), indices.end());
}

void AppendAlphaBlock(TBytes& bytes, std::array<std::uint16_t, 4> words) {
  for (std::uint16_t word : words) bytes.insert(bytes.end(), {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8)});
}

struct TPaletteCase {
  std::uint16_t Colour0;
  std::uint16_t Colour1;
  std::array<TPaletteColour, 4> Expected;  // blue, green, red
};

class Palette : public testing::TestWithParam<TPaletteCase> {};

TEST_P(Palette, HasFourColoursWhateverTheOrder) {
  const TPalette palette = MakePalette(GetParam().Colour0, GetParam().Colour1);
  for (int code = 0; code < 4; ++code) EXPECT_EQ(palette.Colours[code], GetParam().Expected[code]) << "code " << code;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Palette,
    testing::Values(TPaletteCase{0xFFFF, 0x0000, {{{248, 252, 248}, {0, 0, 0}, {165, 168, 165}, {82, 84, 82}}}},
                    TPaletteCase{0x0000, 0xFFFF, {{{0, 0, 0}, {248, 252, 248}, {82, 84, 82}, {165, 168, 165}}}},
                    // Red only against blue only: the channels must not be swapped.
                    TPaletteCase{0xF800, 0x001F, {{{0, 0, 248}, {248, 0, 0}, {82, 0, 165}, {165, 0, 82}}}},
                    // Green only, against itself: no three-colour mode for equal colours.
                    TPaletteCase{0x07E0, 0x07E0, {{{0, 252, 0}, {0, 252, 0}, {0, 252, 0}, {0, 252, 0}}}},
                    // Low bits: 5-bit 1 is 8, 6-bit 1 is 4; 2*8/3 drops its remainder.
                    TPaletteCase{0x0821, 0x0000, {{{8, 4, 8}, {0, 0, 0}, {5, 2, 5}, {2, 1, 2}}}}));

TEST(DecodeBlocks, OneBlockWithoutAlphaReadsEightBytes) {
  TBytes bytes;
  AppendColourBlock(bytes, 0xFFFF, 0x0000, {0xE4, 0x1B, 0x00, 0xFF});
  bytes.resize(bytes.size() + 8, 0x77);  // the next level's data is not touched
  TMemoryStream stream(bytes);
  TPixelGrid grid;
  DecodeBlocks(stream, 4, 4, false, grid);
  EXPECT_EQ(stream.Position(), 8);
  const TPixel p[4] = {Pixel(248, 252, 248, 255), Pixel(0, 0, 0, 255), Pixel(165, 168, 165, 255), Pixel(82, 84, 82, 255)};
  const int codes[4][4] = {{0, 1, 2, 3}, {3, 2, 1, 0}, {0, 0, 0, 0}, {3, 3, 3, 3}};
  for (std::uint32_t y = 0; y < 4; ++y)
    for (std::uint32_t x = 0; x < 4; ++x) EXPECT_EQ(grid.At(x, y), p[codes[y][x]]) << x << "," << y;
}

TEST(DecodeBlocks, OneBlockWithAlphaReadsSixteenBytes) {
  TBytes bytes;
  AppendAlphaBlock(bytes, {0xF0A5, 0x0000, 0xFFFF, 0x1234});
  AppendColourBlock(bytes, 0x0000, 0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF});
  bytes.resize(bytes.size() + 16, 0x77);
  TMemoryStream stream(bytes);
  TPixelGrid grid;
  DecodeBlocks(stream, 4, 4, true, grid);
  EXPECT_EQ(stream.Position(), 16);
  const std::uint8_t alphas[4][4] = {{85, 170, 0, 255}, {0, 0, 0, 0}, {255, 255, 255, 255}, {68, 51, 34, 17}};
  for (std::uint32_t y = 0; y < 4; ++y)
    for (std::uint32_t x = 0; x < 4; ++x)
      EXPECT_EQ(grid.At(x, y), Pixel(165, 168, 165, alphas[y][x])) << x << "," << y;  // code 3 is a grey, not transparency
}

// Blocks of a 13 x 9 level with alpha: every pixel gets code (x + y) mod 4 and alpha
// nibble (x + 3y) mod 16, every block its own two colours.
struct TLayout {
  static constexpr std::uint32_t Width = 13, Height = 9, Cols = 3, Rows = 2;
  static std::uint16_t Colour0(std::uint32_t bx, std::uint32_t by) { return static_cast<std::uint16_t>(0x1000 * (bx + 1) + 0x40 * (by + 2) + bx); }
  static std::uint16_t Colour1(std::uint32_t bx, std::uint32_t by) { return static_cast<std::uint16_t>(0xFFFF - Colour0(bx, by)); }
  static std::uint32_t Code(std::uint32_t x, std::uint32_t y) { return (x + y) % 4; }
  static std::uint32_t Nibble(std::uint32_t x, std::uint32_t y) { return (x + 3 * y) % 16; }

  static TBytes Encode() {
    TBytes bytes;
    for (std::uint32_t by = 0; by < Rows; ++by)
      for (std::uint32_t bx = 0; bx < Cols; ++bx) {
        std::array<std::uint16_t, 4> words{};
        std::array<std::uint8_t, 4> indices{};
        for (std::uint32_t r = 0; r < 4; ++r)
          for (std::uint32_t i = 0; i < 4; ++i) {
            words[r] |= static_cast<std::uint16_t>(Nibble(4 * bx + i, 4 * by + r) << (4 * i));
            indices[r] |= static_cast<std::uint8_t>(Code(4 * bx + i, 4 * by + r) << (2 * i));
          }
        AppendAlphaBlock(bytes, words);
        AppendColourBlock(bytes, Colour0(bx, by), Colour1(bx, by), indices);
      }
    return bytes;
  }
  static TPixel Expected(std::uint32_t x, std::uint32_t y) {
    const TPalette palette = MakePalette(Colour0(x / 4, y / 4), Colour1(x / 4, y / 4));
    return Pixel(palette.Colours[Code(x, y)], static_cast<std::uint8_t>(Nibble(x, y) * 17));
  }
};

TEST(DecodeBlocks, PlacesBlocksRowByRowAndLeavesTheRestZero) {
  TMemoryStream stream(TLayout::Encode());
  TPixelGrid grid;
  DecodeBlocks(stream, TLayout::Width, TLayout::Height, true, grid);
  EXPECT_EQ(stream.Position(), 6 * 16);
  ASSERT_EQ(grid.Width(), TLayout::Width);
  ASSERT_EQ(grid.Height(), TLayout::Height);
  for (std::uint32_t y = 0; y < TLayout::Height; ++y)
    for (std::uint32_t x = 0; x < TLayout::Width; ++x) {
      const bool inBlocks = x < 12 && y < 8;
      EXPECT_EQ(grid.At(x, y), inBlocks ? TLayout::Expected(x, y) : 0u) << x << "," << y;
    }
}

TEST(DecodeBlocks, ColumnsOutsideWholeBlocksKeepThePreviousImage) {
  TBytes big;
  for (int k = 0; k < 16; ++k) AppendColourBlock(big, static_cast<std::uint16_t>(0x1111 * k), 0, {0, 0, 0, 0});
  TPixelGrid grid;
  TMemoryStream bigStream(big);
  DecodeBlocks(bigStream, 16, 16, false, grid);
  const TPixelGrid before = grid;

  TBytes small;
  for (int k = 0; k < 4; ++k) AppendColourBlock(small, 0xFFFF, 0xFFFF, {0, 0, 0, 0});
  TMemoryStream smallStream(small);
  DecodeBlocks(smallStream, 10, 8, false, grid);
  ASSERT_EQ(grid.Width(), 10u);
  for (std::uint32_t y = 0; y < 8; ++y) {
    for (std::uint32_t x = 0; x < 8; ++x) EXPECT_EQ(grid.At(x, y), Pixel(248, 252, 248, 255));
    EXPECT_EQ(grid.At(8, y), before.At(8, y));
    EXPECT_EQ(grid.At(9, y), before.At(9, y));
  }
  EXPECT_NE(before.At(9, 7), 0u);  // the kept cells are not zero by accident
}

struct TSizeCase {
  std::uint16_t Width;
  std::uint16_t Height;
};

class SizesBelowOneBlock : public testing::TestWithParam<TSizeCase> {};

TEST_P(SizesBelowOneBlock, ReadNothingAndOnlyResize) {
  TBytes bytes;
  AppendColourBlock(bytes, 0xFFFF, 0xFFFF, {0, 0, 0, 0});
  TMemoryStream stream(bytes);
  TPixelGrid grid;
  grid.Resize(2, 2);
  grid.At(1, 1) = 0x12345678;
  const auto [width, height] = GetParam();
  DecodeBlocks(stream, width, height, false, grid);
  EXPECT_EQ(stream.Position(), 0);
  EXPECT_EQ(grid.Width(), width);
  EXPECT_EQ(grid.Height(), width == 0 ? 0 : height);
  if (width > 1 && height > 1) {
    EXPECT_EQ(grid.At(1, 1), 0x12345678u);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SizesBelowOneBlock,
                         testing::Values(TSizeCase{3, 3}, TSizeCase{6, 3}, TSizeCase{3, 8}, TSizeCase{0, 5},
                                         TSizeCase{5, 0}, TSizeCase{0, 0}, TSizeCase{2, 7}));

TEST(DecodeBlocks, TooLargeAGridIsRefusedBeforeReading) {
  TMemoryStream stream(TBytes(64, 0));
  TPixelGrid grid;
  EXPECT_THROW(DecodeBlocks(stream, 65535, 65535, true, grid), EOutOfMemory);
  EXPECT_EQ(stream.Position(), 0);
}

// A level cut short decodes as 8-byte reads into the two buffers would have left it:
// the bytes a read does not deliver keep what the same buffer held for the block before.
TPixelGrid Decode(const TBytes& bytes, std::uint16_t width, std::uint16_t height, bool hasAlpha) {
  TMemoryStream stream(bytes);
  TPixelGrid grid;
  DecodeBlocks(stream, width, height, hasAlpha, grid);
  return grid;
}

TBytes Concat(std::initializer_list<TBytes> parts) {
  TBytes bytes;
  for (const TBytes& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
  return bytes;
}

TEST(DecodeBlocksCutShort, WithoutAlphaRepeatsTheBufferOfTheShortRead) {
  TBytes a, b;
  AppendColourBlock(a, 0xF800, 0x001F, {0xE4, 0x1B, 0x4E, 0xB1});
  AppendColourBlock(b, 0x07E0, 0xFFFF, {0x00, 0x55, 0xAA, 0xFF});
  const TBytes cut = Concat({a, TBytes(b.begin(), b.begin() + 3)});
  // Colour0 and the low byte of colour1 from b, the rest from a; the third block's read
  // delivers nothing.
  const TBytes mixed = Concat({TBytes(b.begin(), b.begin() + 3), TBytes(a.begin() + 3, a.end())});
  const TPixelGrid grid = Decode(cut, 12, 4, false);
  const TPixelGrid expected = Decode(Concat({a, mixed, mixed}), 12, 4, false);
  for (std::uint32_t y = 0; y < 4; ++y)
    for (std::uint32_t x = 0; x < 12; ++x) EXPECT_EQ(grid.At(x, y), expected.At(x, y)) << x << "," << y;
  EXPECT_NE(grid.At(4, 0), grid.At(0, 0));  // the second block did change
}

TEST(DecodeBlocksCutShort, WithAlphaKeepsEachBufferAcrossBlockRows) {
  TBytes blocks[3];
  for (int k = 0; k < 3; ++k) {
    AppendAlphaBlock(blocks[k], {static_cast<std::uint16_t>(0x1111 * (k + 1)), 0xF0F0, 0x0F0F, static_cast<std::uint16_t>(0x2468 * (k + 1))});
    AppendColourBlock(blocks[k], static_cast<std::uint16_t>(0x2345 * (k + 1)), static_cast<std::uint16_t>(0xFEDC - k),
                      {static_cast<std::uint8_t>(0x1B * (k + 1)), 0xE4, 0x39, 0xC6});
  }
  // The third block, the first of the second block row, gets three bytes of its alpha;
  // the rest of its alpha and all its colour come from the second block, the last of the
  // first row. The fourth block's reads deliver nothing.
  const TBytes cut = Concat({blocks[0], blocks[1], TBytes(blocks[2].begin(), blocks[2].begin() + 3)});
  const TBytes third = Concat({TBytes(blocks[2].begin(), blocks[2].begin() + 3), TBytes(blocks[1].begin() + 3, blocks[1].end())});
  const TPixelGrid grid = Decode(cut, 8, 8, true);
  const TPixelGrid expected = Decode(Concat({blocks[0], blocks[1], third, third}), 8, 8, true);
  for (std::uint32_t y = 0; y < 8; ++y)
    for (std::uint32_t x = 0; x < 8; ++x) EXPECT_EQ(grid.At(x, y), expected.At(x, y)) << x << "," << y;
}

TEST(DecodeBlocksCutShort, DataBeginningAtTheEndDecodesFromZeroBuffers) {
  for (const bool hasAlpha : {false, true}) {
    TMemoryStream stream(TBytes(5, 0xFF));
    stream.SetPosition(5);
    TPixelGrid grid;
    grid.Resize(8, 8);
    for (std::uint32_t y = 0; y < 8; ++y)
      for (std::uint32_t x = 0; x < 8; ++x) grid.At(x, y) = 0x5A5A5A5A;
    DecodeBlocks(stream, 8, 8, hasAlpha, grid);
    for (std::uint32_t y = 0; y < 8; ++y)
      for (std::uint32_t x = 0; x < 8; ++x) EXPECT_EQ(grid.At(x, y), hasAlpha ? 0u : 0xFF000000u) << x << "," << y;
  }
}

TEST(Conversions, PixelToColorAndAlphaToGrey) {
  EXPECT_EQ(PixelToColor(Pixel(10, 20, 30, 40)), 0x000A141Eu);  // bytes 30, 20, 10, 0 from the lowest
  EXPECT_EQ(AlphaToGrey(40), 0x00282828u);
  EXPECT_EQ(AlphaToGrey(255), 0x00FFFFFFu);
  TPixel pixel = Pixel(1, 2, 3, 200);
  StoreBGR({7, 8, 9}, pixel);
  EXPECT_EQ(pixel, Pixel(7, 8, 9, 200));
}

}  // namespace
}  // namespace quorbel
