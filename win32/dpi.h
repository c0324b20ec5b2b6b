#pragma once
// Sizes at the window's dots per inch. Every size of the layout is stated for 96 dpi,
// as the form describes it, and scaled once per layout; the font is made anew at each
// change of dpi (a move to another monitor), so nothing is stretched as a bitmap.
#include <windows.h>

#include <string_view>

#include "win32/handles.h"

namespace quorbel::win32 {

struct TScale {
  UINT Dpi = USER_DEFAULT_SCREEN_DPI;
  int operator()(int pixels) const { return MulDiv(pixels, static_cast<int>(Dpi), USER_DEFAULT_SCREEN_DPI); }
};

// The dpi the window is shown at (96 before a window exists).
TScale ScaleOf(HWND window);

// The window font: characters 11 pixels high at 96 dpi (8 points), as the form's font;
// the dialog font of the system ("MS Shell Dlg 2") stands in for the old bitmap font,
// which does not scale.
TFont MakeWindowFont(TScale scale);

// The width and height of text in font.
SIZE TextExtent(HFONT font, std::wstring_view text);
int TextWidth(HFONT font, std::wstring_view text);
// The height of a line of the font.
int TextHeight(HFONT font);

// Gives window and every child of it the font.
void SetFontOfAll(HWND window, HFONT font);

}  // namespace quorbel::win32
