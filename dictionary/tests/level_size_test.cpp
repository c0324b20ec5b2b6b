// The level size rule: extended-precision arithmetic, halves to even, low 16 bits kept.
#include <gtest/gtest.h>

#include "dictionary/catalogue.h"
#include "dictionary/errors.h"

namespace quorbel {
namespace {

struct TLevelCase {
  std::uint32_t S;
  std::uint16_t TextureWidth;
  std::uint16_t TextureHeight;
  std::uint16_t Width;
  std::uint16_t Height;
};

class LevelSizeRule : public testing::TestWithParam<TLevelCase> {};

TEST_P(LevelSizeRule, GivesWidthAndHeight) {
  const TLevelCase& c = GetParam();
  const TLevelSize size = LevelSize(c.S, c.TextureWidth, c.TextureHeight);
  EXPECT_EQ(size.Width, c.Width);
  EXPECT_EQ(size.Height, c.Height);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelSizeRule,
    testing::Values(TLevelCase{65536, 256, 256, 256, 256},  // 32768 bytes without alpha, doubled
                    TLevelCase{25, 400, 100, 10, 2},        // r = 2.5: halves go to even
                    TLevelCase{49, 400, 100, 14, 4},        // r = 3.5
                    TLevelCase{16, 16, 16, 4, 4},           // a 2 x 2 or 1 x 1 level's single block
                    TLevelCase{16, 256, 128, 6, 3},         // r = 2.83, r x 2 = 5.66
                    TLevelCase{0, 256, 128, 0, 0},
                    TLevelCase{1, 1, 1, 1, 1},
                    TLevelCase{8, 1, 2, 2, 4},
                    // r = 256.00195, r x 65535 = 16777087.998 rounds to 0xFFFF80: low 16 bits kept.
                    TLevelCase{0xFFFFFFFFu, 65535, 1, 65408, 256},
                    // r = 16777087.998, the height, rounds to 0xFFFF80 likewise.
                    TLevelCase{0xFFFFFFFFu, 1, 65535, 256, 65408}));

struct TZeroCase {
  std::uint32_t S;
  std::uint16_t TextureWidth;
  std::uint16_t TextureHeight;
  const char* Message;
};

class LevelSizeOfEmptyTexture : public testing::TestWithParam<TZeroCase> {};

TEST_P(LevelSizeOfEmptyTexture, IsAnArithmeticError) {
  const TZeroCase& c = GetParam();
  try {
    LevelSize(c.S, c.TextureWidth, c.TextureHeight);
    FAIL() << "no error";
  } catch (const EArithmeticError& error) {
    EXPECT_STREQ(error.what(), c.Message);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelSizeOfEmptyTexture,
                         testing::Values(TZeroCase{16, 4, 0, "Floating point division by zero"},
                                         TZeroCase{16, 0, 4, "Floating point division by zero"},
                                         TZeroCase{0, 0, 4, "Invalid floating point operation"},
                                         TZeroCase{16, 0, 0, "Invalid floating point operation"}));

}  // namespace
}  // namespace quorbel
