/*
 * Finds the dpi to scale by, makes the window font for it and measures text in a font. A layout
 * takes its scale first, then the font, then the text sizes, since each depends on the one before.
 */
#include "win32/dpi.h"

namespace quorbel::win32 {

TScale ScaleOf(HWND window) {
  const UINT dpi = window ? GetDpiForWindow(window) : 0;
  return {dpi ? dpi : USER_DEFAULT_SCREEN_DPI};
}

TFont MakeWindowFont(TScale scale) {
  LOGFONTW font{};
  // A negative height asks for the height of the characters without the internal leading: -11 at
  // 96 dpi, -22 at 192.
  font.lfHeight = -scale(11);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = DEFAULT_QUALITY;
  lstrcpynW(font.lfFaceName, L"MS Shell Dlg 2", LF_FACESIZE);
  return TFont(CreateFontIndirectW(&font));
}

SIZE TextExtent(HFONT font, std::wstring_view text) {
  // A null window gives the screen's device context, so text can be measured without a window.
  TWindowDC screen(nullptr);
  TSelection selected(screen.Get(), font);
  SIZE size{};
  GetTextExtentPoint32W(screen.Get(), text.data(), static_cast<int>(text.size()), &size);
  return size;
}

int TextWidth(HFONT font, std::wstring_view text) { return static_cast<int>(TextExtent(font, text).cx); }

int TextHeight(HFONT font) { return static_cast<int>(TextExtent(font, L"Ag").cy); }

namespace {

BOOL CALLBACK SetFontOfChild(HWND child, LPARAM font) {
  SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
  return TRUE;
}

}  // namespace

void SetFontOfAll(HWND window, HFONT font) {
  SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  EnumChildWindows(window, SetFontOfChild, reinterpret_cast<LPARAM>(font));
}

}  // namespace quorbel::win32
