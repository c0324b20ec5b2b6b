/*
 * Writes a model in two passes: CheckWritable refuses what cannot be stored, then TChunkWriter
 * sends the parts to the sink in file order. A chunk's length stands ahead of its body, so the
 * counting functions work out each size first, and they must add up the same parts that the
 * writing functions emit. Saving to a path runs the check once more before the file sink is made,
 * and commits only after the last byte.
 */
#include "model_writer.h"

#include <limits>

#include "dictionary/latin1.h"
#include "dictionary/records.h"
#include "model/model_errors.h"
#include "raster/record_layout.h"
#include "model/texture_names.h"

namespace quorbel {

namespace {

constexpr std::uint64_t MaxChunkLength = std::numeric_limits<std::uint32_t>::max();
constexpr std::size_t MaxTextureCount = std::numeric_limits<std::uint16_t>::max();
constexpr std::uint64_t LevelSizeBytes = 4;
constexpr std::uint64_t DictionaryCountBytes = 4;

[[noreturn]] void RefuseRecord(const TTextureRecord& record, std::size_t index, const std::string& reason) {
  throw EEditRefused("Cannot write texture " + std::to_string(index + std::uint64_t{1}) + " (\"" +
                     Latin1ToUtf8(TextureName(record)) + "\"): " + reason + ".");
}

void ChunkLength(std::uint64_t length, const std::string& what) {
  // A length of 4294967295 still passes; one byte more would not fit the 32-bit field.
  if (length > MaxChunkLength)
    throw EEditRefused("Cannot write " + what + ": it would hold " + std::to_string(length) +
                       " bytes, more than the 4 GiB a chunk can hold.");
}

void CheckRecord(const TTextureRecord& record, std::size_t index) {
  if (record.Damage) return;  // written back as it was found
  const std::optional<TRasterPlatform> platform = RecordPlatform(record.Fields);
  if (!platform) RefuseRecord(record, index, "its platform " + PlatformNumberText(record.Fields.Platform) + " is not one Quorbel writes");
  if (record.Palette.size() != PaletteBytes(record.Fields))
    RefuseRecord(record, index, "its palette holds " + std::to_string(record.Palette.size()) + " bytes, where its format calls for " +
                                    std::to_string(PaletteBytes(record.Fields)));
  // Where the platform keeps its levels back to back they are held as one block, whatever
  // LevelCount says. The platform was checked above, so it may be dereferenced.
  const std::size_t levels = LevelsBackToBack(*platform) ? 1 : record.Fields.LevelCount;
  if (record.Levels.size() != levels)
    RefuseRecord(record, index, "it holds " + std::to_string(record.Levels.size()) + " blocks of level data, where its header calls for " +
                                    std::to_string(levels));
  // A loose length may differ from the struct's real size, and a reader that steps by it would
  // then look for the next chunk in the wrong place.
  if (record.LooseStructLength && !record.Chunks.empty())
    RefuseRecord(record, index, "its struct length is kept as it was found, so no chunk can follow the struct");
}

std::uint64_t ChunksBytes(const std::vector<TOpaqueChunk>& chunks) {
  std::uint64_t bytes = 0;
  for (const TOpaqueChunk& chunk : chunks) bytes += TChunkHeader::Size + chunk.Body.size();
  return bytes;
}

// Must match what WriteRecord emits between the struct's header and the record's chunks. Each
// level costs 4 bytes for its size: levels of 128 and 32 bytes with no palette or tail add 132 +
// 36 = 168 to the fields.
std::uint64_t StructBodyBytes(const TTextureRecord& record) {
  std::uint64_t bytes = TTextureFields::Bytes + record.Palette.size() + record.StructTail.size();
  for (const TBytes& level : record.Levels) bytes += LevelSizeBytes + level.size();
  return bytes;
}

std::uint64_t RecordBodyBytes(const TTextureRecord& record) {
  // A damaged body was kept from its first byte, its struct header included, so nothing is added.
  if (record.Damage) return record.Damage->Body.size();
  return TChunkHeader::Size + StructBodyBytes(record) + ChunksBytes(record.Chunks);
}

// Leaves out the dictionary's own header and Trailing, which lie outside its body. Sums are
// 64-bit, so a total beyond 4 GiB shows up in ChunkLength instead of wrapping.
std::uint64_t DictionaryBodyBytes(const TTextureDictionary& dictionary) {
  std::uint64_t bytes = TChunkHeader::Size + DictionaryCountBytes + dictionary.StructTail.size();
  for (const TTextureRecord& record : dictionary.Textures)
    bytes += ChunksBytes(record.ChunksBefore) + TChunkHeader::Size + RecordBodyBytes(record);
  return bytes + ChunksBytes(dictionary.ClosingChunks);
}

// Every refusal before the first byte is written.
void CheckWritable(const TTextureDictionary& dictionary) {
  if (dictionary.Textures.size() > MaxTextureCount)
    throw EEditRefused("Cannot write the dictionary: it holds " + std::to_string(dictionary.Textures.size()) +
                       " textures, more than the " + std::to_string(MaxTextureCount) + " its count can hold.");
  for (std::size_t i = 0; i < dictionary.Textures.size(); ++i) CheckRecord(dictionary.Textures[i], i);
  // Every other chunk lies within the dictionary's, so its length fits when this one does.
  ChunkLength(DictionaryBodyBytes(dictionary), "the dictionary");
}

class TChunkWriter {
public:
  explicit TChunkWriter(TByteSink& sink) : FSink(sink) {}
  void Le32(std::uint32_t value) {
    // Lowest byte first on any machine: 0x0001F203 goes out as 03 F2 01 00.
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                   static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    FSink.Write(bytes, sizeof bytes);
  }
  void Bytes(const TBytes& bytes) {
    if (!bytes.empty()) FSink.Write(bytes.data(), bytes.size());
  }
  // Lengths were checked by CheckWritable.
  void Header(const TChunkTag& tag, std::uint64_t length) {
    Le32(tag.Id);
    Le32(static_cast<std::uint32_t>(length));
    Le32(tag.Version);
  }
  void Chunks(const std::vector<TOpaqueChunk>& chunks) {
    for (const TOpaqueChunk& chunk : chunks) {
      Header(chunk.Tag, chunk.Body.size());
      Bytes(chunk.Body);
    }
  }
  void Fields(const TTextureFields& fields) {
    const TFieldBytes bytes = TextureFieldBytes(fields);
    FSink.Write(bytes.data(), bytes.size());
  }

private:
  TByteSink& FSink;
};

void WriteLevels(TChunkWriter& out, const TTextureRecord& record) {
  for (const TBytes& level : record.Levels) {
    // An empty level still writes its size of 0, so the number of blocks stays what the header
    // calls for.
    out.Le32(static_cast<std::uint32_t>(level.size()));
    out.Bytes(level);
  }
}

void WriteRecord(TChunkWriter& out, const TTextureRecord& record) {
  out.Chunks(record.ChunksBefore);
  out.Header(record.Chunk, RecordBodyBytes(record));
  if (record.Damage) {
    out.Bytes(record.Damage->Body);
    return;
  }
  // Only the length written here is loose; the record's own header above still counts the real
  // bytes.
  out.Header(record.Struct, record.LooseStructLength.value_or(static_cast<std::uint32_t>(StructBodyBytes(record))));
  out.Fields(record.Fields);
  out.Bytes(record.Palette);
  WriteLevels(out, record);
  out.Bytes(record.StructTail);
  out.Chunks(record.Chunks);
}

}  // namespace

void WriteTextureDictionary(const TTextureDictionary& dictionary, TByteSink& sink) {
  CheckWritable(dictionary);
  TChunkWriter out(sink);
  out.Header({DictionaryChunkId, dictionary.Version}, DictionaryBodyBytes(dictionary));
  out.Header(dictionary.Struct, DictionaryCountBytes + dictionary.StructTail.size());
  // The count fills the low half and the device id the high half. CheckWritable holds the count to
  // 65,535, so it cannot spill into the id.
  out.Le32(static_cast<std::uint32_t>(dictionary.Textures.size()) | std::uint32_t{dictionary.DeviceId} << 16);
  out.Bytes(dictionary.StructTail);
  for (const TTextureRecord& record : dictionary.Textures) WriteRecord(out, record);
  out.Chunks(dictionary.ClosingChunks);
  out.Bytes(dictionary.Trailing);
}

TBytes TextureDictionaryBytes(const TTextureDictionary& dictionary) {
  TMemorySink sink;
  WriteTextureDictionary(dictionary, sink);
  return sink.Bytes();
}

void SaveTextureDictionary(const TTextureDictionary& dictionary, const std::string& path) {
  CheckWritable(dictionary);
  TFileSink sink(path);
  WriteTextureDictionary(dictionary, sink);
  sink.Commit(TDurability::Synced);
}

}  // namespace quorbel
