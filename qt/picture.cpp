/*
 * Allocates an image of the grid's size and has PictureRow fill it row by row, straight in the
 * image's memory.
 */
#include "picture.h"

#include <string>

#include "dictionary/errors.h"
#include "viewer_core/picture_rows.h"

namespace quorbel {

QImage PictureFromGrid(const TPixelGrid& grid, bool alphaView) {
  // Answered first, because QImage is null for a zero size too and the check below would report it
  // as lack of memory.
  if (grid.Width() == 0 || grid.Height() == 0) return {};
  QImage picture(static_cast<int>(grid.Width()), static_cast<int>(grid.Height()), QImage::Format_RGB32);
  if (picture.isNull())
    throw EOutOfMemory("Out of memory: no room for a picture of " + std::to_string(grid.Width()) + " x " +
                       std::to_string(grid.Height()) + " pixels.");
  // An RGB32 pixel is 0xFFRRGGBB, as PictureRow writes it.
  for (std::uint32_t y = 0; y < grid.Height(); ++y)
    PictureRow(grid.Row(y), reinterpret_cast<std::uint32_t*>(picture.scanLine(static_cast<int>(y))), grid.Width(),
               alphaView);
  return picture;
}

}  // namespace quorbel
