#pragma once
// The shown picture built from a decoded grid in one pass over its rows.
#include <QImage>

#include "dictionary/pixel_grid.h"

namespace quorbel {

// A 24-bit picture (Format_RGB32, the top byte always 0xFF) of the grid: its colours, or
// the grey of each pixel's alpha when alphaView is set. Null for an empty grid.
QImage PictureFromGrid(const TPixelGrid& grid, bool alphaView);

}  // namespace quorbel
