#pragma once
// DDS files built byte by byte for tests and fuzz seeds: the 4-byte magic, the 124-byte
// header with its fields at their offsets, then the levels. The numbers are written out
// here rather than taken from the code under test.
#include <cstdint>
#include <vector>

#include "tests/support/dictionary_writer.h"

namespace quorbel::fixtures {

// Pixel format flags and a FourCC of DXT1 to DXT5.
inline constexpr std::uint32_t DdsFourCcFlag = 0x4, DdsRgbFlag = 0x40, DdsAlphaPixelsFlag = 0x1,
                               DdsLuminanceFlag = 0x20000, DdsAlphaFlag = 0x2;
constexpr std::uint32_t DdsDxt(char digit) { return 'D' | 'X' << 8 | 'T' << 16 | std::uint32_t(digit) << 24; }

struct TDdsFixture {
  std::uint32_t Width = 4;
  std::uint32_t Height = 4;
  std::uint32_t PixelFlags = DdsFourCcFlag;
  std::uint32_t FourCc = DdsDxt('1');
  std::uint32_t BitCount = 0;
  std::uint32_t Masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
  std::vector<TBytes> Levels;
  // Header fields as written; defaults are what a DDS of the levels above holds.
  std::uint32_t HeaderSize = 124;
  std::uint32_t PixelFormatSize = 32;
  std::uint32_t Caps2 = 0;
  std::uint32_t Depth = 0;
  std::uint32_t ExtraFlags = 0;      // or'ed into the header flags (0x800000 gives Depth)
  std::uint32_t MipCountOverride = 0;  // when not 0, written as the mipmap count
};

// The whole file: the mipmap count (and its flag) given when there is more than one level.
TBytes DdsFile(const TDdsFixture& fixture);

}  // namespace quorbel::fixtures
