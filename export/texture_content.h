#pragma once
// A texture's content as the batch export takes it: level 0 decoded by the default path or
// by the every-format reader, or every level as stored for DDS. Import reads it the same
// way, so that what it compares a folder's images with is what extract wrote into them.
#include "dictionary/dictionary_source.h"
#include "dictionary/pixel_grid.h"
#include "dictionary/records.h"
#include "raster/dds_texture.h"

namespace quorbel {

// Level 0 as the default path decodes it, the header read into header. Returns whether the
// texture has alpha.
bool DecodeLevelZero(const TDictionarySource& dictionary, const TTXDImage& entry, TPixelGrid& pixels,
                     TTextureHeader& header);

// Level 0 as the game reads it, with the header read into header as the default run
// reads it. Returns whether the texture has alpha; throws ERasterError when the reader
// refuses the record or the level.
bool DecodeRasterLevelZero(const TDictionarySource& dictionary, const TTXDImage& entry, TPixelGrid& pixels,
                           TTextureHeader& header);

// Every level as stored, for DDS: nothing is decoded. The header is read into header as
// the other runs read it. Throws ERasterError when the reader refuses the record or a
// level, EImageRefused when DDS cannot hold it.
TDdsTexture ReadStoredLevels(const TDictionarySource& dictionary, const TTXDImage& entry, TTextureHeader& header);

}  // namespace quorbel
