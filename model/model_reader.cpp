/*
 * Parses a dictionary from the outside in, with one budget passed down through the steps. The
 * public overloads all end in ReadWithin, which checks the first id, then reads the dictionary
 * header, the struct and the chunks behind it, and takes what is left as Trailing. Cursors nest
 * along the way: the file's gives the body's, and that gives one for each texture record. Damage
 * inside a record is caught and kept with that record, while damage to the chunks around it
 * refuses the whole file.
 */
#include "model_reader.h"

#include <algorithm>

#include "dictionary/errors.h"
#include "dictionary/records.h"
#include "model/chunk_cursor.h"
#include "model/model_errors.h"
#include "model/record_reader.h"

namespace quorbel {

namespace {

constexpr std::uint32_t DictionaryCountBytes = 4;  // the texture count and the device id

// The id of the first chunk, before anything else: a picture or a text renamed to .txd is
// no damaged dictionary.
void RefuseUnlessDictionary(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 4)
    throw ENotADictionary("This file is not a texture dictionary: its " + std::to_string(bytes.size()) +
                          " bytes cannot hold even a chunk's id.");
  const std::uint32_t id = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | std::uint32_t{bytes[3]} << 24;
  if (id != DictionaryChunkId)
    throw ENotADictionary("This file is not a texture dictionary: its first chunk has id " + ChunkIdText(id) +
                          ", where a dictionary's has " + ChunkIdText(DictionaryChunkId) + ".");
}

// Reads the struct chunk and returns the texture count it holds.
std::uint16_t ReadDictionaryStruct(TChunkCursor& body, TTextureDictionary& dictionary, TModelBudget& budget) {
  const TStoredChunkHeader header = ReadChunkHeader(body, "the dictionary's struct chunk");
  if (header.Length < DictionaryCountBytes)
    body.Refuse("the dictionary's struct chunk holds " + std::to_string(header.Length) +
                " bytes, too few for the texture count and the device id (4)");
  TChunkCursor contents = body.Inner(header.Length, "the dictionary's struct chunk", "the dictionary's struct chunk");
  dictionary.Struct = header.Tag;
  // The count is the low half and the device id the high half: 0x00020005 gives 5 textures and
  // device 2.
  const std::uint32_t word = contents.Le32("the texture count");
  dictionary.DeviceId = static_cast<std::uint16_t>(word >> 16);
  dictionary.StructTail = contents.Take(contents.Left(), "the struct's tail", budget);
  return static_cast<std::uint16_t>(word);
}

bool IsTextureRecord(std::uint32_t id) { return id == TextureChunkId || id == 0; }

// A record that cannot be followed is kept as the bytes it holds, so that the others can
// be edited and the file still writes back as it was; its header fields are read when
// they lie within it, for its name.
TTextureRecord DamagedRecord(TChunkCursor body, const TChunkTag& tag, const std::string& reason, TModelBudget& budget) {
  TTextureRecord record;
  record.Chunk = tag;
  record.Chunks.clear();
  // The record's body opens with the struct chunk's header, so the fields start right behind it.
  // ParseTextureFields gets a bare pointer, so the length check below is what keeps this read
  // inside the record.
  const std::size_t fieldsAt = body.Position() + TChunkHeader::Size;
  if (body.Left() >= TChunkHeader::Size + TTextureFields::Bytes)
    record.Fields = ParseTextureFields(body.Bytes().data() + fieldsAt);
  record.Damage = TDamagedRecord{body.Take(body.Left(), "its record", budget), reason};
  return record;
}

TTextureRecord ReadRecordOrKeepIt(TChunkCursor body, const TChunkTag& tag, std::size_t index, TModelBudget& budget) {
  // Reading may move body, so the copy keeps the record's start for the fallback. Only
  // EDamagedDictionary is caught: running out of budget still ends the whole read, and what the
  // failed attempt spent stays spent.
  const TChunkCursor whole = body;
  try {
    return ReadTextureRecord(body, tag, index, budget);
  } catch (const EDamagedDictionary& damage) {
    return DamagedRecord(whole, tag, damage.what(), budget);
  }
}

// The chunks behind the struct: texture records, and between and behind them other chunks.
void ReadDictionaryChunks(TChunkCursor& body, TTextureDictionary& dictionary, TModelBudget& budget) {
  // Chunks that wait for the next texture record, to become its ChunksBefore; those still waiting
  // at the end become ClosingChunks. This keeps their place among the textures.
  std::vector<TOpaqueChunk> pending;
  while (body.Left() != 0) {
    const std::string what = "the chunk at byte " + std::to_string(body.Position());
    const TStoredChunkHeader header = ReadChunkHeader(body, what);
    const std::string chunk = what + " (id " + ChunkIdText(header.Tag.Id) + ")";
    if (!IsTextureRecord(header.Tag.Id)) {
      budget.SpendOnElement<TOpaqueChunk>();
      pending.push_back({header.Tag, body.Take(header.Length, chunk, budget)});
      continue;
    }
    budget.SpendOnElement<TTextureRecord>();
    // Moves body past the record before it is parsed, so damage inside cannot shift where the next
    // chunk is read.
    TChunkCursor record = body.Inner(header.Length, chunk, "its record");
    dictionary.Textures.push_back(ReadRecordOrKeepIt(record, header.Tag, dictionary.Textures.size(), budget));
    dictionary.Textures.back().ChunksBefore = std::move(pending);
    // A moved-from vector has no promised contents, so it is emptied before it is used again.
    pending.clear();
  }
  dictionary.ClosingChunks = std::move(pending);
}

TTextureDictionary ReadWithin(std::span<const std::uint8_t> bytes, TModelBudget& budget) {
  RefuseUnlessDictionary(bytes);
  TChunkCursor file(bytes, 0, bytes.size(), "the file");
  TTextureDictionary dictionary;
  const TStoredChunkHeader header = ReadChunkHeader(file, "the dictionary chunk");
  dictionary.Version = header.Tag.Version;
  TChunkCursor body = file.Inner(header.Length, "the dictionary chunk", "the dictionary chunk");
  const std::uint16_t count = ReadDictionaryStruct(body, dictionary, budget);
  ReadDictionaryChunks(body, dictionary, budget);
  // Damaged records count here too; a struct that says 3 with 2 records behind it is refused.
  if (dictionary.Textures.size() != count)
    body.Refuse("its struct counts " + std::to_string(count) + " textures, but " +
                std::to_string(dictionary.Textures.size()) + " texture records follow it");
  dictionary.Trailing = file.Take(file.Left(), "the bytes behind the dictionary", budget);
  return dictionary;
}

}  // namespace

TTextureDictionary ReadTextureDictionary(std::span<const std::uint8_t> bytes, std::uint64_t memoryLimit) {
  TModelBudget budget(memoryLimit);
  return ReadWithin(bytes, budget);
}

TTextureDictionary ReadTextureDictionary(TReadStream& stream, std::uint64_t memoryLimit) {
  TModelBudget budget(memoryLimit);
  // A negative size counts as 0 instead of turning into a huge unsigned one.
  const auto size = static_cast<std::uint64_t>(std::max<std::int64_t>(stream.Size(), 0));
  // The buffer is charged to the same budget as the model, and before it is allocated, so an
  // oversized file is refused unread.
  budget.SpendOnBlock(size);
  TBytes bytes(static_cast<std::size_t>(size));
  stream.SetPosition(0);
  const std::size_t delivered = stream.Read(bytes.data(), bytes.size());
  if (delivered != bytes.size())
    throw EInOutError("Cannot read the whole dictionary: the file delivered " + std::to_string(delivered) +
                      " of its " + std::to_string(size) + " bytes.");
  return ReadWithin(bytes, budget);
}

TTextureDictionary ReadTextureDictionary(const TDictionarySource& source) {
  const std::unique_ptr<TReadStream> stream = source.Open();
  return ReadTextureDictionary(*stream);
}

}  // namespace quorbel
