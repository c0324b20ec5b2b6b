/*
 * Writes numbers as text for display. FormatFloat takes the fewest and most decimals from the
 * pattern, rounds to the most, drops closing zeros down to the fewest, and puts in the separator
 * last.
 */
#include "number_format.h"

#include <clocale>
#include <cmath>
#include <cstdio>

namespace quorbel {

namespace {

struct TDecimals {
  int Min = 0;
  int Max = 0;
};

TDecimals DecimalsOf(const std::string& pattern) {
  TDecimals decimals;
  const auto point = pattern.find('.');
  if (point == std::string::npos) return decimals;
  for (std::size_t k = point + 1; k < pattern.size(); ++k) {
    // A zero behind a hash makes the hash's decimal fixed as well: "0.#0" gives Min 2 and Max 2.
    if (pattern[k] == '0') decimals.Min = ++decimals.Max;
    else if (pattern[k] == '#') ++decimals.Max;
  }
  return decimals;
}

}  // namespace

std::string FormatFloat(const std::string& pattern, double value, const std::string& decimalSeparator) {
  const TDecimals decimals = DecimalsOf(pattern);
  // Half away from zero at the last decimal; printf alone would round the binary value,
  // which turns 0.0005 into 0.000.
  const double scale = std::pow(10.0, decimals.Max);
  double rounded = std::round(value * scale) / scale;
  if (rounded == 0) rounded = 0;  // no "-0" for a tiny negative value
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals.Max, rounded);
  std::string text = buffer;
  const auto point = text.find('.');
  if (point == std::string::npos) return text;
  // With "0.0##", "1.500" is cut to "1.5", and "2.000" to "2.0" as Min keeps one decimal.
  std::size_t keep = text.size();
  while (keep > point + 1 + decimals.Min && text[keep - 1] == '0') --keep;
  text.resize(keep);
  // With "0.##", "2.00" has come down to "2." and loses its point too, so the point is searched
  // for again below.
  if (text.back() == '.') text.pop_back();
  const auto cut = text.find('.');
  if (cut != std::string::npos) text.replace(cut, 1, decimalSeparator);
  return text;
}

std::string FormatFloat(const std::string& pattern, double value) {
  return FormatFloat(pattern, value, LocaleDecimalSeparator());
}

std::string LocaleDecimalSeparator() {
  const std::lconv* conventions = std::localeconv();
  if (conventions == nullptr || conventions->decimal_point == nullptr || *conventions->decimal_point == 0)
    return ".";
  // Returned as a string of its own, since a later localeconv or setlocale call may overwrite the
  // C library's text.
  return conventions->decimal_point;
}

std::string IntToHex(std::uint64_t value, int minDigits) {
  char buffer[32];
  // The width is a minimum, so longer values are not cut: 0x1F with 4 digits gives "001F", with 1
  // "1F". minDigits must stay within 31 to fit the buffer.
  std::snprintf(buffer, sizeof buffer, "%0*llX", minDigits, static_cast<unsigned long long>(value));
  return buffer;
}

}  // namespace quorbel
