#pragma once
// Image1: the display area right of the list. It holds the shown picture as a 32-bit
// top-down DIB and draws it centred at its own size, cut off where the area is smaller,
// or stretched to the whole area. The area does not scroll.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "dictionary/pixel_grid.h"

namespace quorbel::win32 {

class TPicturePane {
public:
  void Create(HWND parent, int id);
  HWND Handle() const { return FWindow; }

  void Show(const TPixelGrid& grid, bool alphaView);
  void Clear();
  bool Stretched() const { return FStretch; }
  void SetStretch(bool stretch);

  // Draws the picture and the background around it into dc as into an area of that size.
  void Paint(HDC dc, const RECT& area) const;

private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  RECT PictureRect(const RECT& area) const;

  HWND FWindow = nullptr;
  std::vector<std::uint32_t> FPixels;  // rows top to bottom, 0xFFRRGGBB
  LONG FWidth = 0;
  LONG FHeight = 0;
  bool FStretch = false;
};

}  // namespace quorbel::win32
