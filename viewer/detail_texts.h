#pragma once
// The texts of the detail panel and the mipmap chooser for one catalogue entry.
#include <string>
#include <vector>

#include "dictionary/records.h"

namespace quorbel {

// "128 x 64 Pixel; Alpha; 8 Mipmaps": the count only for more than one level.
std::string DimensionsText(const TTXDImage& entry);

// "16bit; DXT1 Compressed", "32bit; Uncompressed", "8bit; Unknown".
std::string FormatText(const TTXDImage& entry);

// "0 - 256 x 256", "1 - 128 x 128", ...: one line per level of the entry.
std::vector<std::string> MipMapLines(const TTXDImage& entry);

}  // namespace quorbel
