/*
 * Assembles a DDS file in memory from a fixture: a zeroed 128-byte block takes the magic and the
 * header fields, and the level data follows without padding. Offsets count from the start of the
 * file, magic included. Fixture values are written unchecked, so a header can contradict its
 * levels.
 */
#include "tests/support/dds_file.h"

namespace quorbel::fixtures {

TBytes DdsFile(const TDdsFixture& fixture) {
  TBytes bytes(128, 0);
  bytes[0] = 'D', bytes[1] = 'D', bytes[2] = 'S', bytes[3] = ' ';
  // An override changes what the header claims, not the data: 5 with one level still appends one
  // level.
  const std::uint32_t count = fixture.MipCountOverride ? fixture.MipCountOverride : static_cast<std::uint32_t>(fixture.Levels.size());
  std::uint32_t flags = 0x1 | 0x2 | 0x4 | 0x1000 | fixture.ExtraFlags;  // caps, height, width, pixel format
  if (count > 1) flags |= 0x20000;                                     // mipmap count
  PutLe32(bytes, 4, fixture.HeaderSize);
  PutLe32(bytes, 8, flags);
  PutLe32(bytes, 12, fixture.Height);
  PutLe32(bytes, 16, fixture.Width);
  PutLe32(bytes, 24, fixture.Depth);
  PutLe32(bytes, 28, count > 1 ? count : 0);
  PutLe32(bytes, 76, fixture.PixelFormatSize);
  PutLe32(bytes, 80, fixture.PixelFlags);
  PutLe32(bytes, 84, fixture.FourCc);
  PutLe32(bytes, 88, fixture.BitCount);
  for (int k = 0; k < 4; ++k) PutLe32(bytes, 92 + 4 * static_cast<std::size_t>(k), fixture.Masks[k]);
  PutLe32(bytes, 108, 0x1000 | (count > 1 ? 0x400008 : 0));  // texture; complex, mipmap
  PutLe32(bytes, 112, fixture.Caps2);
  for (const TBytes& level : fixture.Levels) bytes.insert(bytes.end(), level.begin(), level.end());
  return bytes;
}

}  // namespace quorbel::fixtures
