#pragma once
// Exact widening to 8 bits: an n-bit component c becomes the nearest integer to
// c * 255 / (2^n - 1), and a DXT interpolant the nearest integer to its exact weighted
// mean scaled the same way. Widening by bit replication first ((c << 3) | (c >> 2) for
// 5 bits) is off by one for some values, so the tables and formulas below give the
// quotients themselves.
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

// DXT colour interpolants by multiplication and shift, in 16-bit arithmetic so that many
// blocks can be served at once (block_tables.cpp). Each takes the weighted sum t of two
// endpoint components and gives the nearest integer to the exact weighted mean scaled to
// 8 bits: thirds take t = 2 * c0 + c1 (or c0 + 2 * c1, or 3 * c for an endpoint itself),
// so (2 * r0 + r1) * 255 / (3 * 31); halves take t = c0 + c1. The result is the high half
// of (Times * t + Plus) * HighMultiplier; the constants were found by search, and the
// check below proves every one against ScaleTo8 for every t.
struct TLaneScale {
  std::uint16_t Times;
  std::uint16_t Plus;
  std::uint16_t HighMultiplier;
};
inline constexpr TLaneScale Thirds5{11, 2, 16335};  // t <= 3 * 31
inline constexpr TLaneScale Thirds6{11, 4, 8039};   // t <= 3 * 63
inline constexpr TLaneScale Halves5{8, 1, 33690};   // t <= 2 * 31
inline constexpr TLaneScale Halves6{4, 1, 33158};   // t <= 2 * 63

// The high half of a product of two 16-bit values.
constexpr std::uint16_t HighHalf(std::uint16_t x, std::uint16_t multiplier) {
  return static_cast<std::uint16_t>((std::uint32_t{x} * multiplier) >> 16);
}

// A value known to fit 16 bits, as a 16-bit lane.
constexpr std::uint16_t Lane(std::uint32_t value) { return static_cast<std::uint16_t>(value); }

constexpr std::uint16_t ScaleLane(std::uint16_t t, TLaneScale scale) {
  return HighHalf(Lane(scale.Times * t + scale.Plus), scale.HighMultiplier);
}

constexpr bool LaneScalesMatchScaleTo8() {
  for (std::uint16_t t = 0; t <= 3 * 31; ++t)
    if (ScaleLane(t, Thirds5) != ScaleTo8(t, 3 * 31)) return false;
  for (std::uint16_t t = 0; t <= 3 * 63; ++t)
    if (ScaleLane(t, Thirds6) != ScaleTo8(t, 3 * 63)) return false;
  for (std::uint16_t t = 0; t <= 2 * 31; ++t)
    if (ScaleLane(t, Halves5) != ScaleTo8(t, 2 * 31)) return false;
  for (std::uint16_t t = 0; t <= 2 * 63; ++t)
    if (ScaleLane(t, Halves6) != ScaleTo8(t, 2 * 63)) return false;
  return true;
}
static_assert(LaneScalesMatchScaleTo8());

}  // namespace quorbel
