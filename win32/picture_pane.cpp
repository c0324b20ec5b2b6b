#include "win32/picture_pane.h"

#include "viewer_core/picture_rows.h"
#include "win32/handles.h"
#include "win32/window_instance.h"

namespace quorbel::win32 {

namespace {

constexpr wchar_t ClassName[] = L"QuorbelPicture";

}  // namespace

void TPicturePane::Create(HWND parent, int id) {
  // CS_HREDRAW | CS_VREDRAW: the centre moves with every change of size.
  RegisterClassOnce(ClassName, WindowProc, CS_HREDRAW | CS_VREDRAW, COLOR_BTNFACE);
  FWindow = CreateWindowExW(0, ClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), this);
}

void TPicturePane::Show(const TPixelGrid& grid, bool alphaView) {
  FWidth = static_cast<LONG>(grid.Width());
  FHeight = static_cast<LONG>(grid.Height());
  // Resized, never freed and zero-filled: every pixel is written below, and under Wine a
  // fresh 16 MiB block for each picture cost ten times the decode.
  FPixels.resize(static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight));
  for (LONG y = 0; y < FHeight; ++y)
    PictureRow(grid.Row(static_cast<std::uint32_t>(y)), FPixels.data() + static_cast<std::size_t>(y) * FWidth,
               static_cast<std::uint32_t>(FWidth), alphaView);
  InvalidateRect(FWindow, nullptr, FALSE);
}

// The buffer is kept for the next picture (see Show); only what is shown goes.
void TPicturePane::Clear() {
  FWidth = FHeight = 0;
  InvalidateRect(FWindow, nullptr, FALSE);
}

void TPicturePane::SetStretch(bool stretch) {
  FStretch = stretch;
  InvalidateRect(FWindow, nullptr, FALSE);
}

RECT TPicturePane::PictureRect(const RECT& area) const {
  if (FStretch) return area;
  // Centred as the old image control did it: halves of a negative room truncate to 0.
  const LONG left = area.left + (area.right - area.left - FWidth) / 2;
  const LONG top = area.top + (area.bottom - area.top - FHeight) / 2;
  return {left, top, left + FWidth, top + FHeight};
}

void TPicturePane::Paint(HDC dc, const RECT& area) const {
  if (FWidth == 0 || FHeight == 0) {
    FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
    return;
  }
  const RECT picture = PictureRect(area);
  const int saved = SaveDC(dc);
  ExcludeClipRect(dc, picture.left, picture.top, picture.right, picture.bottom);
  FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
  RestoreDC(dc, saved);

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = FWidth;
  info.bmiHeader.biHeight = -FHeight;  // top-down: the first row is the top one
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // Nearest pixel: a stretched texture shows its texels, never a blend of them.
  const int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
  StretchDIBits(dc, picture.left, picture.top, picture.right - picture.left, picture.bottom - picture.top, 0, 0,
                FWidth, FHeight, FPixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
  SetStretchBltMode(dc, oldMode);
}

LRESULT CALLBACK TPicturePane::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  TPicturePane* pane = InstanceOf<TPicturePane>(window, message, lParam);
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // Paint covers every pixel
    case WM_PAINT: {
      TPaint paint(window);
      RECT area;
      GetClientRect(window, &area);
      pane->Paint(paint.DC(), area);
      return 0;
    }
    case WM_PRINTCLIENT: {
      RECT area;
      GetClientRect(window, &area);
      pane->Paint(reinterpret_cast<HDC>(wParam), area);
      return 0;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace quorbel::win32
