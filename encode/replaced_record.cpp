/*
 * Builds the record of a replacement texture from the one it replaces. RecordToReplace copies the
 * old record, old levels included; StoreLevels then swaps in the new ones, and StoreLevelCount
 * makes the header fields agree with them.
 */
#include "replaced_record.h"

#include "model/texture_names.h"
#include "raster/raster_format.h"

namespace quorbel {

namespace {

constexpr std::uint32_t FilterModeMask = 0xFF;
constexpr std::uint32_t FilterLinear = 2, FilterMipmaps = 6;

}  // namespace

TTextureRecord RecordToReplace(const TTextureRecord& replaced, const std::string& latin1Name) {
  TTextureRecord record = replaced;
  SetTextureName(record, latin1Name);
  record.Palette.clear();
  record.StructTail.clear();
  record.LooseStructLength.reset();
  return record;
}

// With keep false, a filter word of 0x1102 and 9 levels give 0x1106: only the low byte changes.
// The automatic mipmap bit is cleared for chains too, as the levels are stored.
void StoreLevelCount(TTextureFields& fields, std::size_t count, bool keep) {
  if (!keep) {
    fields.RasterFormat &= ~(RasterMipmaps | RasterAutoMipmaps);
    if (count > 1) fields.RasterFormat |= RasterMipmaps;
    fields.FilterAndAddressing = (fields.FilterAndAddressing & ~FilterModeMask) | (count > 1 ? FilterMipmaps : FilterLinear);
  }
  fields.LevelCount = static_cast<std::uint8_t>(count);
}

void StoreLevels(TTextureRecord& record, std::vector<TBytes> levels, TRasterPlatform platform) {
  record.Levels.clear();
  if (!LevelsBackToBack(platform)) {
    record.Levels = std::move(levels);
    return;
  }
  // Joined in the order given, so levels must come largest first if the chain is to be stored that
  // way.
  TBytes all;
  for (const TBytes& level : levels) all.insert(all.end(), level.begin(), level.end());
  record.Levels.push_back(std::move(all));
}

}  // namespace quorbel
