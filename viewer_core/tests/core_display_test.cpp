// The detail panel, the chooser and the display of the selected texture.
#include <filesystem>

#include "dictionary/native_path.h"
#include "core_fixture.h"

namespace quorbel::testing {
namespace {

class DisplayTest : public CoreTest {
protected:
  void SetUp() override {
    CoreTest::SetUp();
    Path = Write("good.txd", DisplayDictionary());
    Open(Path);
  }
  void ChooseLevel(int level) {
    View.MipMapSelected = level;
    Core.RunHandler([this] { Core.cbxMipMapChange(); });
  }
  void ClickAlpha() {
    View.Alpha = !View.Alpha;
    Core.RunHandler([this] { Core.cbxAlphaClick(); });
  }
  std::string Path;
};

TEST_F(DisplayTest, LoadShowsTheFirstTextureWithItsDetailsAndLevels) {
  EXPECT_EQ(View.Lines[0], "01. brick  [2]  |  8 x 8 (16bit)");
  EXPECT_EQ(View.Details, (TDetailTexts{"brick", "8 x 8 Pixel; 2 Mipmaps", "16bit; DXT1 Compressed"}));
  EXPECT_EQ(View.MipMapLines, (std::vector<std::string>{"0 - 8 x 8", "1 - 4 x 4"}));
  EXPECT_EQ(View.MipMapSelected, 0);
  EXPECT_EQ(View.Picture.Width, 8u);
  EXPECT_EQ(View.Picture.Height, 8u);
  EXPECT_EQ(View.Picture.At(7, 7), Rgb(248, 0, 0));
  EXPECT_FALSE(View.AlphaEnabled);  // brick has no alpha
  EXPECT_TRUE(View.MipMapEnabled);
  EXPECT_EQ(Core.FTextures.size(), 4u);
  EXPECT_EQ(Core.FExportFlags.size(), 4u);
  EXPECT_EQ(View.MessageRuns, 1) << "the emptied display paints before the decoding";
}

struct TStatusCase {
  std::uint32_t Start;
  std::uint32_t End;
  const char* Separator;
  const char* Seconds;
};

class StatusTextTest : public DisplayTest, public ::testing::WithParamInterface<TStatusCase> {};

TEST_P(StatusTextTest, ElapsedSecondsOffsetAndSize) {
  const TStatusCase& c = GetParam();
  View.Separator = c.Separator;
  Clock.Ticks->assign({c.Start, c.End});
  Core.RunHandler([this] { Core.Reload1Click(); });
  EXPECT_EQ(View.Status, std::string("Texture 1 - Mipmap 0 loaded within ") + c.Seconds +
                             " seconds. Image offset: 0x0090; size: 0x0020");
}

INSTANTIATE_TEST_SUITE_P(Times, StatusTextTest, ::testing::Values(
  TStatusCase{1000, 1047, ".", "0.047"},
  TStatusCase{5, 5, ".", "0.0"},
  TStatusCase{0, 1500, ".", "1.5"},
  TStatusCase{0xFFFFFFF0u, 0x10, ".", "0.032"},  // across the wrap-around
  TStatusCase{1000, 1047, ",", "0,047"}));

TEST_F(DisplayTest, AlphaBoxShowsTheAlphaChannelInGreyOnlyForATextureWithAlpha) {
  Select(1);
  EXPECT_TRUE(View.AlphaEnabled);
  EXPECT_EQ(View.Picture.At(0, 0), Rgb(0, 0, 248));
  ClickAlpha();
  EXPECT_EQ(View.Picture.At(3, 3), Rgb(85, 85, 85));  // alpha 5 widened to 85
  EXPECT_EQ(View.Status.substr(0, 28), "Texture 2 (alpha) - Mipmap 0");

  Select(0);  // the tick stays, without effect on a texture without alpha
  EXPECT_TRUE(View.Alpha);
  EXPECT_FALSE(View.AlphaEnabled);
  EXPECT_EQ(View.Picture.At(0, 0), Rgb(248, 0, 0));
  EXPECT_EQ(View.Status.find("(alpha)"), std::string::npos);
  Select(1);  // and shows the next alpha texture's channel at once
  EXPECT_EQ(View.Picture.At(0, 0), Rgb(85, 85, 85));
  ClickAlpha();
  EXPECT_EQ(View.Picture.At(3, 3), Rgb(0, 0, 248));
  EXPECT_EQ(View.Status.substr(0, 20), "Texture 2 - Mipmap 0");
}

TEST_F(DisplayTest, MipmapChoiceShowsThatLevelAndReloadReturnsToLevelZero) {
  ChooseLevel(1);
  EXPECT_EQ(View.Picture.Width, 4u);
  EXPECT_EQ(View.Picture.At(0, 0), Rgb(0, 0, 248));
  EXPECT_NE(View.Status.find("Mipmap 1 loaded"), std::string::npos);
  EXPECT_NE(View.Status.find("Image offset: 0x00B4; size: 0x0008"), std::string::npos);

  // Reload reads the file again: the picture follows a changed file, the list does not.
  TTextureSpec blue = ColourTexture("brick");
  blue.Levels[0] = Repeat(SolidBlock(Blue565), 4);
  fixtures::SaveFile(Path, fixtures::TDictionaryWriter().Add(blue).Bytes());
  Core.RunHandler([this] { Core.Reload1Click(); });
  EXPECT_EQ(View.MipMapSelected, 0);
  EXPECT_EQ(View.Picture.Width, 8u);
  EXPECT_EQ(View.Picture.At(0, 0), Rgb(0, 0, 248));
  EXPECT_EQ(View.Lines.size(), 4u);
}

struct TUndecodableCase {
  int Row;
  const char* Format;
};

class UndecodableTest : public DisplayTest, public ::testing::WithParamInterface<TUndecodableCase> {};

// Both leave the picture and status empty and the choosers as the last display left them;
// a block-compressed texture without levels has no chooser line to take a level from.
TEST_P(UndecodableTest, ShowsNothingAndLeavesTheChoosers) {
  Select(1);  // leaves both choosers enabled
  Select(GetParam().Row);
  EXPECT_FALSE(View.Picture.Shown());
  EXPECT_FALSE(Core.HasPicture());
  EXPECT_EQ(View.Status, "");
  EXPECT_TRUE(View.MipMapLines.empty());
  EXPECT_EQ(View.MipMapSelected, -1);
  EXPECT_TRUE(View.AlphaEnabled);
  EXPECT_TRUE(View.MipMapEnabled);
  EXPECT_EQ(View.Details.Format, GetParam().Format);
  EXPECT_EQ(Errors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Textures, UndecodableTest,
                         ::testing::Values(TUndecodableCase{2, "32bit; Uncompressed"},
                                           TUndecodableCase{3, "16bit; DXT1 Compressed"}));

TEST_F(DisplayTest, NoSelectionShowsNothing) {
  View.Selected = -1;
  Core.RunHandler([this] { Core.Reload1Click(); });
  EXPECT_EQ(View.Details.Name, "brick");
  Core.RunHandler([this] { Core.ShowTexture(); });
  EXPECT_FALSE(View.Picture.Shown());
  EXPECT_EQ(View.Status, "");
}

TEST_F(DisplayTest, VanishedFileEndsTheDisplayWithBothChoosersDisabled) {
  Select(1);
  std::filesystem::remove(FileSystemPath(Path));
  Core.RunHandler([this] { Core.Reload1Click(); });
  ASSERT_EQ(Errors(), 1u);
  EXPECT_NE(LastText().find("good.txd"), std::string::npos);
  EXPECT_FALSE(View.Picture.Shown());
  EXPECT_EQ(View.Status, "");
  EXPECT_FALSE(View.AlphaEnabled);
  EXPECT_FALSE(View.MipMapEnabled);
}

// Events handled before the decoding may load another dictionary: with fewer textures,
// or with one at that place that is not decoded. The display under way must then stop
// and leave what the inner display showed: texture 1 of the new file.
TEST_F(DisplayTest, CatalogueReplacedWhileMessagesRunStopsTheOuterDisplay) {
  const fixtures::TDictionaryWriter others[] = {
      fixtures::TDictionaryWriter().Add(AlphaTexture("only", "")),
      fixtures::TDictionaryWriter().Add(AlphaTexture("only", "")).Add(
          {.Name = "raw", .Width = 4, .Height = 4, .Depth = 32, .Compression = 0, .Levels = {TBytes(64, 0x55)}})};
  for (const fixtures::TDictionaryWriter& other : others) {
    const std::string path = Write("other.txd", other);
    View.Selected = 1;
    View.OnProcessMessages = [&] { Open(path); };
    Core.RunHandler([this] { Core.ShowTexture(); });
    EXPECT_EQ(View.Picture.Width, 4u);
    EXPECT_EQ(View.Picture.At(0, 0), Rgb(0, 0, 248));
    EXPECT_EQ(View.Status.substr(0, 20), "Texture 1 - Mipmap 0");
    EXPECT_EQ(Errors(), 0u);
    Open(Path);
  }
}

TEST_F(CoreTest, LevelBelowOneBlockShowsTheUntouchedGrid) {
  Open(Write("good.txd", fixtures::TDictionaryWriter().Add(ColourTexture("brick"))));
  // 8 x 2 from one 8-byte block: no whole block row, so nothing is decoded.
  Open(Write("thin.txd", fixtures::TDictionaryWriter().Add(
                             {.Name = "thin", .Width = 8, .Height = 2, .Compression = 1, .Levels = {SolidBlock(Blue565)}})));
  EXPECT_EQ(View.Picture.Height, 2u);
  EXPECT_EQ(View.Picture.At(7, 1), Rgb(248, 0, 0)) << "cells existing before keep their old value";
  EXPECT_EQ(Errors(), 0u);
}

TEST_F(CoreTest, OffsetsAndSizesBeyondFourDigitsKeepAllTheirDigits) {
  Open(Write("big.txd", fixtures::TDictionaryWriter()
                            .Add({.Name = "raw", .Width = 4, .Height = 4, .Depth = 32, .Compression = 0,
                                  .Levels = {TBytes(70000, 0)}})
                            .Add({.Name = "wide", .Width = 256, .Height = 256, .Compression = 1,
                                  .Levels = {Repeat(SolidBlock(Red565), 64 * 64)}})));
  Select(1);
  // 28 + 112 + 4 + 70000 + 112 + 4 = 70260; 4096 blocks of 8 bytes.
  EXPECT_NE(View.Status.find("Image offset: 0x11274; size: 0x8000"), std::string::npos) << View.Status;
}

}  // namespace
}  // namespace quorbel::testing
