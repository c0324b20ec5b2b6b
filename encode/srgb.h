#pragma once
// sRGB's transfer function, so that mipmaps average light rather than code values: the
// mean of black and white is 188 in sRGB, not 128.
#include <array>
#include <cstdint>

namespace quorbel {

struct TSrgbTables {
  // The linear light of each 8-bit sRGB value, 0 to 1.
  std::array<float, 256> Linear;
  // Entry v is the linear light where rounding moves from v to v + 1: the decoding of the
  // half step between them.
  std::array<float, 255> Boundaries;
};

// Built once, on first use; fetch them once per level, not per pixel.
const TSrgbTables& SrgbTables();

// The 8-bit sRGB value nearest to linear light (0 to 1) once encoded: the value v for
// which 255 * encode(linear) lies within half a step of v, halves rounding up.
std::uint8_t LinearToSrgb(const TSrgbTables& tables, float linear);

}  // namespace quorbel
