/*
 * Builds small test textures, reads drawn pixels back from memory and drives the main window
 * through Windows messages. Each action ends by pumping the queue, so a test sees the state after
 * posted follow-up work too. Modal loops block the caller, so a script for one is stored first and
 * a thread timer runs it from inside that loop. That script sits in one slot shared by the whole
 * process, and window searches cover the calling thread, so all of this belongs on the window's
 * thread.
 */
#include "win32/tests/window_fixture.h"

#include <commctrl.h>

#include "win32/message_loop.h"
#include "win32/text.h"

namespace quorbel::win32::testing {

// The colour is stored low byte first, so 0xF800 becomes 00 F8; the zero indices after colour1
// select colour0 for each pixel.
TBytes SolidBlock(std::uint16_t colour565) {
  return {static_cast<std::uint8_t>(colour565), static_cast<std::uint8_t>(colour565 >> 8), 0, 0, 0, 0, 0, 0};
}

TBytes SolidAlphaBlock(std::uint8_t n, std::uint16_t colour565) {
  // Each alpha byte holds two pixels, so 5 gives 0x55; n must stay within 0 to 15 or its high bits
  // mix into the other pixel.
  TBytes block(8, static_cast<std::uint8_t>(n | n << 4));
  const TBytes colour = SolidBlock(colour565);
  block.insert(block.end(), colour.begin(), colour.end());
  return block;
}

TBytes Join(const std::vector<TBytes>& blocks) {
  TBytes bytes;
  for (const TBytes& block : blocks) bytes.insert(bytes.end(), block.begin(), block.end());
  return bytes;
}

TTextureSpec QuarterTexture(const std::string& name) {
  return {.Name = name, .Width = 8, .Height = 8, .Compression = 1,
          .Levels = {Join({SolidBlock(Red565), SolidBlock(Green565), SolidBlock(Blue565), SolidBlock(Grey565)}),
                     SolidBlock(Blue565)}};
}

TTextureSpec AlphaTexture(const std::string& name, const std::string& alphaName) {
  return {.Name = name, .AlphaName = alphaName, .AlphaFlag = 1, .Width = 8, .Height = 4, .Compression = 3,
          .Levels = {Join({SolidAlphaBlock(5, Red565), SolidAlphaBlock(12, Blue565)})}};
}

std::string NativePath(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

TDib::TDib(int width, int height) : FWidth(width), FHeight(height), FDC(CreateCompatibleDC(nullptr)) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height puts the top row first, which Pixel's y * FWidth + x relies on.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  FBitmap = CreateDIBSection(FDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  FBits = static_cast<std::uint32_t*>(bits);
  FOld = SelectObject(FDC, FBitmap);
}

TDib::~TDib() {
  // A bitmap cannot be deleted while selected into a DC, so the old one goes back first.
  SelectObject(FDC, FOld);
  DeleteObject(FBitmap);
  DeleteDC(FDC);
}

std::uint32_t DibColour(COLORREF colour) {
  // A COLORREF keeps red in its low byte, a DIB pixel in bits 16 to 23: RGB(255, 0, 0) is 0x0000FF
  // and becomes 0xFF0000.
  return static_cast<std::uint32_t>(GetRValue(colour)) << 16 | GetGValue(colour) << 8 | GetBValue(colour);
}

namespace {

struct TPendingScript {
  HWND Owner = nullptr;
  const wchar_t* ClassName = nullptr;
  std::function<void(HWND)> Script;
};

TPendingScript& Pending() {
  static TPendingScript pending;
  return pending;
}

void CALLBACK RunScript(HWND, UINT, UINT_PTR timer, DWORD) {
  const HWND window = FindOwned(Pending().Owner, Pending().ClassName);
  if (!window) return;  // not up yet: the timer comes again
  // Timer and slot are cleared before the script runs, so it can call WhenShown for a further
  // window, and a loop inside it cannot start it twice.
  KillTimer(nullptr, timer);
  const std::function<void(HWND)> script = std::move(Pending().Script);
  Pending() = {};
  script(window);
}

}  // namespace

void WhenShown(HWND owner, const wchar_t* className, std::function<void(HWND window)> script) {
  // A second call before the first script has run replaces that script.
  Pending() = {owner, className, std::move(script)};
  SetTimer(nullptr, 0, 20, RunScript);
}

HWND FindOwned(HWND owner, const wchar_t* className) {
  struct TSearch {
    HWND Owner;
    const wchar_t* ClassName;
    HWND Found = nullptr;
  } search{owner, className};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM data) -> BOOL {
        auto& search = *reinterpret_cast<TSearch*>(data);
        wchar_t name[64] = L"";
        GetClassNameW(window, name, 64);
        const bool classMatches = !search.ClassName || lstrcmpW(name, search.ClassName) == 0;
        // A null owner matches top-level windows that have no owner.
        if (IsWindowVisible(window) && GetWindow(window, GW_OWNER) == search.Owner && classMatches) {
          search.Found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

std::vector<HWND> Children(HWND window) {
  std::vector<HWND> children;
  // The enumeration also descends into children of children.
  EnumChildWindows(
      window,
      [](HWND child, LPARAM data) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  return children;
}

WindowTest::WindowTest() {
  Window.Attach(Core);
  Window.Show(SW_SHOWNORMAL);
  Pump();
}

// Waiting messages are handled here while Window and Core, destroyed after this body, still exist.
WindowTest::~WindowTest() { Pump(); }

void WindowTest::Pump() { ProcessPendingMessages(Window.Handle(), Window.Accelerators()); }

void WindowTest::Command(TMenuCommand command) {
  SendMessageW(Main(), WM_COMMAND, MAKEWPARAM(command, 0), 0);
  Pump();
}

std::string WindowTest::Write(const std::string& name, const fixtures::TDictionaryWriter& writer) const {
  const std::string path = NativePath(Folder.File(name));
  fixtures::SaveFile(path, writer.Bytes());
  return path;
}

void WindowTest::Open(const std::string& path) {
  // The answer must be queued first, because the command runs to its end inside SendMessageW.
  Dialogs.OpenAnswers.push_back(path);
  Command(cmOpen1);
}

void WindowTest::Press(HWND control, WPARAM key) {
  SendMessageW(control, WM_KEYDOWN, key, 1);
  // Bits 30 and 31 mark a key that was down and is now released.
  SendMessageW(control, WM_KEYUP, key, 1u | 3u << 30);
  Pump();
}

std::wstring WindowTest::Text(TMainControl id) const { return WindowText(Ctl(id)); }

std::wstring WindowTest::StatusText() const {
  wchar_t text[1024] = L"";
  // A bar in simple mode gives its one text as part 0.
  SendMessageW(Ctl(idStatus), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
  return text;
}

std::vector<std::wstring> WindowTest::MipMapLines() const {
  std::vector<std::wstring> lines;
  const HWND chooser = Ctl(idCbxMipMap);
  const auto count = SendMessageW(chooser, CB_GETCOUNT, 0, 0);
  for (LRESULT k = 0; k < count; ++k) {
    // The length excludes the terminating null: "0 - 8 x 8" needs 10 characters and is cut back to
    // 9.
    std::wstring line(static_cast<std::size_t>(SendMessageW(chooser, CB_GETLBTEXTLEN, k, 0)) + 1, L'\0');
    line.resize(static_cast<std::size_t>(SendMessageW(chooser, CB_GETLBTEXT, k, reinterpret_cast<LPARAM>(line.data()))));
    lines.push_back(line);
  }
  return lines;
}

}  // namespace quorbel::win32::testing
