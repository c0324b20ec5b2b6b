/*
 * Turns the body of one texture chunk into a TTextureRecord by moving a single cursor forward
 * through struct header, fields, palette, levels, struct tail and the chunks behind. Each step
 * starts where the last one stopped, so the steps cannot change places. The platform found from
 * the fields decides the palette's size and the shape of the levels.
 */
#include "record_reader.h"

#include "dictionary/latin1.h"
#include "raster/record_layout.h"
#include "model/texture_names.h"

namespace quorbel {

namespace {

// Messages count from 1, so index 0 gives "texture 1"; the 64-bit one keeps the sum from wrapping
// where size_t has 32 bits.
std::string Subject(std::size_t index) { return "texture " + std::to_string(index + std::uint64_t{1}); }

TTextureFields ReadFields(TChunkCursor& body) {
  TFieldBytes bytes;
  body.Copy(bytes, "its header");
  return ParseTextureFields(bytes.data());
}

TRasterPlatform PlatformOf(const TChunkCursor& body, const TTextureFields& fields) {
  const std::optional<TRasterPlatform> platform = RecordPlatform(fields);
  if (!platform)
    body.Refuse("its platform is " + PlatformNumberText(fields.Platform) +
                ", where Quorbel reads Direct3D 8 (8), Direct3D 9 (9) and Xbox (5) textures");
  // Relies on Refuse not returning, as an empty optional has nothing to give.
  return *platform;
}

// Direct3D 8 and 9: each level after its own size. Xbox: one size of all levels' data.
void ReadLevels(TChunkCursor& body, TRasterPlatform platform, TTextureRecord& record, TModelBudget& budget) {
  if (LevelsBackToBack(platform)) {
    const std::uint32_t size = body.Le32("the size of its levels' data");
    budget.SpendOnElement<TBytes>();
    record.Levels.push_back(body.Take(size, "its levels' data", budget));
    return;
  }
  for (std::size_t i = 0; i < record.Fields.LevelCount; ++i) {
    const std::string level = "level " + std::to_string(i);
    const std::uint32_t size = body.Le32("the size of " + level);
    budget.SpendOnElement<TBytes>();
    record.Levels.push_back(body.Take(size, level, budget));
  }
}

// Splits what follows the levels into the struct's tail and the chunks behind the struct.
void ReadStructTail(TChunkCursor& body, std::size_t structStart, std::uint32_t structLength, TTextureRecord& record,
                    TModelBudget& budget) {
  const std::size_t understood = body.Position() - structStart;
  // The length is known to fit before it is added to structStart, and to be no less than
  // understood before the subtraction below.
  const bool measures = structLength >= understood && structLength <= body.End() - structStart &&
                        AreWholeChunks(body.Bytes(), structStart + structLength, body.End());
  if (!measures) {
    record.LooseStructLength = structLength;
    record.StructTail = body.Take(body.Left(), "its struct's tail", budget);
    record.Chunks.clear();
    return;
  }
  // 88 bytes of fields and a level of 4 + 8 make 100 understood; a length of 103 leaves a tail of
  // 3.
  record.StructTail = body.Take(structLength - understood, "its struct's tail", budget);
  record.Chunks = ReadOpaqueChunks(body, budget);
}

}  // namespace

TTextureRecord ReadTextureRecord(TChunkCursor& body, const TChunkTag& tag, std::size_t index, TModelBudget& budget) {
  TTextureRecord record;
  record.Chunk = tag;
  body.SetSubject(Subject(index));
  const TStoredChunkHeader structHeader = ReadChunkHeader(body, "its struct chunk");
  record.Struct = structHeader.Tag;
  const std::size_t structStart = body.Position();
  record.Fields = ReadFields(body);
  // Only now is the name known: earlier failures are reported by number alone, later ones by
  // number and name.
  body.SetSubject(Subject(index) + " (\"" + Latin1ToUtf8(TextureName(record)) + "\")");
  const TRasterPlatform platform = PlatformOf(body, record.Fields);
  record.Palette = body.Take(PaletteBytes(record.Fields), "its palette", budget);
  ReadLevels(body, platform, record, budget);
  ReadStructTail(body, structStart, structHeader.Length, record, budget);
  return record;
}

}  // namespace quorbel
