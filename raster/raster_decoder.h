#pragma once
// Decodes one mipmap level of a texture record (raster_record.h) into a pixel grid, in any
// raster format the game draws. The grid is the same 32-bit grid the default decoder
// fills, so every writer serves both.
#include <cstddef>
#include <cstdint>

#include "dictionary/dictionary_source.h"
#include "dictionary/pixel_grid.h"
#include "dictionary/read_stream.h"
#include "raster_record.h"

namespace quorbel {

// Resizes grid to the level's real size and fills every cell from the level's data, read
// from stream at the level's DataOffset, reading only the bytes its pixels need. Throws
// ERasterError naming the texture when the record has no such level, when the level is
// damaged (the message names its number too), when it is larger than MaxGridPixels, or
// when the stream no longer delivers the level's bytes in full; the grid is then left
// empty (0 x 0), so that nothing stale is shown.
//
// Alpha: 255 for 888, 565, 555, LUM8 and palettes of 888 colours; for DXT1 code 3 of the
// three-colour mode is transparent black when the record's AlphaFlag is set and opaque
// black when it is not. Every other format keeps the alpha it stores.
void DecodeRasterLevel(TReadStream& stream, const TRasterRecord& record, std::size_t level, TPixelGrid& grid);

// Opens the dictionary of source, reads the record at headerOffset, decodes the level into
// grid, closes the dictionary and returns the record. Throws what Open, ReadRasterRecord
// and DecodeRasterLevel throw, and leaves the grid empty after any of them.
TRasterRecord DecodeRasterTexture(const TDictionarySource& source, std::uint32_t headerOffset, std::size_t level,
                                  TPixelGrid& grid);

}  // namespace quorbel
