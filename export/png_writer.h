#pragma once
// The PNG writer, through libspng: 8 bits per channel, RGBA, or RGB when every pixel's
// alpha is 255, so that an opaque texture gives no alpha channel. zlib level 4 and the
// Paeth filter on every row, for speed in a batch of thousands (png_writer.cpp).
#include <string>

#include "dictionary/byte_sink.h"
#include "dictionary/pixel_grid.h"

namespace quorbel {

// Throws EImageRefused when the grid is empty (a PNG image has at least one pixel) or when
// libspng refuses the image, with its message, and passes on the sink's errors.
void WritePngTo(TByteSink& sink, const TPixelGrid& pixels);

// Creates (or replaces) the named file. Throws EFileCreateError naming the file when it
// cannot be created; a file that fails halfway never replaces the old one.
void WritePng(const std::string& fileName, const TPixelGrid& pixels);

}  // namespace quorbel
