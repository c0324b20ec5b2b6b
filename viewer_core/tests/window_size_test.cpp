// The main window's least size, which both windows take from the core.
#include <gtest/gtest.h>

#include "viewer_core/window_size.h"

namespace quorbel::testing {
namespace {

struct TLeastCase {
  const char* Name;
  int Percent;      // of 96 dpi
  int LeastColumn;  // in the window's pixels
  TAreaSize Least;
};

// Width: two borders, the column, the splitter and 16 pixels of picture. Height: two
// borders, four list lines of 13 pixels, and the panels of 44 and 52 pixels.
TEST(LeastPanelArea, HoldsTheColumnAStripOfPictureAndFourListLinesAboveThePanels) {
  const TLeastCase cases[] = {
      {"design column", 100, 258, {2 + 258 + 3 + 16 + 2, 2 + 52 + 44 + 52 + 2}},
      {"column widened for the font", 100, 371, {2 + 371 + 3 + 16 + 2, 152}},
      {"at 200 per cent", 200, 516, {4 + 516 + 6 + 32 + 4, 304}},
      {"at 150 per cent", 150, 387, {3 + 387 + 5 + 24 + 3, 3 + 4 * 20 + 66 + 78 + 3}},
  };
  for (const TLeastCase& c : cases) {
    const auto scale = [&](int length) { return (length * c.Percent + 50) / 100; };  // rounded, as MulDiv does
    EXPECT_EQ(LeastPanelArea(c.LeastColumn, scale), c.Least) << c.Name;
  }
}

}  // namespace
}  // namespace quorbel::testing
