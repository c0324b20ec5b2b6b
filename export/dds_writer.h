#pragma once
// The DDS writer: a texture's stored blocks or pixels and every level, unchanged, behind
// the 128-byte header that names their format (raster/dds_header.h).
#include <string>

#include "dictionary/byte_sink.h"
#include "raster/dds_texture.h"

namespace quorbel {

// Throws EImageRefused when no DDS pixel format holds the texture's format as stored or
// when it has no level, and passes on the sink's errors.
void WriteDdsTo(TByteSink& sink, const TDdsTexture& texture);

// Creates (or replaces) the named file. Throws EFileCreateError naming the file when it
// cannot be created; a file that fails halfway never replaces the old one.
void WriteDds(const std::string& fileName, const TDdsTexture& texture);

}  // namespace quorbel
