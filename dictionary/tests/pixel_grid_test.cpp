// The grid's resize rule: cells that existed keep their bytes, new cells are zero.
#include <gtest/gtest.h>

#include "dictionary/errors.h"
#include "dictionary/limits.h"
#include "dictionary/pixel_grid.h"

namespace quorbel {
namespace {

// Gives each cell in these small grids a value of its own, and the high bits keep it from being
// zero, so a kept cell can't be mistaken for a cleared one. Cell (2, 1) holds 0xA0000201.
TPixel Marked(std::uint32_t x, std::uint32_t y) { return 0xA0000000u | (x << 8) | y; }

TPixelGrid MarkedGrid(std::uint32_t width, std::uint32_t height) {
  TPixelGrid grid;
  grid.Resize(width, height);
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) grid.At(x, y) = Marked(x, y);
  return grid;
}

struct TResizeCase {
  std::uint32_t Width;
  std::uint32_t Height;
};

class GridResize : public testing::TestWithParam<TResizeCase> {};

TEST_P(GridResize, KeepsOldCellsAndZeroesNewOnes) {
  const std::uint32_t oldWidth = 5, oldHeight = 3;
  TPixelGrid grid = MarkedGrid(oldWidth, oldHeight);
  const auto [width, height] = GetParam();
  grid.Resize(width, height);
  ASSERT_EQ(grid.Width(), width);
  ASSERT_EQ(grid.Height(), height);
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x)
      EXPECT_EQ(grid.At(x, y), x < oldWidth && y < oldHeight ? Marked(x, y) : 0u) << x << "," << y;
}

// Covers the same size, wider, taller, smaller both ways, narrower but taller, and wider but
// lower. With 5 x 0 the cell loops run no rounds, so only the two dimensions are checked.
INSTANTIATE_TEST_SUITE_P(Cases, GridResize,
                         testing::Values(TResizeCase{5, 3}, TResizeCase{7, 3}, TResizeCase{5, 6}, TResizeCase{2, 2},
                                         TResizeCase{3, 6}, TResizeCase{8, 1}, TResizeCase{5, 0}));

TEST(GridResize, WidthZeroLeavesNoColumnsAndForgetsTheCells) {
  TPixelGrid grid = MarkedGrid(4, 4);
  // A width of zero also drops the height asked for: 9 is reported as 0, whereas Resize(4, 0)
  // below keeps its 4 columns.
  grid.Resize(0, 9);
  EXPECT_EQ(grid.Width(), 0u);
  EXPECT_EQ(grid.Height(), 0u);
  grid.Resize(2, 2);
  // Cell (1, 1) lay inside the old 4 x 4 grid, so a nonzero value here would be an old one come
  // back.
  EXPECT_EQ(grid.At(1, 1), 0u);
}

TEST(GridResize, HeightZeroLeavesColumnsOfNoPixelsAndForgetsTheCells) {
  TPixelGrid grid = MarkedGrid(4, 4);
  grid.Resize(4, 0);
  EXPECT_EQ(grid.Width(), 4u);
  EXPECT_EQ(grid.Height(), 0u);
  grid.Resize(4, 2);
  EXPECT_EQ(grid.At(3, 1), 0u);
}

TEST(GridResize, RefusesMoreThanTheLimitAndStaysAsItWas) {
  TPixelGrid grid = MarkedGrid(3, 2);
  EXPECT_THROW(grid.Resize(65535, 65535), EOutOfMemory);
  // The division rounds down, so adding 1 puts the product just above the limit, by at most 4096
  // pixels.
  EXPECT_THROW(grid.Resize(MaxGridPixels / 4096 + 1, 4096), EOutOfMemory);
  EXPECT_EQ(grid.Width(), 3u);
  EXPECT_EQ(grid.Height(), 2u);
  EXPECT_EQ(grid.At(2, 1), Marked(2, 1));
}

}  // namespace
}  // namespace quorbel
