// Opaque DXT1 is stored in the four-colour mode alone (colour0 > colour1), so that the
// design's decoder and the game's show the same picture; DXT1 with 1-bit alpha keeps the
// three-colour mode, in which its transparency lies.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "dictionary/block_decoder.h"
#include "dictionary/read_stream.h"
#include "encode/block_compression.h"
#include "encode/texture_encoder.h"
#include "image_files.h"

namespace quorbel {
namespace {

using encodetest::UniformImage;

TRgbaImage Drawn(std::uint32_t side, const std::function<void(std::uint32_t x, std::uint32_t y, std::uint8_t* rgba)>& draw) {
  TRgbaImage image(side, side, "drawn.png");
  for (std::uint32_t y = 0; y < side; ++y)
    for (std::uint32_t x = 0; x < side; ++x) {
      std::uint8_t* p = image.Pixel(x, y);
      p[3] = 255;
      draw(x, y, p);
    }
  return image;
}

TRgbaImage Checkerboard(std::uint32_t side, std::uint32_t square) {
  return Drawn(side, [square](std::uint32_t x, std::uint32_t y, std::uint8_t* p) {
    const std::uint8_t v = (x / square + y / square) % 2 ? 255 : 0;
    p[0] = p[1] = p[2] = v;
  });
}

TRgbaImage Gradient(std::uint32_t side) {
  return Drawn(side, [side](std::uint32_t x, std::uint32_t y, std::uint8_t* p) {
    p[0] = static_cast<std::uint8_t>(255 * x / (side - 1));
    p[1] = static_cast<std::uint8_t>(255 * y / (side - 1));
    p[2] = static_cast<std::uint8_t>(255 - 255 * (x + y) / (2 * side - 2));
  });
}

TRgbaImage Noise(std::uint32_t side) {
  std::uint32_t state = 99;
  return Drawn(side, [&state](std::uint32_t, std::uint32_t, std::uint8_t* p) {
    for (int c = 0; c < 3; ++c) {
      state = state * 1103515245u + 12345u;
      p[c] = static_cast<std::uint8_t>(state >> 16);
    }
  });
}

struct TImageCase {
  std::string Name;
  TRgbaImage Image;
  double DesignPsnr;  // the least the design's decoder shows of it, in dB
};

// A 128 x 128 checkerboard showed at 21 dB in the design's decoder when libsquish chose the
// three-colour mode for its blocks; white is 248 there, so 35.6 dB is its best.
std::vector<TImageCase> OpaqueImages() {
  return {{"black", UniformImage(16, 16, 0, 0, 0, 255), 99},
          {"white", UniformImage(16, 16, 255, 255, 255, 255), 32},
          {"flat_colour", UniformImage(16, 16, 200, 100, 50, 255), 37},
          {"checkerboard", Checkerboard(128, 8), 35},
          {"fine_checkerboard", Checkerboard(32, 1), 35},
          {"gradient", Gradient(64), 30},
          {"noise", Noise(32), 10}};
}

std::uint16_t Colour(const std::uint8_t* bytes) { return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8); }

// The number of blocks of the levels whose colour0 is not above colour1.
int ThreeColourBlocks(const TTextureRecord& record) {
  int count = 0;
  for (const TBytes& level : record.Levels)
    for (std::size_t at = 0; at + 8 <= level.size(); at += 8) count += Colour(&level[at]) <= Colour(&level[at + 2]);
  return count;
}

double Psnr(const std::vector<std::uint8_t>& rgba, const TRgbaImage& image) {
  double squares = 0;
  for (std::size_t i = 0; i < rgba.size(); ++i)
    if (i % 4 != 3) squares += (double(rgba[i]) - image.Rgba[i]) * (double(rgba[i]) - image.Rgba[i]);
  const double mean = squares / double(rgba.size() / 4 * 3);
  return mean == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mean);
}

// Level 0 as the design's decoder shows it.
std::vector<std::uint8_t> DesignDecode(const TTextureRecord& record, const TRgbaImage& image) {
  TMemoryStream stream(record.Levels[0]);
  TPixelGrid grid;
  DecodeBlocks(stream, static_cast<std::uint16_t>(image.Width), static_cast<std::uint16_t>(image.Height), false, grid);
  return encodetest::GridRgba(grid);
}

TEST(FourColourMode, OpaqueDxt1BlocksKeepColour0AboveColour1AndShowAlikeInBothDecoders) {
  for (const TImageCase& c : OpaqueImages())
    for (const TQuality quality : {TQuality::Fast, TQuality::Best}) {
      SCOPED_TRACE(c.Name + (quality == TQuality::Fast ? " fast" : " best"));
      const TTextureRecord record =
          EncodeTexture(TTextureDictionary{}, c.Image, {.Format = TTextureFormat::Dxt1, .Quality = quality});
      EXPECT_EQ(ThreeColourBlocks(record), 0);
      const std::vector<std::uint8_t> game = encodetest::GridRgba(encodetest::DecodeRecordLevel(record, 0));
      const std::vector<std::uint8_t> design = DesignDecode(record, c.Image);
      EXPECT_GE(Psnr(design, c.Image), c.DesignPsnr);
      // The two differ by their rounding alone: the design widens by shifts and truncates its
      // thirds, the game scales to 255 and rounds. Over every pair of endpoints and code that
      // is at most 8 for 5-bit red and blue, 4 for 6-bit green.
      for (std::size_t i = 0; i < game.size(); ++i)
        ASSERT_LE(std::abs(int(game[i]) - int(design[i])), i % 4 == 1 ? 4 : 8) << "byte " << i;
    }
}

// A single colour is stored with codes that pick it exactly, black and white too.
TEST(FourColourMode, OneColourIsShownExactlyByTheGame) {
  for (const TImageCase& c : OpaqueImages()) {
    if (c.Name.find("black") == std::string::npos && c.Name.find("white") == std::string::npos) continue;
    const TTextureRecord record = EncodeTexture(TTextureDictionary{}, c.Image, {.Format = TTextureFormat::Dxt1});
    EXPECT_EQ(encodetest::GridRgba(encodetest::DecodeRecordLevel(record, 0)), c.Image.Rgba) << c.Name;
  }
}

TEST(FourColourMode, BlocksInTheOtherOrderOrOfOneColourAreMovedWithTheirColours) {
  struct TCase {
    const char* Name;
    TBytes Block, Expected;
  } cases[] = {
      {"four colours already", {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0xE4, 0xE4, 0xE4}, {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0xE4, 0xE4, 0xE4}},
      {"swapped", {0x1F, 0x00, 0x00, 0xF8, 0xE4, 0x00, 0x55, 0xFF}, {0x00, 0xF8, 0x1F, 0x00, 0xB1, 0x55, 0x00, 0xAA}},
      {"one colour", {0x34, 0x12, 0x34, 0x12, 0x00, 0x00, 0x00, 0x00}, {0x34, 0x12, 0x33, 0x12, 0x00, 0x00, 0x00, 0x00}},
      {"black", {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, {0x01, 0x00, 0x00, 0x00, 0x55, 0x55, 0x55, 0x55}},
  };
  for (TCase& c : cases) {
    KeepFourColourMode(c.Block.data());
    EXPECT_EQ(c.Block, c.Expected) << c.Name;
  }
}

// Transparency in DXT1 is the three-colour mode's code 3: those blocks keep it.
TEST(FourColourMode, Dxt1WithTransparencyKeepsTheThreeColourMode) {
  TRgbaImage image = Gradient(16);
  for (std::uint32_t x = 0; x < 16; ++x) image.Pixel(x, 5)[3] = 0;
  const TTextureRecord record =
      EncodeTexture(TTextureDictionary{}, image, {.Format = TTextureFormat::Dxt1, .Mipmaps = TMipmaps::None});
  const TBytes& blocks = record.Levels[0];
  for (std::size_t k = 4; k < 8; ++k)  // the row of blocks that holds the transparent line
    EXPECT_LE(Colour(&blocks[8 * k]), Colour(&blocks[8 * k + 2])) << "block " << k;
  EXPECT_EQ(encodetest::GridRgba(encodetest::DecodeRecordLevel(record, 0))[(5 * 16 + 3) * 4 + 3], 0);
}

}  // namespace
}  // namespace quorbel
