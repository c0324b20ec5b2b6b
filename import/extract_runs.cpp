/*
 * Decides for each catalogue entry whether a run writes it and whether it has alpha, turning an
 * EQuorbelError into a texture left out. The result keeps one element per entry, in catalogue
 * order, so both can be paired by index.
 */
#include "extract_runs.h"

#include "dictionary/errors.h"
#include "export/texture_content.h"
#include "raster/raster_record.h"

namespace quorbel {

namespace {

// The levels and header read are dropped; only whether the read throws counts.
bool StoredLevelsReadable(const TDictionarySource& source, const TTXDImage& entry) {
  try {
    TTextureHeader header;
    ReadStoredLevels(source, entry, header);
    return true;
  } catch (const EQuorbelError&) {
    return false;
  }
}

// The default run writes the block-compressed textures, with the catalogue's alpha.
TNamedTexture DefaultRunTexture(const TDictionarySource& source, const TTXDImage& entry, bool dds) {
  TNamedTexture texture{entry.Name, entry.AlphaName, entry.HasAlpha, false};
  // The source is read last and only for DDS; other formats are settled from the catalogue entry
  // alone.
  texture.Written = IsBlockCompressed(entry) && entry.HeaderOffset != 0 && (!dds || StoredLevelsReadable(source, entry));
  return texture;
}

// The every-format run writes what the game's reader reads, with the reader's alpha.
TNamedTexture AllFormatsRunTexture(const TDictionarySource& source, const TTXDImage& entry, bool dds) {
  // Starts as left out, so a zero offset or a throwing record read leaves Written false.
  TNamedTexture texture{entry.Name, entry.AlphaName, false, false};
  if (entry.HeaderOffset == 0) return texture;
  try {
    const TRasterRecord record = ReadRasterRecord(source, entry.HeaderOffset);
    texture.HasAlpha = RasterHasAlpha(record);
    // DDS needs readable stored levels, other formats only an empty error text for level 0.
    texture.Written = dds ? StoredLevelsReadable(source, entry) : LevelError(record, 0).empty();
  } catch (const EQuorbelError&) {
  }
  return texture;
}

}  // namespace

std::vector<TNamedTexture> ExtractRun(const TDictionarySource& source, const TCatalogue& textures, TExtractMode mode,
                                      bool dds) {
  std::vector<TNamedTexture> run;
  run.reserve(textures.size());
  for (const TTXDImage& entry : textures)
    run.push_back(mode == TExtractMode::Default ? DefaultRunTexture(source, entry, dds)
                                                : AllFormatsRunTexture(source, entry, dds));
  return run;
}

}  // namespace quorbel
