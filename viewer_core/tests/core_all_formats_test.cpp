// Decode All Formats: the detail panel, the chooser and the display of every raster
// format, and the return to the block-only display when it is unchecked.
#include <functional>

#include "core_fixture.h"
#include "tests/support/raster_writer.h"
#include "viewer_core/captions.h"

namespace quorbel::testing {
namespace {

class AllFormatsTest : public CoreTest {
protected:
  void SetUp() override {
    CoreTest::SetUp();
    Open(Write("formats.txd", FormatsDictionary()));
  }
  void Toggle() { Core.RunHandler([this] { Core.DecodeAllFormats1Click(); }); }
};

// The block texture shows the default colours unchecked and the exact ones checked; the
// paletted one shows nothing unchecked and its real format, levels and pixels checked.
TEST_F(AllFormatsTest, CheckingAndUncheckingReshowsTheSelectionAtOnce) {
  EXPECT_EQ(View.Picture.At(0, 0), Rgb(248, 0, 0));
  Toggle();
  EXPECT_TRUE(View.AllFormats);
  EXPECT_TRUE(Core.DecodesAllFormats());
  EXPECT_EQ(View.Picture.At(0, 0), Rgb(255, 0, 0));

  Select(1);
  EXPECT_EQ(View.Details, (TDetailTexts{"pal", "3 x 2 Pixel; Alpha; 2 Mipmaps", "8bit; Palette 8888"}));
  EXPECT_EQ(View.MipMapLines, (std::vector<std::string>{"0 - 3 x 2", "1 - 1 x 1"}));
  EXPECT_EQ(View.MipMapSelected, 0);
  EXPECT_EQ(View.Picture.Width, 3u);
  EXPECT_EQ(View.Picture.Height, 2u);
  EXPECT_EQ(View.Picture.At(2, 1), Rgb(50, 100, 150));
  EXPECT_EQ(View.Status.substr(0, 20), "Texture 2 - Mipmap 0");
  View.MipMapSelected = 1;
  Core.RunHandler([this] { Core.cbxMipMapChange(); });
  EXPECT_EQ(View.Picture.Width, 1u);
  EXPECT_EQ(View.Picture.At(0, 0), Rgb(50, 100, 150));

  Toggle();  // back to the block-only display: nothing is decoded for this texture
  EXPECT_FALSE(Core.DecodesAllFormats());
  EXPECT_EQ(View.Details.Format, "8bit; Uncompressed");
  EXPECT_FALSE(View.Picture.Shown());
  EXPECT_EQ(View.Status, "");
  EXPECT_EQ(Errors(), 0u);
}

struct TShownCase {
  int Row;
  const char* Format;
  std::vector<std::string> Levels;
  std::uint32_t Colour;  // pixel (0, 0)
  std::uint32_t Alpha;   // pixel (0, 0) in the alpha view; 0 when the texture has none
};

TEST_F(AllFormatsTest, DetailPanelChooserAndAlphaViewOfEachFormat) {
  Toggle();
  const TShownCase cases[] = {
      {0, "16bit; DXT1 Compressed", {"0 - 8 x 8", "1 - 4 x 4"}, Rgb(255, 0, 0), 0},
      {1, "8bit; Palette 8888", {"0 - 3 x 2", "1 - 1 x 1"}, Rgb(0, 0, 0), Rgb(255, 255, 255)},
      {2, "32bit; 8888", {"0 - 2 x 1"}, Rgb(3, 2, 1), Rgb(40, 40, 40)},
      {3, "16bit; DXT5 Compressed", {"0 - 4 x 4"}, Rgb(255, 0, 0), Rgb(0, 0, 0)},
  };
  for (const TShownCase& shown : cases) {
    SCOPED_TRACE(shown.Format);
    View.Alpha = false;
    Select(shown.Row);
    EXPECT_EQ(View.Details.Format, shown.Format);
    EXPECT_EQ(View.MipMapLines, shown.Levels);
    EXPECT_TRUE(View.MipMapEnabled);
    EXPECT_EQ(View.Picture.At(0, 0), shown.Colour);
    EXPECT_EQ(View.AlphaEnabled, shown.Alpha != 0);
    if (shown.Alpha == 0) continue;
    View.Alpha = true;
    Core.RunHandler([this] { Core.cbxAlphaClick(); });
    EXPECT_EQ(View.Picture.At(0, 0), shown.Alpha);
    EXPECT_NE(View.Status.find("(alpha)"), std::string::npos);
  }
  EXPECT_EQ(Errors(), 0u);
}

// A record the reader refuses (here for its unknown pixel format) is named in the status
// line and marked in the format label, without a box; nothing of the texture shown before
// stays: no format, no level, no picture, no grid.
TEST_F(AllFormatsTest, RefusedRecordIsNamedAndLeavesNothingOfTheOneBefore) {
  Open(Write("odd.txd", fixtures::TDictionaryWriter().Add(TrueColourTexture()).Add(
                            {.Name = "odd", .Width = 2, .Height = 1, .Depth = 32, .Compression = 0,
                             .Levels = {TBytes(8, 9)}, .RasterFormat = 0x0F00})));
  Toggle();
  ASSERT_TRUE(Core.HasPicture());
  Select(1);
  EXPECT_EQ(Errors(), 0u);
  EXPECT_EQ(View.Status.rfind("Cannot decode texture \"odd\": ", 0), 0u) << View.Status;
  EXPECT_GT(View.Status.size(), std::string("Cannot decode texture \"odd\": ").size()) << "with the reason";
  EXPECT_FALSE(View.Picture.Shown());
  EXPECT_FALSE(Core.HasPicture());
  EXPECT_EQ(View.Details, (TDetailTexts{"odd", "2 x 1 Pixel", "Cannot decode"}));
  EXPECT_TRUE(View.MipMapLines.empty());
  EXPECT_FALSE(View.AlphaEnabled);
  EXPECT_FALSE(View.MipMapEnabled);
  EXPECT_EQ(Core.FPixels.Width(), 0u);
}

// A sound record whose level the reader refuses shows its details and levels, the format
// marked; the chooser stays usable, and a sound level shown next drops the mark.
TEST_F(AllFormatsTest, RefusedLevelIsNamedAndAnotherLevelCanBeChosen) {
  Open(Write("levels.txd", fixtures::TDictionaryWriter().Add(TrueColourTexture()).Add(fixtures::RasterTexture(
                               {.Name = "half", .RasterFormat = fixtures::Format8888, .Width = 2, .Height = 1,
                                .Levels = {TBytes(8, 9), TBytes(3, 9)}}))));  // level 1 a byte short
  Toggle();
  Select(1);
  ASSERT_TRUE(Core.HasPicture());
  View.MipMapSelected = 1;
  Core.RunHandler([this] { Core.cbxMipMapChange(); });
  EXPECT_EQ(Errors(), 0u);
  EXPECT_EQ(View.Status.rfind("Cannot decode texture \"half\": ", 0), 0u) << View.Status;
  EXPECT_EQ(View.Details, (TDetailTexts{"half", "2 x 1 Pixel; Alpha; 2 Mipmaps", "32bit; 8888 - cannot decode"}));
  EXPECT_EQ(View.MipMapLines, (std::vector<std::string>{"0 - 2 x 1", "1 - 1 x 1"}));
  EXPECT_FALSE(View.Picture.Shown());
  EXPECT_FALSE(Core.HasPicture());
  EXPECT_EQ(Core.FPixels.Width(), 0u);
  EXPECT_FALSE(View.AlphaEnabled);
  EXPECT_TRUE(View.MipMapEnabled);

  View.MipMapSelected = 0;
  Core.RunHandler([this] { Core.cbxMipMapChange(); });
  EXPECT_EQ(View.Details.Format, "32bit; 8888");
  EXPECT_EQ(View.Picture.Width, 2u);
  EXPECT_EQ(View.Status.substr(0, 20), "Texture 2 - Mipmap 0");
}

// Browsing is every way the selection is shown anew; none of them brings up a box for a
// texture that cannot be decoded (a HUD dictionary had 37 in a row).
TEST_F(AllFormatsTest, EveryWayOfBrowsingShowsARefusalWithoutABox) {
  struct TWay {
    const char* Name;
    std::function<void()> Browse;
  };
  const TWay ways[] = {
      {"list selection", [this] { Select(4); }},
      {"chooser change", [this] { Select(4); Core.RunHandler([this] { Core.cbxMipMapChange(); }); }},
      {"alpha click", [this] { Select(4); View.Alpha = true; Core.RunHandler([this] { Core.cbxAlphaClick(); }); }},
      {"Reload", [this] { View.Selected = 4; Core.RunHandler([this] { Core.Reload1Click(); }); }},
      {"Decode All Formats", [this] { Toggle(); Select(4); Toggle(); }},
      {"the selection after a load",
       [this] { Open(Write("short.txd", fixtures::TDictionaryWriter().Add(ShortTexture()))); }},
  };
  Toggle();
  for (const TWay& way : ways) {
    SCOPED_TRACE(way.Name);
    View.Alpha = false;
    Select(0);
    ASSERT_TRUE(Core.HasPicture());
    way.Browse();
    EXPECT_EQ(Errors(), 0u);
    EXPECT_EQ(Dialogs.Count("message"), 0u);
    EXPECT_EQ(View.Status.rfind("Cannot decode texture \"short\": ", 0), 0u) << View.Status;
    EXPECT_EQ(View.Details.Format, "32bit; 8888 - cannot decode");
    EXPECT_FALSE(Core.HasPicture());
    Open(Write("formats.txd", FormatsDictionary()));
  }
}

// A selection changed by an event handled before the decoding has been shown its own
// way; the display under way stops rather than show another texture's level.
TEST_F(AllFormatsTest, SelectionChangedWhileMessagesRunStopsTheOuterDisplay) {
  Toggle();
  View.Selected = 2;
  View.OnProcessMessages = [this] { Select(1); };
  Core.RunHandler([this] { Core.ShowTexture(); });
  EXPECT_EQ(View.Picture.Width, 3u);
  EXPECT_EQ(View.Status.substr(0, 20), "Texture 2 - Mipmap 0");
  EXPECT_EQ(Errors(), 0u);
}

// A San Andreas dictionary keeps a device id beside its count: the design's walk lists
// more than 2^16 textures, the game's walk its two. Checking the option walks the list
// again; each record then shows with its platform named.
TEST_F(AllFormatsTest, DeviceIdFileIsWalkedAgainWhenTheOptionChanges) {
  using namespace fixtures;
  const TBytes redBlock = {0x00, 0xF8, 0x00, 0xF8, 0, 0, 0, 0};  // DXT1, every pixel red
  TDictionaryWriter writer;
  writer.Add(D3D9Texture({.Name = "sa8888", .D3DFormat = D3DA8R8G8B8, .Flags = D3D9Alpha, .Width = 1,
                          .Height = 1, .Levels = {{0x10, 0x20, 0x30, 0x80}}}));
  writer.Add(XboxTexture({.Name = "box", .Compression = XboxDxt1, .Levels = {redBlock}}));
  writer.Count(2 | 2 << 16);
  Open(Write("sa.txd", writer));
  EXPECT_EQ(View.Title, std::string(captions::WindowTitleBase) + " - sa.txd - 131074 texture(s)");
  EXPECT_EQ(Dialogs.Count("message"), 1u);  // the design's walk runs past the file's end

  Toggle();
  EXPECT_EQ(View.Title, std::string(captions::WindowTitleBase) + " - sa.txd - 2 texture(s)");
  EXPECT_EQ(View.Lines.size(), 2u);
  EXPECT_EQ(Dialogs.Count("message"), 1u);
  EXPECT_EQ(View.Details.Format, "32bit; 8888 (Direct3D 9)");
  EXPECT_EQ(View.Picture.At(0, 0), Rgb(0x30, 0x20, 0x10));

  Select(1);
  EXPECT_EQ(View.Details.Format, "16bit; DXT1 Compressed (Xbox)");
  EXPECT_EQ(View.MipMapLines, (std::vector<std::string>{"0 - 4 x 4"}));
  EXPECT_EQ(View.Picture.At(3, 3), Rgb(255, 0, 0));
  Toggle();
  EXPECT_EQ(View.Title, std::string(captions::WindowTitleBase) + " - sa.txd - 131074 texture(s)");
  EXPECT_EQ(Dialogs.Count("message"), 2u);
  EXPECT_EQ(Errors(), 0u);
}

}  // namespace
}  // namespace quorbel::testing
