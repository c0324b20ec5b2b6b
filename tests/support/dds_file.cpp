#include "tests/support/dds_file.h"

namespace quorbel::fixtures {

TBytes DdsFile(const TDdsSpec& spec) {
  TBytes bytes(128, 0);
  bytes[0] = 'D', bytes[1] = 'D', bytes[2] = 'S', bytes[3] = ' ';
  const std::uint32_t count = spec.MipCountOverride ? spec.MipCountOverride : static_cast<std::uint32_t>(spec.Levels.size());
  std::uint32_t flags = 0x1 | 0x2 | 0x4 | 0x1000 | spec.ExtraFlags;  // caps, height, width, pixel format
  if (count > 1) flags |= 0x20000;                                     // mipmap count
  PutLe32(bytes, 4, spec.HeaderSize);
  PutLe32(bytes, 8, flags);
  PutLe32(bytes, 12, spec.Height);
  PutLe32(bytes, 16, spec.Width);
  PutLe32(bytes, 24, spec.Depth);
  PutLe32(bytes, 28, count > 1 ? count : 0);
  PutLe32(bytes, 76, spec.PixelFormatSize);
  PutLe32(bytes, 80, spec.PixelFlags);
  PutLe32(bytes, 84, spec.FourCc);
  PutLe32(bytes, 88, spec.BitCount);
  for (int k = 0; k < 4; ++k) PutLe32(bytes, 92 + 4 * static_cast<std::size_t>(k), spec.Masks[k]);
  PutLe32(bytes, 108, 0x1000 | (count > 1 ? 0x400008 : 0));  // texture; complex, mipmap
  PutLe32(bytes, 112, spec.Caps2);
  for (const TBytes& level : spec.Levels) bytes.insert(bytes.end(), level.begin(), level.end());
  return bytes;
}

}  // namespace quorbel::fixtures
