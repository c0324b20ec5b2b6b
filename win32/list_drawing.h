#pragma once
// One line of the texture list, drawn in its four colours: the number blue, the name part
// green, the mipmap count red and the size grey, one piece after the other from 2 pixels
// in, at the line's top. The colours do not change on the selection.
#include <windows.h>

#include <array>
#include <string_view>

namespace quorbel::win32 {

inline constexpr std::array<COLORREF, 4> ListPieceColours = {RGB(0, 0, 255), RGB(0, 128, 0), RGB(255, 0, 0),
                                                              RGB(128, 128, 128)};

// Fills area with the selection colour when selected, the list's background otherwise,
// and draws line (Latin-1) in font over it.
void DrawListLine(HDC dc, const RECT& area, std::string_view line, bool selected, HFONT font, int indent);

}  // namespace quorbel::win32
