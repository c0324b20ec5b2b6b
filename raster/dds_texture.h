#pragma once
// A texture as a DDS file holds it: the raster format, the size and every level's stored
// bytes, unchanged. The DDS writer (export/) and reader (encode/) meet here, and so does
// the texture record a DDS file is made from.
#include <cstdint>
#include <vector>

#include "dictionary/read_stream.h"
#include "raster/raster_format.h"
#include "raster/raster_record.h"

namespace quorbel {

struct TDdsTexture {
  TRasterFormat Format;  // no palette; RasterKindOf takes it
  bool AlphaFlag = false;  // the record's alpha flag; only DXT1 shows it in the file
  std::uint32_t Width = 0;
  std::uint32_t Height = 0;
  // Level 0 first, each LevelBytes long for its size (max(1, side >> i)).
  std::vector<std::vector<std::uint8_t>> Levels;
};

// Every level of the record, read from stream as stored: each its pixels' bytes, which is
// what the game reads (bytes a level holds beyond them are not part of any picture). Throws
// EImageRefused for what a DDS file cannot hold as stored: a palette, the faces of a cube
// map beyond the first; ERasterError for a damaged level or one the stream no longer
// delivers whole.
TDdsTexture ReadDdsTexture(TReadStream& stream, const TRasterRecord& record);

}  // namespace quorbel
