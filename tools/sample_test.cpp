#include <gtest/gtest.h>

#include <bit>

#include "dictionary/block_decoder.h"
#include "dictionary/catalogue.h"
#include "dictionary/read_stream.h"
#include "raster/raster_decoder.h"
#include "tools/sample_dictionary.h"

namespace quorbel {
namespace {

struct TStepRecorder : TLoadReceiver {
  std::vector<std::string> Lines;
  std::uint32_t TitleCount = 0;
  bool Failed = false;
  bool Finished = false;
  void Clearing() override {}
  void Title(const std::string&, std::uint32_t count) override { TitleCount = count; }
  void Line(const std::string& text) override { Lines.push_back(text); }
  void Failure(const std::string&) override { Failed = true; }
  void Finishing(std::uint32_t) override { Finished = true; }
};

TEST(Sample, CommittedFileIsWhatTheGeneratorWrites) {
  // After a deliberate change to the images or the encoder, rebuild the target
  // update_sample and commit samples/demo.txd.
  const fixtures::TBytes committed = fixtures::LoadFile(QUORBEL_SAMPLE_PATH);
  EXPECT_TRUE(committed == sample::MakeSampleDictionary());
  EXPECT_LT(committed.size(), 1u << 20);
}

TEST(Sample, LoadsCompletelyWithWholeMipmapChains) {
  TCatalogue textures;
  TExportFlags flags;
  TStepRecorder recorder;
  LoadDictionary(QUORBEL_SAMPLE_PATH, textures, flags, recorder);
  ASSERT_TRUE(recorder.Finished);
  EXPECT_FALSE(recorder.Failed);
  ASSERT_EQ(recorder.TitleCount, textures.size());
  ASSERT_EQ(recorder.Lines.size(), textures.size());
  const auto fileSize = fixtures::LoadFile(QUORBEL_SAMPLE_PATH).size();

  bool nonSquare = false, alphaName = false, withAlpha = false, uncompressed = false;
  for (const TTXDImage& entry : textures) {
    SCOPED_TRACE(entry.Name);
    for (const TMipmapInfo& level : entry.Mipmaps)
      EXPECT_LE(std::uint64_t{level.DataOffset} + level.DataSize, fileSize);
    nonSquare |= entry.Width != entry.Height;
    alphaName |= !entry.AlphaName.empty();
    withAlpha |= entry.Compression == CompressionBlocksWithAlpha;
    uncompressed |= entry.Depth == 32 && entry.Compression == CompressionNone;
    if (!IsBlockCompressed(entry)) continue;
    // Full chains: down to 1 x 1, and level 0 sized as the header says.
    EXPECT_EQ(entry.MipCount, std::bit_width(unsigned{std::max(entry.Width, entry.Height)}));
    ASSERT_FALSE(entry.Mipmaps.empty());
    EXPECT_EQ(entry.Mipmaps[0].Width, entry.Width);
    EXPECT_EQ(entry.Mipmaps[0].Height, entry.Height);
  }
  EXPECT_TRUE(nonSquare && alphaName && withAlpha && uncompressed);
  EXPECT_EQ(recorder.Lines[3], "04. stripes_alpha / stripes_alpham  [8]  |  128 x 128 (16bit)");
}

// Every level of every block-compressed texture of the sample shows alike in the design's
// decoder and the game's: its DXT1 blocks are all in the four-colour mode, the only one
// both know. They differ by their rounding alone: the design widens 5- and 6-bit
// components by shifts and truncates its thirds, the game scales to 255 and rounds, which
// over every pair of endpoints and code is at most 8 for red and blue and 4 for green.
TEST(Sample, BothDecodersShowTheSamePictureWithinTheirRounding) {
  const fixtures::TBytes bytes = fixtures::LoadFile(QUORBEL_SAMPLE_PATH);
  TCatalogue textures;
  TExportFlags flags;
  TStepRecorder recorder;
  LoadDictionary(QUORBEL_SAMPLE_PATH, textures, flags, recorder);
  TMemoryStream stream(bytes);
  int widest[4] = {};
  for (const TTXDImage& entry : textures) {
    if (!IsBlockCompressed(entry)) continue;
    const TRasterRecord record = ReadRasterRecord(stream, entry.HeaderOffset);
    for (std::size_t level = 0; level < entry.Mipmaps.size(); ++level) {
      SCOPED_TRACE(entry.Name + " level " + std::to_string(level));
      TPixelGrid design, game;
      const TMipmapInfo& info = entry.Mipmaps[level];
      stream.SetPosition(info.DataOffset);
      DecodeBlocks(stream, info.Width, info.Height, entry.HasAlpha, design);
      DecodeRasterLevel(stream, record, level, game);
      // Where the design's level size rule gives another size than the level's own (levels
      // below one block), the pixels stand elsewhere: only whole blocks are compared.
      if (design.Width() != game.Width() || design.Height() != game.Height()) continue;
      // The design leaves DXT1's alpha as it finds it.
      const int channels = entry.HasAlpha ? 4 : 3;
      for (std::uint32_t y = 0; y < game.Height(); ++y)
        for (std::uint32_t x = 0; x < game.Width(); ++x)
          for (int channel = 0; channel < channels; ++channel) {
            const int shift = 8 * channel;  // blue, green, red, alpha
            const int difference = std::abs(int(design.At(x, y) >> shift & 0xFF) - int(game.At(x, y) >> shift & 0xFF));
            widest[channel] = std::max(widest[channel], difference);
          }
    }
  }
  EXPECT_LE(widest[0], 8);
  EXPECT_LE(widest[1], 4);
  EXPECT_LE(widest[2], 8);
  EXPECT_EQ(widest[3], 0);
  RecordProperty("widest_blue_green_red_alpha", std::to_string(widest[0]) + " " + std::to_string(widest[1]) + " " +
                                                    std::to_string(widest[2]) + " " + std::to_string(widest[3]));
}

TEST(Sample, FormatsFileHoldsEveryRasterFormatDecodingToOnePicture) {
  const fixtures::TBytes committed = fixtures::LoadFile(QUORBEL_FORMATS_PATH);
  EXPECT_TRUE(committed == sample::MakeFormatsDictionary());
  TCatalogue textures;
  TExportFlags flags;
  TStepRecorder recorder;
  LoadDictionary(QUORBEL_FORMATS_PATH, textures, flags, recorder);
  ASSERT_TRUE(recorder.Finished);
  TMemoryStream stream(committed);
  std::vector<std::string> labels;
  TPixelGrid reference, grid;
  for (const TTXDImage& entry : textures) {
    SCOPED_TRACE(entry.Name);
    const TRasterRecord record = ReadRasterRecord(stream, entry.HeaderOffset);
    labels.push_back(PixelFormatName(record.Format) + " " + PaletteKindText(record.Format.Palette));
    ASSERT_EQ(record.Levels.size(), 7u);  // 64 x 64 down to 1 x 1
    for (std::size_t level = 0; level < record.Levels.size(); ++level) DecodeRasterLevel(stream, record, level, grid);
    DecodeRasterLevel(stream, record, 0, grid);
    if (entry.Name == "format_8888") reference = grid;
    // Every format keeps the picture: the colour bands within what its bits can hold (LUM8
    // keeps only green, and 4-bit components round by up to 8).
    ASSERT_EQ(grid.Width(), 64u);
    const TPixel a = reference.At(20, 30), b = grid.At(20, 30);
    for (int shift : {8, 24}) EXPECT_NEAR(int((a >> shift) & 0xFF), int((b >> shift) & 0xFF), 12) << shift;
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"8888 None", "888 None", "1555 None", "565 None", "555 None", "4444 None",
                                              "LUM8 None", "8888 PAL8", "8888 PAL4", "DXT1 None", "DXT3 None",
                                              "DXT5 None"}));
}

// Every texture of the other layouts decodes to the picture of its Direct3D 9 8888 twin.
TEST(Sample, LayoutsFileHoldsDirect3D9AndXboxTexturesOfOnePicture) {
  const fixtures::TBytes committed = fixtures::LoadFile(QUORBEL_LAYOUTS_PATH);
  EXPECT_TRUE(committed == sample::MakeLayoutsDictionary());
  TCatalogue textures;
  TExportFlags flags;
  TStepRecorder recorder;
  LoadDictionary(QUORBEL_LAYOUTS_PATH, textures, flags, recorder);
  ASSERT_EQ(textures.size(), 4u);
  TMemoryStream stream(committed);
  std::vector<std::string> labels;
  TPixelGrid reference, grid;
  for (const TTXDImage& entry : textures) {
    SCOPED_TRACE(entry.Name);
    const TRasterRecord record = ReadRasterRecord(stream, entry.HeaderOffset);
    labels.push_back(RasterFormatLabel(record));
    ASSERT_EQ(record.Levels.size(), 7u);
    for (std::size_t level = 0; level < record.Levels.size(); ++level) {
      DecodeRasterLevel(stream, record, level, grid);
      EXPECT_EQ(grid.Width(), 64u >> level);
    }
    DecodeRasterLevel(stream, record, 0, grid);
    if (entry.Name == "d3d9_8888") reference = grid;
    const TPixel a = reference.At(20, 30), b = grid.At(20, 30);
    for (int shift : {8, 24}) EXPECT_NEAR(int((a >> shift) & 0xFF), int((b >> shift) & 0xFF), 12) << shift;
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"32bit; 8888 (Direct3D 9)", "16bit; DXT5 Compressed (Direct3D 9)",
                                              "16bit; A8L8 (Direct3D 9)", "16bit; DXT1 Compressed (Xbox)"}));
}

}  // namespace
}  // namespace quorbel
