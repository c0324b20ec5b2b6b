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
// flag must then be set for the game to draw them so (texture_format.h). An opaque DXT1
// texture (opaque true) is stored in the four-colour mode alone (KeepFourColourMode).
std::vector<std::uint8_t> CompressLevel(const TRgbaImage& level, TTextureFormat format, TQuality quality,
                                        bool opaque = false);

// Puts a DXT1 colour block (8 bytes) whose codes mean the four-colour palette into that mode,
// colour0 > colour1, showing the same colours. The design's decoder knows no other mode, and
// the game's reads colour0 <= colour1 as the three-colour mode, whose code 3 it draws black.
// Endpoints in the other order are swapped, with their codes; a block of one colour gets a
// second endpoint one step below it (black one above) and codes that pick the colour itself.
void KeepFourColourMode(std::uint8_t* block);

}  // namespace quorbel
