// The picture the display area draws, read back from the window's own painting and
// compared with the core's decode: centred at its size, cut off, stretched, alpha in grey.
#include "viewer_core/picture_rows.h"
#include "win32/tests/window_fixture.h"

namespace quorbel::win32::testing {

class PictureTest : public WindowTest {
protected:
  void SetUp() override {
    fixtures::TDictionaryWriter writer;
    writer.Add(QuarterTexture("quarters")).Add(AlphaTexture("glass", "glassm"));
    Open(Write("two.txd", writer));
  }

  // The display area painted into a DIB of size width x height, as WM_PRINTCLIENT asks a window.
  std::unique_ptr<TDib> Paint(int width, int height) {
    SetWindowPos(Ctl(idImage1), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    auto dib = std::make_unique<TDib>(width, height);
    SendMessageW(Ctl(idImage1), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dib->DC()), PRF_CLIENT);
    return dib;
  }

  // The core's decode as the display must show it, 0xRRGGBB.
  std::uint32_t Expected(std::uint32_t x, std::uint32_t y, bool alphaView) const {
    std::uint32_t row[64];
    PictureRow(Core.FPixels.Row(y), row, Core.FPixels.Width(), alphaView);
    return row[x] & 0xFFFFFF;
  }

  void ExpectPicture(const TDib& dib, int left, int top, bool alphaView) {
    for (std::uint32_t y = 0; y < Core.FPixels.Height(); ++y)
      for (std::uint32_t x = 0; x < Core.FPixels.Width(); ++x) {
        const int ax = left + static_cast<int>(x), ay = top + static_cast<int>(y);
        if (ax < 0 || ay < 0 || ax >= dib.Width() || ay >= dib.Height()) continue;
        EXPECT_EQ(dib.Pixel(ax, ay), Expected(x, y, alphaView)) << x << ", " << y;
      }
  }

  const std::uint32_t Background = DibColour(GetSysColor(COLOR_BTNFACE));
};

TEST_F(PictureTest, ThePictureIsCentredAtItsOwnSize) {
  const auto dib = Paint(21, 15);  // (21 - 8) / 2 = 6, (15 - 8) / 2 = 3
  ExpectPicture(*dib, 6, 3, false);
  // The quarters are where the decode has them: red top left, grey bottom right.
  EXPECT_EQ(dib->Pixel(6, 3), 0xF80000u);
  EXPECT_EQ(dib->Pixel(13, 10) & 0xF0F0F0, 0x808080u);
  EXPECT_EQ(dib->Pixel(5, 3), Background);
  EXPECT_EQ(dib->Pixel(14, 10), Background);
  EXPECT_EQ(dib->Pixel(6, 11), Background);
}

TEST_F(PictureTest, AnAreaSmallerThanThePictureCutsItOffAtTheEdges) {
  const auto dib = Paint(4, 6);  // (4 - 8) / 2 = -2, (6 - 8) / 2 = -1
  ExpectPicture(*dib, -2, -1, false);
}

TEST_F(PictureTest, StretchFillsTheAreaAndTogglesBack) {
  Command(cmStretch1);
  EXPECT_TRUE(GetMenuState(GetMenu(Main()), cmStretch1, MF_BYCOMMAND) & MF_CHECKED);
  {
    const auto dib = Paint(40, 24);  // each texel 5 x 3 pixels
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 40; ++x)
        ASSERT_EQ(dib->Pixel(x, y), Expected(static_cast<std::uint32_t>(x / 5), static_cast<std::uint32_t>(y / 3), false))
            << x << ", " << y;
  }
  Command(cmStretch1);
  EXPECT_FALSE(GetMenuState(GetMenu(Main()), cmStretch1, MF_BYCOMMAND) & MF_CHECKED);
  ExpectPicture(*Paint(40, 24), 16, 8, false);
}

TEST_F(PictureTest, TheAlphaBoxShowsTheAlphaInGrey) {
  SendMessageW(Ctl(idLb), WM_KEYDOWN, VK_DOWN, 1);
  Pump();
  SendMessageW(Ctl(idCbxAlpha), BM_CLICK, 0, 0);
  Pump();
  EXPECT_EQ(SendMessageW(Ctl(idCbxAlpha), BM_GETCHECK, 0, 0), BST_CHECKED);
  const auto dib = Paint(8, 4);
  ExpectPicture(*dib, 0, 0, true);
  EXPECT_EQ(dib->Pixel(0, 0), 0x555555u);  // alpha 5 of 15
  EXPECT_EQ(dib->Pixel(7, 3), 0xCCCCCCu);  // alpha 12 of 15

  SendMessageW(Ctl(idCbxAlpha), BM_CLICK, 0, 0);
  Pump();
  ExpectPicture(*Paint(8, 4), 0, 0, false);
}

TEST_F(PictureTest, ATextureThatIsNotShownLeavesTheAreaEmpty) {
  fixtures::TDictionaryWriter writer;
  writer.Add({.Name = "raw", .Depth = 32, .Compression = 0, .Levels = {TBytes(64, 9)}});
  Open(Write("raw.txd", writer));
  const auto dib = Paint(10, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) ASSERT_EQ(dib->Pixel(x, y), Background);
}

}  // namespace quorbel::win32::testing
