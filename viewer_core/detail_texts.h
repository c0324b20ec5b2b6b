#pragma once
// The texts of the detail panel and the mipmap chooser for one catalogue entry.
#include <string>
#include <vector>

#include "dictionary/records.h"

namespace quorbel {

// "128 x 64 Pixel; Alpha; 8 Mipmaps": the count only for more than one level.
std::string DimensionsText(const TTXDImage& entry);
// The same with "; Alpha" when hasAlpha rather than the entry's HasAlpha: the alpha the
// texture has when every raster format is decoded.
std::string DimensionsText(const TTXDImage& entry, bool hasAlpha);

// "16bit; DXT1 Compressed", "32bit; Uncompressed", "8bit; Unknown".
std::string FormatText(const TTXDImage& entry);

// The format label of a texture that Decode All Formats cannot decode: "Cannot decode"
// when its record is refused (no format), "32bit; 8888 - cannot decode" when a level is.
std::string RefusedFormatText(const std::string& formatText);

// "0 - 256 x 256", "1 - 128 x 128", ...: one line per level of the entry.
std::vector<std::string> MipMapLines(const TTXDImage& entry);
// The same for levels of any kind, level 0 first.
std::vector<std::string> MipMapLines(const std::vector<TMipmapInfo>& levels);

}  // namespace quorbel
