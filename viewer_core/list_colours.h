#pragma once
// The colours of a line of the texture list, shared by both windows. A line keeps its four
// colours (number blue, name green, mipmap count red, size grey); the selected line is
// drawn on a light selection colour with darker shades of the same four, so that every
// piece reads at a contrast of 4.5:1 or better.
#include <array>
#include <cstdint>

namespace quorbel {

struct TRgb {
  std::uint8_t R = 0;
  std::uint8_t G = 0;
  std::uint8_t B = 0;
  bool operator==(const TRgb&) const = default;
};

struct TLineColours {
  bool OwnBackground = false;     // false: the list's own background, as the list prepares it
  TRgb Background;                // with OwnBackground: the fill of the line
  std::array<TRgb, 4> Pieces;     // pieces 1 to 4 of CutListLine
};

TLineColours ListLineColours(bool selected);

// The contrast ratio of two colours as the accessibility guidelines define it: from 1
// (the same) to 21 (black on white).
double ContrastRatio(TRgb a, TRgb b);

}  // namespace quorbel
