#include <cmath>
#include <cstdint>
#include <limits>

#include "catalogue.h"
#include "errors.h"

namespace quorbel {

namespace {
const char* const DivisionByZero = "Floating point division by zero";
const char* const InvalidOperation = "Invalid floating point operation";

// Rounds a value in [0, 2^52) to the nearest integer, halves to the even one. Adding
// 2^(digits-1) leaves no bits for a fraction, so the addition itself rounds, in the
// default mode: to nearest, ties to even. This is what nearbyintl does, without saving
// and restoring the floating-point environment on every call, which made a file of many
// levels slow to scan.
// The power is made by doubling, not by a 64-bit shift: where long double is wider than the
// x87 format (WebAssembly's has 113 digits) the shift would pass the integer's width.
constexpr long double PowerOfTwo(int exponent) {
  long double power = 1;
  for (; exponent > 0; --exponent) power *= 2;
  return power;
}

long double RoundHalfEven(long double value) {
  constexpr long double Shift = PowerOfTwo(std::numeric_limits<long double>::digits - 1);
  return (value + Shift) - Shift;
}

std::uint16_t Low16(long double integral) {
  // The value is a whole number below 2^25, so it passes through double exactly.
  return static_cast<std::uint16_t>(static_cast<std::int64_t>(static_cast<double>(integral)) & 0xFFFF);
}
}  // namespace

// The rule works in the x87 extended format (long double on x86-64: a 64-bit significand).
// The largest results are sqrt(2^32 * 65535), about 2^24, well inside RoundHalfEven's range.
TLevelSize LevelSize(std::uint32_t s, std::uint16_t textureWidth, std::uint16_t textureHeight) {
  if (textureHeight == 0) throw EArithmeticError(textureWidth == 0 ? InvalidOperation : DivisionByZero);
  const long double ratio = static_cast<long double>(textureWidth) / textureHeight;
  if (textureWidth == 0) throw EArithmeticError(s == 0 ? InvalidOperation : DivisionByZero);
  const long double root = std::sqrt(static_cast<long double>(s) / ratio);
  // Only the low 16 bits of each rounded integer are kept.
  return {Low16(RoundHalfEven(root * ratio)), Low16(RoundHalfEven(root))};
}

}  // namespace quorbel
