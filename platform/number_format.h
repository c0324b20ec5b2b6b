#pragma once
// Stand-ins for the run-time library's number formatting that the status texts use.
#include <cstdint>
#include <string>

namespace quorbel {

// Formats value by a pattern of the form "0.0##": the zeros after the point are decimals
// always written, the hashes decimals written only when not zero. Rounds half away from
// zero at the last decimal, writes no thousands separator, and puts decimalSeparator in
// place of the point. Patterns without a point give whole numbers.
std::string FormatFloat(const std::string& pattern, double value, const std::string& decimalSeparator);

// The same with the decimal separator of the C library's current locale.
std::string FormatFloat(const std::string& pattern, double value);

// The decimal separator of the C library's current locale ("." in the "C" locale).
std::string LocaleDecimalSeparator();

// Uppercase hexadecimal, zero-filled on the left to at least minDigits digits.
std::string IntToHex(std::uint64_t value, int minDigits);

}  // namespace quorbel
