#pragma once
// What a texture made anew from a file takes over from the record it replaces, shared by
// images and DDS files so that both keep the same: its layout, chunks, filtering and alpha
// name stay; its levels and their count are the new ones.
#include <cstddef>
#include <string>
#include <vector>

#include "model/texture_dictionary.h"
#include "raster/record_layout.h"

namespace quorbel {

// replaced, named latin1Name, without its palette and whatever its struct held behind the
// levels (both belong to the pixels that go).
TTextureRecord RecordToReplace(const TTextureRecord& replaced, const std::string& latin1Name);

// Sets the level count. Unless keep (a replaced texture's own, which had one level or a
// chain as count does), the mipmap bits of the raster format word and the filter mode
// follow it: linear for one level, linear between linear mipmaps for a chain; the
// addressing stays.
void StoreLevelCount(TTextureFields& fields, std::size_t count, bool keep);

// The levels as the platform's records hold them: each on its own, or for Xbox back to back
// in one block of data.
void StoreLevels(TTextureRecord& record, std::vector<TBytes> levels, TRasterPlatform platform);

}  // namespace quorbel
