#include "picture_rows.h"

namespace quorbel {

namespace {

// The grid's pixel is 0xAARRGGBB already; only the alpha byte is forced to opaque.
void CopyColourRow(const TPixel* in, std::uint32_t* out, std::uint32_t width) {
  for (std::uint32_t x = 0; x < width; ++x) out[x] = in[x] | 0xFF000000u;
}

// Multiplying the alpha byte by 0x010101 puts it into red, green and blue at once.
void CopyAlphaRow(const TPixel* in, std::uint32_t* out, std::uint32_t width) {
  for (std::uint32_t x = 0; x < width; ++x) out[x] = (in[x] >> 24) * 0x010101u | 0xFF000000u;
}

}  // namespace

void PictureRow(const TPixel* in, std::uint32_t* out, std::uint32_t width, bool alphaView) {
  if (alphaView) CopyAlphaRow(in, out, width);
  else CopyColourRow(in, out, width);
}

}  // namespace quorbel
