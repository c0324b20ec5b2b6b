/*
 * Resizes a flat, row-by-row pixel buffer and keeps the top-left part that the old and new sizes
 * share. The dimensions are stored last, so a resize that throws leaves the old image whole.
 */
#include "pixel_grid.h"

#include <algorithm>
#include <bit>
#include <new>
#include <string>

#include "errors.h"
#include "limits.h"

namespace quorbel {

static_assert(std::endian::native == std::endian::little,
              "pixels are kept as little-endian 32-bit words in blue, green, red, alpha order");

void TPixelGrid::Resize(std::uint32_t width, std::uint32_t height) {
  if (width == 0) height = 0;  // no columns, so no cells
  // Widened to 64 bits first: in 32 bits 65536 x 65536 would wrap to 0 and pass the limit.
  if (std::uint64_t{width} * height > MaxGridPixels)
    throw EOutOfMemory("Out of memory: an image of " + std::to_string(width) + " x " +
                       std::to_string(height) + " pixels is larger than the " +
                       std::to_string(MaxGridPixels) + " pixels that Quorbel decodes.");
  if (width == FWidth && height == FHeight) return;
  try {
    if (width == FWidth) {
      FCells.resize(std::size_t{width} * height);  // rows added at the bottom start at zero
    } else {
      // A new width moves the start of every row but the first: from 4 to 6 columns, pixel (1, 2)
      // goes from index 9 to 13.
      std::vector<TPixel> cells(std::size_t{width} * height);
      const std::uint32_t keepWidth = std::min(width, FWidth);
      const std::uint32_t keepHeight = std::min(height, FHeight);
      for (std::uint32_t y = 0; y < keepHeight; ++y)
        std::copy_n(Row(y), keepWidth, cells.data() + std::size_t{y} * width);
      FCells.swap(cells);
    }
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory("Out of memory: no room for an image of " + std::to_string(width) + " x " +
                       std::to_string(height) + " pixels.");
  }
  FWidth = width;
  FHeight = height;
}

}  // namespace quorbel
