#pragma once
// Indexed BMP files (1, 4 and 8 bits a pixel) as stb_image reads them. It takes as many
// palette entries as fit between the headers and the pixel data offset, whatever count
// the header gives, and an index beyond them would pick a colour it never set, bytes
// left in memory. Such a file is refused, and so is one whose pixel data offset lies
// inside its headers, which stb_image follows with a palette of no entries.
#include <string>

#include "encode/image_decoders.h"

namespace quorbel {

// Call it after BitmapExtent and the check that the file holds every row. Throws
// EImageUnreadable naming the file.
void CheckBitmapPalette(const TFileBytes& bytes, const std::string& name);

}  // namespace quorbel
