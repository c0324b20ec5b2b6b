#pragma once
// Mipmap levels as the game takes them: level i is max(1, width >> i) x max(1, height >> i),
// down to 1 x 1. Each level is made from the one above by a box filter in linear light,
// each colour weighted by its alpha, so that transparent pixels lend no colour to their
// neighbours and dark edges do not appear around cut-outs.
#include <cstdint>

#include "encode/rgba_image.h"

namespace quorbel {

// The number of levels of a full chain: 1 + log2 of the longer side, rounded down.
std::uint32_t FullChainLevels(std::uint32_t width, std::uint32_t height);

// The next level: each pixel covers a box of the image (2 x 2 where both sides halve, 2 x 1
// or 1 x 2 once one side is 1, 3 wide where an odd side rounds down). Its alpha is the
// rounded mean of the box's alphas; its colour the alpha-weighted mean of their linear
// light, or the plain mean where every alpha is 0. A 1 x 1 image gives itself.
TRgbaImage DownsampleImage(const TRgbaImage& image);

}  // namespace quorbel
