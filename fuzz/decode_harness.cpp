// The block decoder on arbitrary bytes, checked cell by cell against a reference decoder
// that follows the block layout literally: a grid of columns, one 8-byte read at a time.
#include <algorithm>
#include <vector>

#include "dictionary/block_decoder.h"
#include "dictionary/errors.h"
#include "dictionary/limits.h"
#include "harness.h"

namespace quorbel::fuzz {

namespace {

constexpr std::size_t PrefixSize = 5;  // width and height (16-bit, little-endian), flags

// Past this many cells the reference is not kept: comparing a large grid on every input
// would slow the fuzzer to a crawl, and the large decodes still run under the sanitizers.
constexpr std::uint64_t ReferenceCells = std::uint64_t{1} << 18;

// Columns of cells, indexed [x][y], resized exactly as the decoder's grid must be.
using TColumns = std::vector<std::vector<TPixel>>;

void ResizeColumns(TColumns& columns, std::uint32_t width, std::uint32_t height) {
  columns.resize(width);
  for (auto& column : columns) column.resize(height);
}

void DecodeReference(TReadStream& stream, std::uint32_t width, std::uint32_t height, bool hasAlpha,
                     TColumns& columns) {
  ResizeColumns(columns, width, height);
  std::uint8_t alpha[8] = {};
  std::uint8_t colour[8] = {};
  for (std::uint32_t by = 0; by < height / 4; ++by) {
    for (std::uint32_t bx = 0; bx < width / 4; ++bx) {
      if (hasAlpha) stream.Read(alpha, 8);
      stream.Read(colour, 8);
      const TPalette palette = MakePalette(static_cast<std::uint16_t>(colour[0] | colour[1] << 8),
                                           static_cast<std::uint16_t>(colour[2] | colour[3] << 8));
      for (std::uint32_t r = 0; r < 4; ++r) {
        const std::uint32_t word = alpha[2 * r] | alpha[2 * r + 1] << 8;
        for (std::uint32_t i = 0; i < 4; ++i) {
          TPixel& pixel = columns[4 * bx + i][4 * by + r];
          const std::uint32_t a = hasAlpha ? ((word >> (4 * i)) & 15u) * 17u : 255u;
          pixel = (pixel & 0x00FFFFFFu) | a << 24;
          StoreBGR(palette.Colours[(colour[4 + r] >> (2 * i)) & 3u], pixel);
        }
      }
    }
  }
}

void CompareWithReference(const TPixelGrid& grid, const TColumns& columns) {
  if (grid.Width() != columns.size()) Fail("grid width differs from the reference");
  const std::size_t height = columns.empty() ? 0 : columns[0].size();
  if (grid.Height() != height) Fail("grid height differs from the reference");
  for (std::uint32_t x = 0; x < grid.Width(); ++x)
    for (std::uint32_t y = 0; y < grid.Height(); ++y)
      if (grid.At(x, y) != columns[x][y]) Fail("decoded pixel differs from the reference");
}

// Persist across inputs, as the window's one grid does, so that the resize rule is exercised.
TPixelGrid Grid;
TColumns Reference;

}  // namespace

void RunDecode(const std::uint8_t* data, std::size_t size, const TBounds& bounds) {
  if (size < PrefixSize) return;
  const auto width = static_cast<std::uint16_t>(data[0] | data[1] << 8);
  const auto height = static_cast<std::uint16_t>(data[2] | data[3] << 8);
  const bool hasAlpha = (data[4] & 1) != 0;
  const std::uint64_t cells = std::uint64_t{width} * height;
  if (cells > bounds.MaxGridCells && cells <= MaxGridPixels) return;
  const bool checked = cells <= ReferenceCells;
  TMemoryStream stream(data + PrefixSize, size - PrefixSize);
  try {
    DecodeBlocks(stream, width, height, hasAlpha, Grid);
  } catch (const EOutOfMemory&) {
    // Refused before anything changed: the grid must still match the reference.
    if (cells <= MaxGridPixels) Fail("a grid within the limit was refused");
    CompareWithReference(Grid, Reference);
    return;
  }
  const std::uint64_t blockBytes = std::uint64_t{width / 4u} * (height / 4u) * (hasAlpha ? 16 : 8);
  if (stream.Position() != static_cast<std::int64_t>(std::min<std::uint64_t>(blockBytes, size - PrefixSize)))
    Fail("decoder read a different number of bytes than its blocks hold");
  if (!checked) {
    // Start both again from empty rather than copy a large grid into the reference.
    Grid.Resize(0, 0);
    Reference.clear();
    return;
  }
  TMemoryStream again(data + PrefixSize, size - PrefixSize);
  DecodeReference(again, width, height, hasAlpha, Reference);
  CompareWithReference(Grid, Reference);
}

}  // namespace quorbel::fuzz
