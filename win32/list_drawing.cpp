/*
 * Draws a list line as coloured pieces and computes the width it takes without drawing it. Both
 * ways cut the line with CutListLine, so the measured width follows the pieces drawn. TLineWidths
 * asks for the font's advances once, then only adds them up.
 */
#include "win32/list_drawing.h"

#include <string>

#include "viewer_core/list_pieces.h"
#include "win32/handles.h"
#include "win32/text.h"

namespace quorbel::win32 {

void DrawListLine(HDC dc, const RECT& area, std::string_view line, bool selected, HFONT font, int indent) {
  const TLineColours colours = ListLineColours(selected);
  if (colours.OwnBackground) {
    const TBrush background(CreateSolidBrush(ColourOf(colours.Background)));
    FillRect(dc, &area, background.Get());
  } else {
    FillRect(dc, &area, GetSysColorBrush(COLOR_WINDOW));
  }
  TSelection selectedFont(dc, font);
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColour = GetTextColor(dc);
  // Latin-1 gives one wide character per byte, so the pieces' offsets into line fit text too.
  const std::wstring text = Latin1ToWide(line);
  int x = area.left + indent;
  const auto pieces = CutListLine(line);
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    // An empty piece is skipped, but k still counts it, so later pieces keep their colours.
    if (pieces[k].Length == 0) continue;
    const wchar_t* start = text.data() + pieces[k].Start;
    const int length = static_cast<int>(pieces[k].Length);
    SetTextColor(dc, ColourOf(colours.Pieces[k]));
    TextOutW(dc, x, area.top, start, length);
    SIZE size{};
    GetTextExtentPoint32W(dc, start, length, &size);
    // With x starting at 2 and pieces 20 and 50 wide, the pieces start at 2, 22 and 72.
    x += size.cx;
  }
  SetTextColor(dc, oldColour);
  SetBkMode(dc, oldMode);
}

TLineWidths::TLineWidths(HFONT font, int indent) : FIndent(indent) {
  const TWindowDC dc(nullptr);
  TSelection selectedFont(dc.Get(), font);
  INT advances[256] = {};
  GetCharWidth32W(dc.Get(), 0, 255, advances);
  for (std::size_t k = 0; k < FAdvances.size(); ++k) FAdvances[k] = advances[k];
}

// Piece by piece, as the line is drawn: where a "|" comes before the first "[", part of
// the line is drawn twice and takes its room twice.
int TLineWidths::Of(std::string_view line) const {
  int width = FIndent;
  // The cast keeps bytes from 128 up as valid indexes: 0xE9 is 233, where a signed char would give
  // -23.
  for (const TLinePiece& piece : CutListLine(line))
    for (std::size_t k = piece.Start; k < piece.Start + piece.Length; ++k)
      width += FAdvances[static_cast<unsigned char>(line[k])];
  return width;
}

}  // namespace quorbel::win32
