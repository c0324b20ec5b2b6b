/*
 * Walks a byte buffer by absolute offsets, checking each read against an end before touching the
 * bytes. The consuming methods go through Need, which throws by way of Refuse and leaves the
 * position unmoved; only then is data read and the position advanced. Inner hands out a narrower
 * cursor over the same buffer, so positions inside nested chunks still count from the buffer's
 * start. ReadOpaqueChunks repeats ReadChunkHeader and Take until nothing is left.
 */
#include "chunk_cursor.h"

#include <algorithm>
#include <cstdio>

#include "model/model_errors.h"

namespace quorbel {

namespace {

// Does no bounds check: the caller must know that four bytes lie at this place. The top byte is
// widened to unsigned first, since shifting it by 24 as an int could reach the sign bit.
std::uint32_t Le32At(std::span<const std::uint8_t> bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t{bytes[at + 3]} << 24;
}

}  // namespace

TChunkCursor::TChunkCursor(std::span<const std::uint8_t> bytes, std::size_t position, std::size_t end,
                           std::string endName)
    : FBytes(bytes), FPosition(position), FEnd(end), FEndName(std::move(endName)) {}

void TChunkCursor::Refuse(const std::string& reason) const {
  throw EDamagedDictionary("Damaged dictionary: " + (FSubject.empty() ? std::string() : FSubject + ": ") + reason +
                           ".");
}

void TChunkCursor::Need(std::uint64_t count, std::string_view what) const {
  // Compares with the room left instead of adding count to the position, so a huge count cannot
  // wrap around and pass.
  if (count <= Left()) return;
  Refuse(std::string(what) + " needs " + std::to_string(count) + " bytes from byte " + std::to_string(FPosition) +
         ", but " + FEndName + " ends at byte " + std::to_string(FEnd));
}

std::uint32_t TChunkCursor::Le32(std::string_view what) {
  Need(4, what);
  const std::uint32_t value = Le32At(FBytes, FPosition);
  FPosition += 4;
  return value;
}

void TChunkCursor::Copy(std::span<std::uint8_t> into, std::string_view what) {
  Need(into.size(), what);
  std::copy_n(FBytes.begin() + static_cast<std::ptrdiff_t>(FPosition), into.size(), into.begin());
  FPosition += into.size();
}

TBytes TChunkCursor::Take(std::uint64_t count, std::string_view what, TModelBudget& budget) {
  Need(count, what);
  // Paid after the bounds check and before the copy, so a false length causes no allocation.
  budget.SpendOnBlock(count);
  const auto first = FBytes.begin() + static_cast<std::ptrdiff_t>(FPosition);
  FPosition += static_cast<std::size_t>(count);
  return TBytes(first, first + static_cast<std::ptrdiff_t>(count));
}

TChunkCursor TChunkCursor::Inner(std::uint64_t length, std::string_view what, std::string endName) {
  Need(length, what);
  TChunkCursor inner(FBytes, FPosition, FPosition + static_cast<std::size_t>(length), std::move(endName));
  inner.FSubject = FSubject;
  FPosition += static_cast<std::size_t>(length);
  return inner;
}

TStoredChunkHeader ReadChunkHeader(TChunkCursor& cursor, std::string_view what) {
  cursor.Need(TChunkHeader::Size, std::string(what) + "'s header");
  TStoredChunkHeader header;
  header.Tag.Id = cursor.Le32(what);
  header.Length = cursor.Le32(what);
  header.Tag.Version = cursor.Le32(what);
  return header;
}

std::vector<TOpaqueChunk> ReadOpaqueChunks(TChunkCursor& cursor, TModelBudget& budget) {
  std::vector<TOpaqueChunk> chunks;
  while (cursor.Left() != 0) {
    const std::string what = "the chunk at byte " + std::to_string(cursor.Position());
    const TStoredChunkHeader header = ReadChunkHeader(cursor, what);
    budget.SpendOnElement<TOpaqueChunk>();
    chunks.push_back({header.Tag, cursor.Take(header.Length, what + " (id " + ChunkIdText(header.Tag.Id) + ")", budget)});
  }
  return chunks;
}

bool AreWholeChunks(std::span<const std::uint8_t> bytes, std::size_t from, std::size_t end) {
  while (from != end) {
    // from moves only by lengths that fit, so these subtractions cannot wrap. Leftover bytes too
    // few for a header give false; an empty range gives true.
    if (end - from < TChunkHeader::Size) return false;
    const std::uint64_t length = Le32At(bytes, from + 4);
    if (length > end - from - TChunkHeader::Size) return false;
    from += TChunkHeader::Size + static_cast<std::size_t>(length);
  }
  return true;
}

std::string ChunkIdText(std::uint32_t id) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(id));
  return text;
}

}  // namespace quorbel
