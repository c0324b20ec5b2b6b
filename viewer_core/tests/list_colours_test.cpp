// The colours of a list line: the four the list always had, and a selected line that reads.
#include <gtest/gtest.h>

#include <ostream>

#include "viewer_core/list_colours.h"

namespace quorbel {

void PrintTo(const TRgb& colour, std::ostream* out) {
  *out << '(' << int{colour.R} << ", " << int{colour.G} << ", " << int{colour.B} << ')';
}

namespace {

constexpr TRgb Black{0, 0, 0};
constexpr TRgb White{255, 255, 255};

TEST(ListColours, ContrastRatioAsTheGuidelinesComputeIt) {
  struct TCase {
    TRgb A, B;
    double Ratio;
  };
  const TCase cases[] = {
      {Black, White, 21.0},
      {White, White, 1.0},
      {{128, 128, 128}, White, 3.95},
      {{0, 0, 255}, White, 8.59},
      {{255, 0, 0}, White, 4.00},
      {{0, 128, 0}, White, 5.14},
      // The old size grey on the common desktop selection colour: why the selected line
      // could not be read.
      {{128, 128, 128}, {0, 120, 215}, 1.14},
  };
  for (const TCase& c : cases) {
    EXPECT_NEAR(ContrastRatio(c.A, c.B), c.Ratio, 0.01) << ::testing::PrintToString(c.A);
    EXPECT_DOUBLE_EQ(ContrastRatio(c.A, c.B), ContrastRatio(c.B, c.A));
  }
}

TEST(ListColours, UnselectedLineKeepsItsFourColoursOnTheListsBackground) {
  const TLineColours colours = ListLineColours(false);
  EXPECT_FALSE(colours.OwnBackground);
  EXPECT_EQ(colours.Pieces,
            (std::array<TRgb, 4>{TRgb{0, 0, 255}, TRgb{0, 128, 0}, TRgb{255, 0, 0}, TRgb{128, 128, 128}}));
}

int Sign(int value) { return (value > 0) - (value < 0); }

// Every piece reads at 4.5:1 on a light selection colour, and is a darker shade of its
// unselected colour: no channel lighter, the channels in the same order, so that blue
// stays blue and grey stays grey.
TEST(ListColours, SelectedLineReadsInDarkerShadesOfTheSameHues) {
  const TLineColours selected = ListLineColours(true);
  const TLineColours plain = ListLineColours(false);
  ASSERT_TRUE(selected.OwnBackground);
  EXPECT_GT(ContrastRatio(selected.Background, Black), ContrastRatio(selected.Background, White)) << "light";
  EXPECT_NE(selected.Background, White) << "a selection must show";
  for (std::size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE("piece " + std::to_string(k + 1));
    const TRgb shade = selected.Pieces[k];
    const TRgb base = plain.Pieces[k];
    EXPECT_GE(ContrastRatio(shade, selected.Background), 4.5);
    EXPECT_LE(shade.R, base.R);
    EXPECT_LE(shade.G, base.G);
    EXPECT_LE(shade.B, base.B);
    const int s[3] = {shade.R, shade.G, shade.B};
    const int b[3] = {base.R, base.G, base.B};
    for (int i = 0; i < 3; ++i)
      for (int j = i + 1; j < 3; ++j) EXPECT_EQ(Sign(s[i] - s[j]), Sign(b[i] - b[j])) << "channels " << i << j;
  }
}

}  // namespace
}  // namespace quorbel
