#pragma once
// One line of the texture list, drawn in its four colours (the number, the name part, the
// mipmap count and the size, as the core's ListLineColours gives them), one piece after the
// other from indent pixels in, at the line's top.
#include <windows.h>

#include <array>
#include <string_view>

#include "viewer_core/list_colours.h"

namespace quorbel::win32 {

inline COLORREF ColourOf(TRgb colour) { return RGB(colour.R, colour.G, colour.B); }

// Fills area with the line's background (the list's own, or the selected line's colour)
// and draws line (Latin-1) in font over it.
void DrawListLine(HDC dc, const RECT& area, std::string_view line, bool selected, HFONT font, int indent);

// The width DrawListLine takes for a line, indent included, from a table of the font's
// advances of the 256 Latin-1 characters: cheap enough to measure every line of a load of
// 100,000 textures, which a text-extent call per line is not.
class TLineWidths {
public:
  TLineWidths(HFONT font, int indent);
  int Of(std::string_view line) const;

private:
  std::array<int, 256> FAdvances{};
  int FIndent;
};

}  // namespace quorbel::win32
