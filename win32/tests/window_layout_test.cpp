// The main window's menu, shortcuts, captions and layout, at 100, 150 and 200 per cent.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <tuple>

#include "tests/support/raster_writer.h"
#include "win32/dpi.h"
#include "win32/tests/window_fixture.h"
#include "win32/text.h"

namespace quorbel::win32::testing {

namespace {

std::wstring MenuText(HMENU menu, UINT command) {
  wchar_t text[128] = L"";
  GetMenuStringW(menu, command, text, 128, MF_BYCOMMAND);
  return text;
}

std::wstring SubMenuText(HMENU menu, int position) {
  wchar_t text[128] = L"";
  GetMenuStringW(menu, static_cast<UINT>(position), text, 128, MF_BYPOSITION);
  return text;
}

struct TMenuCase {
  TMenuCommand Command;
  const wchar_t* Text;
};

RECT ChildRect(HWND parent, HWND child) {
  RECT rect;
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

}  // namespace

TEST_F(WindowTest, MenuItemsShowTheirCaptionsAndShortcuts) {
  const HMENU menu = GetMenu(Main());
  ASSERT_EQ(GetMenuItemCount(menu), 4);
  EXPECT_EQ(SubMenuText(menu, 0), L"&File");
  EXPECT_EQ(SubMenuText(menu, 1), L"&Edit");
  EXPECT_EQ(SubMenuText(menu, 2), L"&Options");
  EXPECT_EQ(SubMenuText(menu, 3), L"&Help");
  const TMenuCase items[] = {
      {cmOpen1, L"&Open...\tCtrl+O"},
      {cmSave1, L"&Save\tShift+F12"},
      {cmSaveAs1, L"Save &As..."},
      {cmSaveImage1, L"&Actual Image...\tCtrl+S"},
      {cmAllTexturesinfile1, L"&Several Textures...\tCtrl+E"},
      {cmExit1, L"&Exit\tCtrl+X"},
      {cmUndo1, L"&Undo\tCtrl+Z"},
      {cmImportImage1, L"&Import Image...\tCtrl+I"},
      {cmReplaceWithImage1, L"Re&place with Image..."},
      {cmRename1, L"Re&name...\tF2"},
      {cmDelete1, L"&Delete\tDel"},
      {cmReload1, L"&Reload\tCtrl+R"},
      {cmStretch1, L"&Stretch Image"},
      {cmDecodeAllFormats1, L"&Decode All Formats"},
      {cmRegisterFileType1, L"&Register &File Type"},
      {cmAbout1, L"&About..."},
  };
  for (const TMenuCase& item : items) EXPECT_EQ(MenuText(menu, item.Command), item.Text) << item.Command;

  // File: Open, Save, Save As, the Extract submenu, a separator, Exit.
  const HMENU file = GetSubMenu(menu, 0);
  ASSERT_EQ(GetMenuItemCount(file), 6);
  for (const auto& [position, command] : {std::pair{0, cmOpen1}, {1, cmSave1}, {2, cmSaveAs1}, {5, cmExit1}})
    EXPECT_EQ(GetMenuItemID(file, position), static_cast<UINT>(command)) << position;
  EXPECT_EQ(SubMenuText(file, 3), L"E&xtract");
  EXPECT_EQ(GetMenuItemCount(GetSubMenu(file, 3)), 2);
  EXPECT_EQ(GetMenuState(file, 4, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
  // Edit: Undo, a separator, Import Image, Replace with Image, Rename, Delete.
  const HMENU edit = GetSubMenu(menu, 1);
  ASSERT_EQ(GetMenuItemCount(edit), 6);
  for (const auto& [position, command] :
       {std::pair{0, cmUndo1}, {2, cmImportImage1}, {3, cmReplaceWithImage1}, {4, cmRename1}, {5, cmDelete1}})
    EXPECT_EQ(GetMenuItemID(edit, position), static_cast<UINT>(command)) << position;
  EXPECT_EQ(GetMenuState(edit, 1, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
  // Options: Reload, separator, the two check items, separator, Register File Type.
  const HMENU options = GetSubMenu(menu, 2);
  ASSERT_EQ(GetMenuItemCount(options), 6);
  EXPECT_EQ(GetMenuState(options, 1, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
  EXPECT_EQ(GetMenuState(options, 4, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
}

// Ctrl with a letter, the function and editing keys alone, and Shift+F12.
TEST_F(WindowTest, ShortcutsAreTheKeysOfTheirCommands) {
  ACCEL table[16];
  const int count = CopyAcceleratorTableW(Window.Accelerators(), table, 16);
  std::vector<std::tuple<WORD, BYTE, WORD>> keys;  // key, modifiers, command
  for (int k = 0; k < count; ++k) keys.emplace_back(table[k].key, table[k].fVirt, table[k].cmd);
  std::sort(keys.begin(), keys.end());
  constexpr BYTE control = FVIRTKEY | FCONTROL;
  const std::vector<std::tuple<WORD, BYTE, WORD>> expected = {
      {VK_DELETE, FVIRTKEY, cmDelete1},         {'E', control, cmAllTexturesinfile1}, {'I', control, cmImportImage1},
      {'O', control, cmOpen1},                  {'R', control, cmReload1},            {'S', control, cmSaveImage1},
      {'X', control, cmExit1},                  {'Z', control, cmUndo1},              {VK_F2, FVIRTKEY, cmRename1},
      {VK_F12, FVIRTKEY | FSHIFT, cmSave1}};
  EXPECT_EQ(keys, expected);
}

TEST_F(WindowTest, ControlsCarryTheirCaptionsAndTabOrder) {
  EXPECT_EQ(WindowText(Main()), L"Quorbel 1.2");
  EXPECT_EQ(Text(idCbxAlpha), L"Draw &Alpha Channel");
  EXPECT_EQ(Text(idLabel1), L"Mipmap Level:");
  EXPECT_EQ(Text(idLabel4), L"Name:");
  EXPECT_EQ(Text(idLabel2), L"Dimensions: ");
  EXPECT_EQ(Text(idLabel3), L"Format:");
  for (const TMainControl value : {idLblName, idLblDimensions, idLblFormat}) EXPECT_EQ(Text(value), L"");
  EXPECT_EQ(SendMessageW(Ctl(idCbxAlpha), BM_GETCHECK, 0, 0), BST_UNCHECKED);

  const LONG style = GetWindowLongW(Ctl(idLb), GWL_STYLE);
  const LONG wanted = LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY;
  EXPECT_EQ(style & wanted, wanted);
  EXPECT_EQ(GetWindowLongW(Ctl(idCbxMipMap), GWL_STYLE) & 3, CBS_DROPDOWNLIST);

  HWND next = GetNextDlgTabItem(Main(), Ctl(idLb), FALSE);
  EXPECT_EQ(next, Ctl(idCbxAlpha));
  next = GetNextDlgTabItem(Main(), next, FALSE);
  EXPECT_EQ(next, Ctl(idCbxMipMap));
  EXPECT_EQ(GetNextDlgTabItem(Main(), next, FALSE), Ctl(idLb));
}

TEST_F(WindowTest, TheWindowOpensAtItsDesignSize) {
  RECT outer;
  GetWindowRect(Main(), &outer);
  const TScale scale = ScaleOf(Main());
  EXPECT_EQ(outer.right - outer.left, scale(533));
  EXPECT_EQ(outer.bottom - outer.top, scale(332));
  EXPECT_EQ(SendMessageW(Ctl(idLb), LB_GETITEMHEIGHT, 0, 0), std::max(scale(13), TextHeight(Window.Font())));
}

TEST_F(WindowTest, TheSplitterWidensTheListAndTabMovesBetweenTheControls) {
  const RECT list = ChildRect(Main(), Ctl(idLb));
  const int splitter = list.right + 1;
  SendMessageW(Main(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(splitter, 100));
  SendMessageW(Main(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(splitter + 40, 100));
  SendMessageW(Main(), WM_LBUTTONUP, 0, MAKELPARAM(splitter + 40, 100));
  EXPECT_EQ(ChildRect(Main(), Ctl(idLb)).right, list.right + 40);
  EXPECT_EQ(ChildRect(Main(), Ctl(idImage1)).left, ChildRect(Main(), Ctl(idLb)).right + ScaleOf(Main())(3));

  // Tab, as the program's loop takes it from the queue.
  SetForegroundWindow(Main());
  SetFocus(Ctl(idLb));
  PostMessageW(Ctl(idLb), WM_KEYDOWN, VK_TAB, 1);
  Pump();
  EXPECT_EQ(GetFocus(), Ctl(idCbxAlpha));
}

// Dragged smaller than its parts need, the window stops at its least size: the list keeps
// a few lines above the alpha box and the picture a strip beside the column.
TEST_F(WindowTest, TheWindowStopsAtTheSizeItsPartsNeed) {
  SetWindowPos(Main(), nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
  Pump();
  const TScale scale = ScaleOf(Main());
  const RECT list = ChildRect(Main(), Ctl(idLb));
  EXPECT_GE(list.bottom - list.top, 4 * scale(13));
  EXPECT_LE(list.bottom, ChildRect(Main(), Ctl(idCbxAlpha)).top);
  EXPECT_LE(ChildRect(Main(), Ctl(idLblFormat)).bottom, ChildRect(Main(), Ctl(idStatus)).top);
  const RECT picture = ChildRect(Main(), Ctl(idImage1));
  EXPECT_GE(picture.right - picture.left, scale(16));
  RECT client;
  GetClientRect(Main(), &client);
  EXPECT_LE(picture.right, client.right);
}

// Each dpi as a move to a monitor of that dpi tells it: the window lays itself out anew.
class WindowDpiTest : public WindowTest, public ::testing::WithParamInterface<UINT> {};

TEST_P(WindowDpiTest, NothingIsClippedOrOverlaps) {
  const UINT dpi = GetParam();
  const TScale scale{dpi};
  RECT suggested{0, 0, scale(533), scale(332)};
  SendMessageW(Main(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  Pump();

  LOGFONTW font{};
  GetObjectW(Window.Font(), sizeof font, &font);
  EXPECT_EQ(font.lfHeight, -scale(11));
  EXPECT_GE(SendMessageW(Ctl(idLb), LB_GETITEMHEIGHT, 0, 0), scale(13));

  // Every caption fits its control: width beside the check box's box, height of a line.
  const int box = GetSystemMetricsForDpi(SM_CXMENUCHECK, dpi);
  for (const TMainControl id : {idCbxAlpha, idLabel1, idLabel2, idLabel3, idLabel4}) {
    const RECT rect = ChildRect(Main(), Ctl(id));
    const int room = rect.right - rect.left - (id == idCbxAlpha ? box : 0);
    EXPECT_GE(room, TextWidth(Window.Font(), WindowText(Ctl(id)))) << id;
    EXPECT_GE(rect.bottom - rect.top, TextHeight(Window.Font())) << id;
  }
  // The longest value a label can show for a texture of the design's layout fits it.
  const RECT value = ChildRect(Main(), Ctl(idLblDimensions));
  EXPECT_GE(value.right - value.left, TextWidth(Window.Font(), L"65535 x 65535 Pixel; Alpha; 255 Mipmaps"));
  const RECT format = ChildRect(Main(), Ctl(idLblFormat));
  EXPECT_GE(format.right - format.left, TextWidth(Window.Font(), L"255bit; Palette 8888 (16 colours) - cannot decode"));

  // Caption and chooser in a row do not overlap; captions sit left of their values.
  EXPECT_LE(ChildRect(Main(), Ctl(idLabel1)).right, ChildRect(Main(), Ctl(idCbxMipMap)).left);
  for (const auto& [caption, shown] : {std::pair{idLabel4, idLblName}, {idLabel2, idLblDimensions},
                                       {idLabel3, idLblFormat}})
    EXPECT_LE(ChildRect(Main(), Ctl(caption)).right, ChildRect(Main(), Ctl(shown)).left);
  // The list ends above the alpha box; the picture starts right of the list.
  EXPECT_LE(ChildRect(Main(), Ctl(idLb)).bottom, ChildRect(Main(), Ctl(idCbxAlpha)).top);
  EXPECT_LE(ChildRect(Main(), Ctl(idLb)).right, ChildRect(Main(), Ctl(idImage1)).left);
}

INSTANTIATE_TEST_SUITE_P(AtEachScale, WindowDpiTest, ::testing::Values(96u, 144u, 192u));

// A format label longer than the room made for the design's texts (a cube map's level that
// cannot be decoded) is cut with an ellipsis and shows whole in the label's tip; a short
// one has no tip.
TEST_F(WindowTest, LongFormatLabelShowsWholeInItsTip) {
  using namespace fixtures;
  Open(Write("cube.txd", TDictionaryWriter().Add(D3D9Texture({.Name = "sky", .RasterFormat = 0, .D3DFormat = D3DA8,
                                                               .Flags = D3D9CubeMap | D3D9Alpha, .Depth = 8,
                                                               .Width = 64, .Height = 64, .Levels = {{0x10}}}))));
  EXPECT_TRUE(Window.FormatTip().empty());
  Command(cmDecodeAllFormats1);
  const std::wstring whole = L"8bit; A8 (Direct3D 9, cube map: first face) - cannot decode";
  EXPECT_EQ(Text(idLblFormat), whole);
  RECT room;
  GetClientRect(Ctl(idLblFormat), &room);
  ASSERT_GT(TextWidth(Window.Font(), whole), room.right) << "the text is expected to run past the label";
  EXPECT_EQ(Window.FormatTip(), whole);
  Command(cmDecodeAllFormats1);
  EXPECT_EQ(Text(idLblFormat), L"8bit; DXT1 Compressed");  // the design reads the flags as its compression
  EXPECT_TRUE(Window.FormatTip().empty());
}

}  // namespace quorbel::win32::testing
