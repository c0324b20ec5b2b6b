// The texture list, its colours, the detail labels and the mipmap chooser as a load and the
// user's selection leave them.
#include <windows.h>
#include <commctrl.h>

#include <array>
#include <memory>
#include <optional>

#include "win32/list_drawing.h"
#include "win32/tests/window_fixture.h"
#include "win32/text.h"

namespace quorbel::win32::testing {

namespace {

// Left- and rightmost column of the pixels of colour in the DIB; nothing when none has it.
std::optional<std::pair<int, int>> ColumnsOf(const TDib& dib, std::uint32_t colour) {
  std::optional<std::pair<int, int>> span;
  for (int y = 0; y < dib.Height(); ++y)
    for (int x = 0; x < dib.Width(); ++x)
      if (dib.Pixel(x, y) == colour) {
        if (!span) span = std::pair{x, x};
        span->first = std::min(span->first, x);
        span->second = std::max(span->second, x);
      }
  return span;
}

}  // namespace

class ListTest : public WindowTest {
protected:
  void SetUp() override {
    fixtures::TDictionaryWriter writer;
    writer.Add(QuarterTexture("quarters")).Add(AlphaTexture("glass", "glassm"));
    writer.Add({.Name = "plain", .Width = 4, .Height = 4, .Depth = 32, .Compression = 0, .Levels = {TBytes(64, 7)}});
    Open(Write("three.txd", writer));
  }

  // Draws line index of the list through the window's own drawing, as the list asks it.
  void DrawLine(const TDib& dib, UINT index, bool selected) {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_LISTBOX;
    item.CtlID = idLb;
    item.itemID = index;
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = selected ? ODS_SELECTED : 0;
    item.hwndItem = Ctl(idLb);
    item.hDC = dib.DC();
    item.rcItem = {0, 0, dib.Width(), dib.Height()};
    SendMessageW(Main(), WM_DRAWITEM, idLb, reinterpret_cast<LPARAM>(&item));
  }
};

TEST_F(ListTest, ALoadShowsTitleLinesAndTheFirstTexture) {
  EXPECT_EQ(WindowText(Main()), L"Quorbel 1.2 - three.txd - 3 texture(s)");
  ASSERT_EQ(Window.ListLines().size(), 3u);
  EXPECT_EQ(SendMessageW(Ctl(idLb), LB_GETCOUNT, 0, 0), 3);
  for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(Window.ListLines()[k], Core.FTextures[k].ListText) << k;
  EXPECT_EQ(SendMessageW(Ctl(idLb), LB_GETCURSEL, 0, 0), 0);

  EXPECT_EQ(Text(idLblName), L"quarters");
  EXPECT_EQ(Text(idLblDimensions), L"8 x 8 Pixel; 2 Mipmaps");
  EXPECT_EQ(Text(idLblFormat), L"16bit; DXT1 Compressed");
  EXPECT_EQ(MipMapLines(), (std::vector<std::wstring>{L"0 - 8 x 8", L"1 - 4 x 4"}));
  EXPECT_EQ(SendMessageW(Ctl(idCbxMipMap), CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(StatusText().rfind(L"Texture 1 - Mipmap 0 loaded within ", 0), 0u) << StatusText();
  EXPECT_FALSE(IsWindowEnabled(Ctl(idCbxAlpha)));  // the first texture has no alpha
}

TEST_F(ListTest, ArrowKeysInTheListSelectAndShowTheNextTexture) {
  Press(Ctl(idLb), VK_DOWN);
  EXPECT_EQ(SendMessageW(Ctl(idLb), LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(Text(idLblName), L"glass / glassm");
  EXPECT_EQ(Text(idLblDimensions), L"8 x 4 Pixel; Alpha");
  EXPECT_EQ(MipMapLines(), std::vector<std::wstring>{L"0 - 8 x 4"});
  EXPECT_TRUE(IsWindowEnabled(Ctl(idCbxAlpha)));
  EXPECT_EQ(StatusText().rfind(L"Texture 2 - Mipmap 0", 0), 0u) << StatusText();

  // A texture that is not block-compressed: labels, an empty chooser, no picture.
  Press(Ctl(idLb), VK_DOWN);
  EXPECT_EQ(Text(idLblFormat), L"32bit; Uncompressed");
  EXPECT_TRUE(MipMapLines().empty());
  EXPECT_EQ(StatusText(), L"");
}

TEST_F(ListTest, ChoosingALevelShowsIt) {
  Press(Ctl(idCbxMipMap), VK_DOWN);
  EXPECT_EQ(SendMessageW(Ctl(idCbxMipMap), CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(StatusText().rfind(L"Texture 1 - Mipmap 1 loaded within ", 0), 0u) << StatusText();
  EXPECT_EQ(Core.FPixels.Width(), 4u);
}

// A display reads the clock twice. Selections and chooser lines set by the core itself
// send no notification, so each action of the user shows the texture exactly once.
TEST_F(ListTest, EachActionOfTheUserShowsTheTextureOnce) {
  auto ticks = std::make_shared<int>(0);
  Core.SetTickSource([ticks] { return static_cast<std::uint32_t>(++*ticks); });
  Command(cmReload1);
  EXPECT_EQ(*ticks, 2);
  Press(Ctl(idLb), VK_DOWN);
  EXPECT_EQ(*ticks, 4);
  Press(Ctl(idCbxAlpha), VK_SPACE);
  EXPECT_EQ(*ticks, 6);
  Press(Ctl(idLb), VK_UP);
  Press(Ctl(idCbxMipMap), VK_DOWN);
  EXPECT_EQ(*ticks, 10);
}

TEST_F(ListTest, LinesAreDrawnInFourColoursInOrderFromTwoPixelsIn) {
  for (const bool selected : {false, true}) {
    const TDib dib(400, static_cast<int>(SendMessageW(Ctl(idLb), LB_GETITEMHEIGHT, 0, 0)));
    DrawLine(dib, 1, selected);
    const TLineColours colours = ListLineColours(selected);
    const COLORREF background = colours.OwnBackground ? ColourOf(colours.Background) : GetSysColor(COLOR_WINDOW);
    EXPECT_EQ(dib.Pixel(0, 0), DibColour(background));
    int previousRight = 1;  // the first piece starts 2 pixels in
    for (const TRgb piece : colours.Pieces) {
      const COLORREF colour = ColourOf(piece);
      const auto columns = ColumnsOf(dib, DibColour(colour));
      ASSERT_TRUE(columns) << std::hex << colour << (selected ? " selected" : "");
      EXPECT_GT(columns->first, previousRight) << std::hex << colour;
      previousRight = columns->second;
    }
  }
}

TEST_F(ListTest, ANameWithABarBeforeItsBracketDrawsItsPiecesAsCut) {
  // "|" before the first "[": piece 3 is empty and piece 4 starts at the bar, so no red.
  fixtures::TDictionaryWriter writer;
  writer.Add(QuarterTexture("odd|name"));
  Open(Write("odd.txd", writer));
  const TDib dib(400, static_cast<int>(SendMessageW(Ctl(idLb), LB_GETITEMHEIGHT, 0, 0)));
  DrawLine(dib, 0, false);
  const auto pieces = ListLineColours(false).Pieces;
  EXPECT_TRUE(ColumnsOf(dib, DibColour(ColourOf(pieces[0]))));
  EXPECT_TRUE(ColumnsOf(dib, DibColour(ColourOf(pieces[1]))));
  EXPECT_FALSE(ColumnsOf(dib, DibColour(ColourOf(pieces[2]))));
  EXPECT_TRUE(ColumnsOf(dib, DibColour(ColourOf(pieces[3]))));
}

TEST_F(ListTest, AnEmptyDictionaryEmptiesListAndPictureButKeepsTheDetails) {
  Open(Write("empty.txd", fixtures::TDictionaryWriter{}));
  EXPECT_EQ(WindowText(Main()), L"Quorbel 1.2 - empty.txd - 0 texture(s)");
  EXPECT_EQ(SendMessageW(Ctl(idLb), LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(StatusText(), L"empty.txd is empty!");
  EXPECT_EQ(Text(idLblName), L"quarters");
}

}  // namespace quorbel::win32::testing

namespace quorbel::win32::testing {

// The left column widens to the longest line, up to a third of the window; beyond that the
// list scrolls sideways as far as the line reaches.
TEST_F(WindowTest, TheColumnWidensToTheLongestLineUpToAThirdOfTheWindow) {
  const std::string name(31, 'W');  // wider than the design's column, narrower than a third of the screen
  Open(Write("long.txd", fixtures::TDictionaryWriter().Add({.Name = name, .Levels = {TBytes(8, 0)}})));
  const auto listWidth = [this] {
    RECT area;
    GetWindowRect(Ctl(idLb), &area);
    return static_cast<int>(area.right - area.left);
  };
  const auto clientWidth = [this] {
    RECT area;
    GetClientRect(Main(), &area);
    return static_cast<int>(area.right);
  };
  const int designWidth = listWidth();
  const int extent = static_cast<int>(SendMessageW(Ctl(idLb), LB_GETHORIZONTALEXTENT, 0, 0));
  ASSERT_GT(extent, designWidth);  // 31 W's reach beyond the design's column

  SetWindowPos(Main(), nullptr, 0, 0, 3 * extent + 200, 600, SWP_NOMOVE | SWP_NOZORDER);
  Pump();
  EXPECT_GT(listWidth(), extent);  // the whole line, the frame and the scroll bar beside it
  EXPECT_LE(listWidth(), clientWidth() / 3);

  SetWindowPos(Main(), nullptr, 0, 0, 3 * (designWidth + extent) / 2, 600, SWP_NOMOVE | SWP_NOZORDER);
  Pump();
  EXPECT_GT(listWidth(), designWidth);
  EXPECT_LE(listWidth(), clientWidth() / 3);
  EXPECT_LT(listWidth(), extent);  // cut, and scrolled sideways instead
}

}  // namespace quorbel::win32::testing
