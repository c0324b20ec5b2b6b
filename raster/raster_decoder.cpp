#include "raster_decoder.h"

#include <algorithm>
#include <vector>

#include "block_decoders.h"
#include "dictionary/limits.h"
#include "row_decoders.h"

namespace quorbel {

namespace {

// Level data is read this much at a time (at least one unit), so that a large level needs
// no second copy of itself and a small one no read per row.
constexpr std::size_t ChunkBytes = 64 * 1024;

[[noreturn]] void Refuse(const TRasterRecord& record, const std::string& reason) {
  throw ERasterError(RasterErrorPrefix(record.Name, record.HeaderOffset) + reason + ".");
}

// Reads the level's `units` units (rows of pixels or of blocks) of unitBytes each, from its
// first data byte on, and hands each to decodeUnit with its index.
template <typename TDecodeUnit>
void ReadUnits(TReadStream& stream, const TRasterRecord& record, std::size_t level, std::size_t unitBytes,
               std::uint32_t units, TDecodeUnit decodeUnit) {
  const std::size_t perChunk = std::max<std::size_t>(1, ChunkBytes / unitBytes);
  std::vector<std::uint8_t> buffer(std::min<std::size_t>(perChunk, units) * unitBytes);
  const TMipmapInfo& info = record.Levels[level];
  stream.SetPosition(info.DataOffset);
  for (std::uint32_t first = 0; first < units;) {
    const auto count = static_cast<std::uint32_t>(std::min<std::size_t>(perChunk, units - first));
    const std::size_t bytes = count * unitBytes;
    if (stream.Read(buffer.data(), bytes) != bytes)
      Refuse(record, "level " + std::to_string(level) + " ends early: the file no longer holds its " +
                         std::to_string(info.DataSize) + " bytes from byte " + std::to_string(info.DataOffset));
    for (std::uint32_t i = 0; i < count; ++i) decodeUnit(buffer.data() + i * unitBytes, first + i);
    first += count;
  }
}

void DecodeBlockLevel(TReadStream& stream, const TRasterRecord& record, std::size_t level, TPixelGrid& grid) {
  const TBlockRowDecoder decode = BlockRowDecoderFor(record.Kind, record.AlphaFlag);
  const std::uint32_t width = grid.Width();
  const std::uint32_t height = grid.Height();
  const std::size_t rowBytes = std::size_t{(width + 3) / 4} * BlockBytes(record.Kind);
  ReadUnits(stream, record, level, rowBytes, (height + 3) / 4, [&](const std::uint8_t* blocks, std::uint32_t by) {
    decode(blocks, width, std::min(4u, height - 4 * by), grid.Row(4 * by), width);
  });
}

void DecodeRowLevel(TReadStream& stream, const TRasterRecord& record, std::size_t level, bool pal4Packed,
                    TPixelGrid& grid) {
  const TRowDecoder decode = RowDecoderFor(record.Kind, pal4Packed);
  const std::uint32_t width = grid.Width();
  const auto rowBytes = static_cast<std::size_t>(RowBytes(record.Kind, pal4Packed, width));
  ReadUnits(stream, record, level, rowBytes, grid.Height(), [&](const std::uint8_t* row, std::uint32_t y) {
    decode(row, width, record.Palette.data(), grid.Row(y));
  });
}

bool IsBlockKind(TRasterKind kind) {
  return kind == TRasterKind::Dxt1 || kind == TRasterKind::Dxt3 || kind == TRasterKind::Dxt5;
}

// DecodeRasterLevel without the emptying of the grid on failure.
void DecodeLevel(TReadStream& stream, const TRasterRecord& record, std::size_t level, TPixelGrid& grid) {
  if (level >= record.Levels.size())
    Refuse(record, "it has no level " + std::to_string(level) + ", only " + std::to_string(record.Levels.size()));
  if (const std::string damage = LevelError(record, level); !damage.empty()) throw ERasterError(damage);
  const TMipmapInfo& info = record.Levels[level];
  const std::uint64_t pixels = std::uint64_t{info.Width} * info.Height;
  if (pixels == 0 || pixels > MaxGridPixels)
    Refuse(record, "level " + std::to_string(level) + " of " + std::to_string(info.Width) + " x " +
                       std::to_string(info.Height) + " pixels is outside the 1 to " + std::to_string(MaxGridPixels) +
                       " pixels that Quorbel decodes");
  // A level of a record read by ReadRasterRecord holds enough bytes when it is not
  // damaged; the check keeps a record made some other way from reading beyond its data.
  // Bytes beyond what the pixels need are not read.
  const bool pal4Packed =
      record.Kind == TRasterKind::Pal4 && IsPal4Packed(info.DataSize, info.Width, info.Height);
  const std::uint64_t needed = pal4Packed ? Pal4PackedBytes(info.Width, info.Height)
                                          : LevelBytes(record.Kind, info.Width, info.Height);
  if (info.DataSize < needed)
    Refuse(record, "level " + std::to_string(level) + " holds " + std::to_string(info.DataSize) + " bytes, where its " +
                       std::to_string(info.Width) + " x " + std::to_string(info.Height) + " pixels need " +
                       std::to_string(needed));
  try {
    grid.Resize(info.Width, info.Height);
  } catch (const EOutOfMemory& error) {
    throw ERasterError(RasterErrorPrefix(record.Name, record.HeaderOffset) + error.what());
  }
  if (IsBlockKind(record.Kind))
    DecodeBlockLevel(stream, record, level, grid);
  else
    DecodeRowLevel(stream, record, level, pal4Packed, grid);
}

}  // namespace

void DecodeRasterLevel(TReadStream& stream, const TRasterRecord& record, std::size_t level, TPixelGrid& grid) {
  try {
    DecodeLevel(stream, record, level, grid);
  } catch (...) {
    grid.Resize(0, 0);
    throw;
  }
}

TRasterRecord DecodeRasterTexture(const TDictionarySource& source, std::uint32_t headerOffset, std::size_t level,
                                  TPixelGrid& grid) {
  try {
    const std::unique_ptr<TReadStream> stream = source.Open();
    TRasterRecord record = ReadRasterRecord(*stream, headerOffset);
    DecodeLevel(*stream, record, level, grid);
    return record;
  } catch (...) {
    grid.Resize(0, 0);
    throw;
  }
}

}  // namespace quorbel
