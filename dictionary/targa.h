#pragma once
// The 32-bit uncompressed Targa writer: an 18-byte header and the pixels, top row first.
#include <string>

#include "byte_sink.h"
#include "pixel_grid.h"

namespace quorbel {

inline constexpr std::size_t TargaHeaderSize = 18;

void WriteTargaTo(TByteSink& sink, const TPixelGrid& pixels);

// Creates (or replaces) the named file. Throws EFileCreateError naming the file when it
// cannot be created; a file that fails halfway never replaces the old one.
void WriteTarga(const std::string& fileName, const TPixelGrid& pixels);

}  // namespace quorbel
