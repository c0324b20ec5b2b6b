#pragma once
// The 24-bit Windows bitmap writer: a 14-byte file header, a 40-byte BITMAPINFOHEADER and
// the rows bottom-up, each pixel blue, green, red, each row padded to a multiple of 4 bytes.
#include <string>

#include "color_image.h"
#include "dictionary/byte_sink.h"

namespace quorbel {

inline constexpr std::size_t BitmapHeadersSize = 54;

void WriteBitmapTo(TByteSink& sink, const TColorImage& image);

// Creates (or replaces) the named file. Throws EFileCreateError naming the file when it
// cannot be created; a file that fails halfway never replaces the old one.
void WriteBitmap(const std::string& fileName, const TColorImage& image);

}  // namespace quorbel
