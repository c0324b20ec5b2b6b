#pragma once
// A decoded image. It behaves as a grid of Width columns of Height pixels indexed [x][y],
// but is stored as one flat buffer row by row, so that rows can be copied out whole.
#include <cstdint>
#include <vector>

namespace quorbel {

// A pixel holds blue, green, red, alpha in memory order: read as a little-endian
// 32-bit number it is alpha << 24 | red << 16 | green << 8 | blue.
using TPixel = std::uint32_t;

class TPixelGrid {
public:
  std::uint32_t Width() const { return FWidth; }
  // The length of each column; 0 when the grid has no columns.
  std::uint32_t Height() const { return FHeight; }

  // Becomes width columns of height pixels. A cell that existed before keeps its value,
  // every new cell is zero. Throws EOutOfMemory beyond MaxGridPixels.
  void Resize(std::uint32_t width, std::uint32_t height);

  TPixel& At(std::uint32_t x, std::uint32_t y) { return FCells[std::size_t{y} * FWidth + x]; }
  TPixel At(std::uint32_t x, std::uint32_t y) const { return FCells[std::size_t{y} * FWidth + x]; }
  TPixel* Row(std::uint32_t y) { return FCells.data() + std::size_t{y} * FWidth; }
  const TPixel* Row(std::uint32_t y) const { return FCells.data() + std::size_t{y} * FWidth; }

private:
  std::vector<TPixel> FCells;
  std::uint32_t FWidth = 0;
  std::uint32_t FHeight = 0;
};

}  // namespace quorbel
