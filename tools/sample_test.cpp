#include <gtest/gtest.h>

#include <bit>

#include "dictionary/catalogue.h"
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

}  // namespace
}  // namespace quorbel
