/*
 * Pins down the text of formatted floats and hexadecimal numbers, and the arithmetic of 32-bit
 * tick differences. The float cases are a table run through one parameterised test, the
 * hexadecimal ones a loop.
 */
#include <gtest/gtest.h>

#include "platform/number_format.h"
#include "platform/tick_count.h"

namespace quorbel {
namespace {

struct TFloatCase {
  const char* Pattern;
  double Value;
  const char* Separator;
  const char* Expected;
};

class FormatFloatTest : public ::testing::TestWithParam<TFloatCase> {};

TEST_P(FormatFloatTest, FormatsByPattern) {
  const TFloatCase& c = GetParam();
  EXPECT_EQ(FormatFloat(c.Pattern, c.Value, c.Separator), c.Expected);
}

// A 0 after the point is a decimal that is kept, a # one that is dropped when zero: 2.5 by 0.00##
// gives 2.50. Together they set where rounding happens, so 0.12345 becomes 0.1235 at the fourth
// decimal.
INSTANTIATE_TEST_SUITE_P(Patterns, FormatFloatTest, ::testing::Values(
  TFloatCase{"0.0##", 0.0, ".", "0.0"},          // below 1 ms keeps one decimal
  TFloatCase{"0.0##", 1.5, ".", "1.5"},
  TFloatCase{"0.0##", 0.047, ".", "0.047"},
  TFloatCase{"0.0##", 0.04, ",", "0,04"},        // the locale's separator
  TFloatCase{"0.0##", 12.0, ".", "12.0"},
  TFloatCase{"0.0##", 1234.5, ".", "1234.5"},    // no thousands separator
  TFloatCase{"0.0##", 0.0005, ".", "0.001"},     // half away from zero, not binary rounding
  TFloatCase{"0.0##", 0.12349, ".", "0.123"},
  TFloatCase{"0.00##", 0.0, ".", "0.00"},
  TFloatCase{"0.00##", 2.5, ".", "2.50"},
  TFloatCase{"0.00##", 0.123, ",", "0,123"},
  TFloatCase{"0.00##", 4294967.295, ".", "4294967.295"},  // the longest run a 32-bit count gives
  TFloatCase{"0.00##", 0.12345, ".", "0.1235"}));

struct THexCase {
  std::uint64_t Value;
  int Digits;
  const char* Expected;
};

TEST(IntToHex, ZeroFillsToTheMinimumAndUsesUppercase) {
  // Digits is a least width, not a limit: 0xABCDE keeps its five digits when asked for four.
  const THexCase cases[] = {{940, 4, "03AC"}, {1024, 4, "0400"}, {0, 4, "0000"},
                            {0xABCDE, 4, "ABCDE"}, {0xFFFFFFFFu, 4, "FFFFFFFF"}, {0xff, 1, "FF"}};
  for (const THexCase& c : cases) EXPECT_EQ(IntToHex(c.Value, c.Digits), c.Expected) << c.Value;
}

TEST(TickCount, DifferencesWrapAround) {
  EXPECT_EQ(ElapsedTicks(1000, 1047), 47u);
  // Sixteen ticks up to the wrap and sixteen after it make 0x20.
  EXPECT_EQ(ElapsedTicks(0xFFFFFFF0u, 0x10u), 0x20u);
  const std::uint32_t first = GetTickCount();
  EXPECT_LT(ElapsedTicks(first, GetTickCount()), 10'000u);
}

}  // namespace
}  // namespace quorbel
