#pragma once
// DXT1, DXT3 and DXT5 blocks made by libsquish, in the order raster/ reads them: block
// rows from the top, left to right, 8 bytes a block for DXT1 and 16 for the others. A
// level narrower or lower than 4 pixels (the small mipmaps) takes whole blocks too.
#include <cstdint>
#include <vector>

#include "encode/encode_options.h"
#include "encode/rgba_image.h"

namespace quorbel {

// libsquish's flags for a DXT format at a quality: kDxt1, kDxt3 or kDxt5 with
// kColourRangeFit (fast) or kColourIterativeClusterFit (best).
int SquishFlags(TTextureFormat format, TQuality quality);

// DXT1 turns pixels whose alpha is below 128 into transparent black; the record's alpha
// flag must then be set for the game to draw them so (texture_format.h).
std::vector<std::uint8_t> CompressLevel(const TRgbaImage& level, TTextureFormat format, TQuality quality);

}  // namespace quorbel
