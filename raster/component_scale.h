#pragma once
// Exact widening to 8 bits: an n-bit component c becomes the nearest integer to
// c * 255 / (2^n - 1), and a DXT interpolant the nearest integer to its exact weighted
// mean scaled the same way. Widening by bit replication first ((c << 3) | (c >> 2) for
// 5 bits) is off by one for some values, so the tables hold the quotients themselves.
#include <array>
#include <cstddef>
#include <cstdint>

namespace quorbel {

// The nearest integer to value * 255 / max. A half can only arise for DXT1's
// three-colour midpoint ((0 + 31) * 255 / 62 = 127.5); it rounds up.
constexpr std::uint8_t ScaleTo8(std::uint32_t value, std::uint32_t max) {
  return static_cast<std::uint8_t>((2 * value * 255 + max) / (2 * max));
}

// ScaleTo8 of every value from 0 to Max.
template <std::uint32_t Max>
constexpr std::array<std::uint8_t, Max + 1> ScaleTable() {
  std::array<std::uint8_t, Max + 1> table{};
  for (std::uint32_t value = 0; value <= Max; ++value) table[value] = ScaleTo8(value, Max);
  return table;
}

inline constexpr auto Scale4 = ScaleTable<15>();  // n * 17
inline constexpr auto Scale5 = ScaleTable<31>();
inline constexpr auto Scale6 = ScaleTable<63>();

// The same quotients by multiplication and shift, for loops the compiler can vectorise.
// The checks below prove them equal to the tables for every value.
constexpr std::uint32_t Widen5(std::uint32_t c) { return (c * 527 + 23) >> 6; }
constexpr std::uint32_t Widen6(std::uint32_t c) { return (c * 259 + 33) >> 6; }

constexpr bool WideningMatchesTables() {
  for (std::uint32_t c = 0; c < 32; ++c)
    if (Widen5(c) != Scale5[c]) return false;
  for (std::uint32_t c = 0; c < 64; ++c)
    if (Widen6(c) != Scale6[c]) return false;
  return true;
}
static_assert(WideningMatchesTables());

// The tables of DXT colour blocks: endpoints, and interpolants indexed by the weighted sum
// of the two endpoint components: thirds by 2 * c0 + c1 (so (2 * r0 + r1) * 255 / (3 * 31)),
// halves by c0 + c1. They are kept in one object, so that a block's fifteen look-ups need
// one base address in a register rather than six.
struct TDxtTables {
  std::array<std::uint8_t, 32> Scale5 = ScaleTable<31>();
  std::array<std::uint8_t, 64> Scale6 = ScaleTable<63>();
  std::array<std::uint8_t, 3 * 31 + 1> Third5 = ScaleTable<3 * 31>();
  std::array<std::uint8_t, 3 * 63 + 1> Third6 = ScaleTable<3 * 63>();
  std::array<std::uint8_t, 2 * 31 + 1> Half5 = ScaleTable<2 * 31>();
  std::array<std::uint8_t, 2 * 63 + 1> Half6 = ScaleTable<2 * 63>();
};
inline constexpr TDxtTables DxtTables{};

}  // namespace quorbel
