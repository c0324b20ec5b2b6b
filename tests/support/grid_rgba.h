#pragma once
// A decoded grid as R, G, B, A bytes row by row, top row first: the order image files and
// their readers use, for comparing a grid with an image read back.
#include <cstdint>
#include <vector>

#include "dictionary/pixel_grid.h"

namespace quorbel::fixtures {

inline std::vector<std::uint8_t> GridRgba(const TPixelGrid& grid) {
  std::vector<std::uint8_t> rgba;
  rgba.reserve(std::size_t{grid.Width()} * grid.Height() * 4);
  for (std::uint32_t y = 0; y < grid.Height(); ++y)
    for (std::uint32_t x = 0; x < grid.Width(); ++x) {
      const TPixel p = grid.At(x, y);
      rgba.insert(rgba.end(), {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                               static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)});
    }
  return rgba;
}

}  // namespace quorbel::fixtures
