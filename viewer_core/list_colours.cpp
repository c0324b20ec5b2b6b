#include "list_colours.h"

#include <algorithm>
#include <cmath>

namespace quorbel {

namespace {

// The four colours of a line as the list was always drawn: number, name part, mipmap
// count, size.
constexpr std::array<TRgb, 4> LineColours = {TRgb{0, 0, 255}, TRgb{0, 128, 0}, TRgb{255, 0, 0},
                                             TRgb{128, 128, 128}};

// The selected line: a light blue of its own rather than the system's selection colour,
// which is dark on most desktops and leaves the green, red and grey at under 2:1. The
// pieces keep their hues, darkened until each reads at 5:1 or better on it.
constexpr TRgb SelectionColour{204, 232, 255};
constexpr std::array<TRgb, 4> SelectedColours = {TRgb{0, 0, 192}, TRgb{0, 100, 0}, TRgb{176, 0, 0},
                                                 TRgb{88, 88, 88}};

// An sRGB channel as linear light.
double Linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(TRgb colour) {
  return 0.2126 * Linear(colour.R) + 0.7152 * Linear(colour.G) + 0.0722 * Linear(colour.B);
}

}  // namespace

TLineColours ListLineColours(bool selected) {
  if (!selected) return {false, TRgb{}, LineColours};
  return {true, SelectionColour, SelectedColours};
}

double ContrastRatio(TRgb a, TRgb b) {
  const double first = RelativeLuminance(a);
  const double second = RelativeLuminance(b);
  return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

}  // namespace quorbel
