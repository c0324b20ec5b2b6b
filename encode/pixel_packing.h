#pragma once
// The uncompressed pixel formats packed as raster/ reads them (row_decoders.cpp): 8888 and
// 888 as blue, green, red and alpha bytes (888 stores 255 in its unused byte), the 16-bit
// formats as little-endian words with red in the high bits; LUM8 a grey byte, A8 an alpha
// byte, A8L8 grey then alpha.
#include <array>
#include <cstdint>
#include <vector>

#include "encode/rgba_image.h"
#include "encode/texture_format.h"
#include "raster/component_scale.h"

namespace quorbel {

// For each 8-bit value, the n-bit value whose widening by raster/ (ScaleTo8) lies nearest
// to it. Where two lie equally near, the one nearer in exact terms (value * max / 255)
// wins, so that the choice does not depend on the decoder's own rounding of halves.
template <std::uint32_t Max>
constexpr std::array<std::uint8_t, 256> NearestTable() {
  std::array<std::uint8_t, 256> table{};
  for (std::uint32_t value = 0; value < 256; ++value) {
    std::uint32_t best = 0;
    for (std::uint32_t candidate = 1; candidate <= Max; ++candidate) {
      const int distance = ScaleTo8(candidate, Max) - static_cast<int>(value);
      const int bestDistance = ScaleTo8(best, Max) - static_cast<int>(value);
      // Exact distances in units of 1 / 255 of a step, compared when the 8-bit ones tie.
      const int exact = static_cast<int>(candidate * 255) - static_cast<int>(value * Max);
      const int bestExact = static_cast<int>(best * 255) - static_cast<int>(value * Max);
      const bool nearer = distance * distance < bestDistance * bestDistance ||
                          (distance * distance == bestDistance * bestDistance && exact * exact < bestExact * bestExact);
      if (nearer) best = candidate;
    }
    table[value] = static_cast<std::uint8_t>(best);
  }
  return table;
}

inline constexpr auto Nearest4 = NearestTable<15>();
inline constexpr auto Nearest5 = NearestTable<31>();
inline constexpr auto Nearest6 = NearestTable<63>();

// The level's pixels in format, an uncompressed one (8888 ... 555, LUM8, A8, A8L8), row by row.
std::vector<std::uint8_t> PackLevel(const TRgbaImage& level, TTextureFormat format);

}  // namespace quorbel
