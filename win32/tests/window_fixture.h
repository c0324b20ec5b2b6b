#pragma once
// The real main window over the real core, in this process, driven by the messages a
// user's mouse and keys would send; questions and file dialogs answer from a script.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/dictionary_writer.h"
#include "tests/support/scripted_dialogs.h"
#include "viewer_core/viewer_core.h"
#include "win32/main_window.h"
#include "win32/menu.h"

namespace quorbel::win32::testing {

using fixtures::TBytes;
using fixtures::TTextureSpec;

// One 8-byte colour block whose 16 pixels all take colour0.
TBytes SolidBlock(std::uint16_t colour565);
// A 16-byte block with explicit alpha: every pixel has the 4-bit alpha n and colour0.
TBytes SolidAlphaBlock(std::uint8_t n, std::uint16_t colour565);
TBytes Join(const std::vector<TBytes>& blocks);

inline constexpr std::uint16_t Red565 = 0xF800;
inline constexpr std::uint16_t Green565 = 0x07E0;
inline constexpr std::uint16_t Blue565 = 0x001F;
inline constexpr std::uint16_t Grey565 = 0x8410;

// 8 x 8 in four blocks of different colours (red, green / blue, grey), so that a flip or a
// red/blue swap shows, with a second level of 4 x 4 blue.
TTextureSpec QuarterTexture(const std::string& name);
// 8 x 4 with explicit alpha: a left block of alpha 5 (85), a right one of alpha 12 (204).
TTextureSpec AlphaTexture(const std::string& name, const std::string& alphaName);

// path with Windows' own separators.
std::string NativePath(std::string path);

// A 32-bit top-down DIB selected into a memory DC: what a window draws, read back.
class TDib {
public:
  TDib(int width, int height);
  ~TDib();
  TDib(const TDib&) = delete;
  TDib& operator=(const TDib&) = delete;
  HDC DC() const { return FDC; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  // 0xRRGGBB.
  std::uint32_t Pixel(int x, int y) const { return FBits[y * FWidth + x] & 0xFFFFFF; }

private:
  int FWidth, FHeight;
  HDC FDC;
  HBITMAP FBitmap;
  HGDIOBJ FOld;
  std::uint32_t* FBits = nullptr;
};

// A COLORREF as a DIB holds it.
std::uint32_t DibColour(COLORREF colour);

// Runs script once from inside the modal loop (a dialog, a message box) that the test's
// next step opens, as soon as a visible window of className (any when null) owned by owner
// is up: a thread timer looks for it in whatever loop runs.
void WhenShown(HWND owner, const wchar_t* className, std::function<void(HWND window)> script);
// The visible window of class className (any class when null) that owner owns; null when
// there is none.
HWND FindOwned(HWND owner, const wchar_t* className);
std::vector<HWND> Children(HWND window);

class WindowTest : public ::testing::Test {
protected:
  WindowTest();
  ~WindowTest() override;

  // Handles every message that waits, as the program's loop would.
  void Pump();
  void Command(TMenuCommand command);
  std::string Write(const std::string& name, const fixtures::TDictionaryWriter& writer) const;
  // Opens path with File > Open, the open dialog answering with path.
  void Open(const std::string& path);
  // The user presses key in control (a list, a chooser).
  void Press(HWND control, WPARAM key);

  HWND Main() const { return Window.Handle(); }
  HWND Ctl(TMainControl id) const { return Window.Control(id); }
  std::wstring Text(TMainControl id) const;
  std::wstring StatusText() const;
  std::vector<std::wstring> MipMapLines() const;

  fixtures::TTempFolder Folder;
  fixtures::TScriptedDialogs Dialogs;
  TMainWindow Window{false};
  TViewerCore Core{Window, Dialogs};
};

}  // namespace quorbel::win32::testing
