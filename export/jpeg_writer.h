#pragma once
// The JPEG writer: libjpeg's defaults at quality 100, colour, baseline.
#include <string>

#include "color_image.h"
#include "dictionary/byte_sink.h"

namespace quorbel {

// Throws EImageRefused with libjpeg's message when it refuses the image (an empty image,
// a side longer than 65500 pixels) and passes on the sink's errors.
void WriteJpegTo(TByteSink& sink, const TColorImage& image);

// Creates (or replaces) the named file. Throws EFileCreateError naming the file when it
// cannot be created; a file that fails halfway never replaces the old one.
void WriteJpeg(const std::string& fileName, const TColorImage& image);

}  // namespace quorbel
