#include <cmath>

#include "catalogue.h"
#include "errors.h"

namespace quorbel {

namespace {
const char* const DivisionByZero = "Floating point division by zero";
const char* const InvalidOperation = "Invalid floating point operation";
}  // namespace

// The rule works in the x87 extended format (long double on x86-64: a 64-bit
// significand); nearbyintl in the default rounding mode sends halves to the even integer.
TLevelSize LevelSize(std::uint32_t s, std::uint16_t textureWidth, std::uint16_t textureHeight) {
  if (textureHeight == 0) throw EArithmeticError(textureWidth == 0 ? InvalidOperation : DivisionByZero);
  const long double ratio = static_cast<long double>(textureWidth) / textureHeight;
  if (textureWidth == 0) throw EArithmeticError(s == 0 ? InvalidOperation : DivisionByZero);
  const long double root = std::sqrt(static_cast<long double>(s) / ratio);
  const auto height = static_cast<std::int64_t>(std::nearbyint(root));
  const auto width = static_cast<std::int64_t>(std::nearbyint(root * ratio));
  // Only the low 16 bits of each rounded integer are kept.
  return {static_cast<std::uint16_t>(width & 0xFFFF), static_cast<std::uint16_t>(height & 0xFFFF)};
}

}  // namespace quorbel
