/*
 * Turns a pixel grid into an opaque RGB32 image, row by row, showing either the grid's colours or
 * its alpha channel as grey.
 */
#include "picture.h"

#include <string>

#include "dictionary/errors.h"

namespace quorbel {

namespace {

// The grid's pixel is 0xAARRGGBB, as an RGB32 pixel is; only the alpha byte differs.
void CopyColourRow(const TPixel* in, QRgb* out, std::uint32_t width) {
  for (std::uint32_t x = 0; x < width; ++x) out[x] = in[x] | 0xFF000000u;
}

void CopyAlphaRow(const TPixel* in, QRgb* out, std::uint32_t width) {
  // The multiplication copies alpha into red, green and blue: alpha 0x55 gives 0x555555, and the
  // OR makes that 0xFF555555.
  for (std::uint32_t x = 0; x < width; ++x) out[x] = (in[x] >> 24) * 0x010101u | 0xFF000000u;
}

}  // namespace

QImage PictureFromGrid(const TPixelGrid& grid, bool alphaView) {
  if (grid.Width() == 0 || grid.Height() == 0) return {};
  QImage picture(static_cast<int>(grid.Width()), static_cast<int>(grid.Height()), QImage::Format_RGB32);
  // QImage reports a failed allocation as a null image, so this must be checked before scanLine is
  // written to.
  if (picture.isNull())
    throw EOutOfMemory("Out of memory: no room for a picture of " + std::to_string(grid.Width()) + " x " +
                       std::to_string(grid.Height()) + " pixels.");
  for (std::uint32_t y = 0; y < grid.Height(); ++y) {
    auto* out = reinterpret_cast<QRgb*>(picture.scanLine(static_cast<int>(y)));
    if (alphaView) CopyAlphaRow(grid.Row(y), out, grid.Width());
    else CopyColourRow(grid.Row(y), out, grid.Width());
  }
  return picture;
}

}  // namespace quorbel
