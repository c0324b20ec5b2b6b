#pragma once
// Reads a dictionary's bytes from a place up to an end (the file's or a chunk's), each part
// only after checking that it lies before the end. A part that does not is refused with
// EDamagedDictionary, whose message names the part, where it starts and where it would
// have to end.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/model_budget.h"
#include "model/texture_dictionary.h"

namespace quorbel {

class TChunkCursor {
public:
  // endName names the end in messages: "the file", "the dictionary chunk", "its record".
  TChunkCursor(std::span<const std::uint8_t> bytes, std::size_t position, std::size_t end, std::string endName);

  std::size_t Position() const { return FPosition; }
  std::size_t End() const { return FEnd; }
  std::size_t Left() const { return FEnd - FPosition; }
  std::span<const std::uint8_t> Bytes() const { return FBytes; }

  // What the messages are about, "texture 3 ("grass")"; empty for the dictionary itself.
  void SetSubject(std::string subject) { FSubject = std::move(subject); }
  [[noreturn]] void Refuse(const std::string& reason) const;

  // Throws unless count bytes from here lie before the end.
  void Need(std::uint64_t count, std::string_view what) const;
  std::uint32_t Le32(std::string_view what);
  void Copy(std::span<std::uint8_t> into, std::string_view what);
  TBytes Take(std::uint64_t count, std::string_view what, TModelBudget& budget);
  // A cursor over the next length bytes, with the same subject; this one moves past them.
  TChunkCursor Inner(std::uint64_t length, std::string_view what, std::string endName);

private:
  std::span<const std::uint8_t> FBytes;
  std::size_t FPosition;
  std::size_t FEnd;
  std::string FEndName;
  std::string FSubject;
};

// A chunk's header as stored: its tag and the length of its body.
struct TStoredChunkHeader {
  TChunkTag Tag;
  std::uint32_t Length = 0;
};

// what names the chunk in messages ("the struct chunk").
TStoredChunkHeader ReadChunkHeader(TChunkCursor& cursor, std::string_view what);

// Reads every chunk from the cursor's place to its end as an opaque chunk.
std::vector<TOpaqueChunk> ReadOpaqueChunks(TChunkCursor& cursor, TModelBudget& budget);

// Whether the bytes [from, end) are chunks back to back, each within the range.
bool AreWholeChunks(std::span<const std::uint8_t> bytes, std::size_t from, std::size_t end);

// "0x15", for ids in messages.
std::string ChunkIdText(std::uint32_t id);

}  // namespace quorbel
