#pragma once
// The shown picture, one row at a time: what both windows draw for a decoded grid.
#include <cstdint>

#include "dictionary/pixel_grid.h"

namespace quorbel {

// Writes width pixels as 0xFFRRGGBB (a 32-bit pixel with blue in its lowest byte, as a
// Qt RGB32 image and a Windows 32-bit DIB hold them): the grid's colours, or the grey of
// each pixel's alpha when alphaView is set.
void PictureRow(const TPixel* in, std::uint32_t* out, std::uint32_t width, bool alphaView);

}  // namespace quorbel
