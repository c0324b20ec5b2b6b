#include "catalogue.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>

#include "errors.h"
#include "limits.h"

namespace quorbel {

namespace {

// Keeps the catalogue within MaxCatalogueBytes, so that a hostile count or a record that
// the walk visits again and again cannot exhaust memory.
class TCatalogueBudget {
public:
  explicit TCatalogueBudget(std::uint32_t count)
      : FUsed(std::uint64_t{count} * (sizeof(TTXDImage) + 1)) {
    if (FUsed > MaxCatalogueBytes)
      throw EOutOfMemory("Out of memory: the dictionary declares " + std::to_string(count) +
                         " textures, more than the " + std::to_string(MaxCatalogueBytes >> 20) +
                         " MiB that Quorbel allows for a catalogue can hold.");
  }
  // What a text costs beyond its entry: nothing while it fits the string itself,
  // otherwise its capacity, the terminating zero and the allocator's own bookkeeping.
  void SpendOn(const std::string& text) {
    const auto* inside = reinterpret_cast<const char*>(&text);
    const bool local = text.data() >= inside && text.data() < inside + sizeof text;
    if (!local) Spend(text.capacity() + 1 + AllocationOverhead);
  }
  void SpendOnLevels(std::uint8_t count) {
    if (count != 0) Spend(std::uint64_t{count} * sizeof(TMipmapInfo) + AllocationOverhead);
  }
  void Spend(std::uint64_t bytes) {
    FUsed += bytes;
    if (FUsed > MaxCatalogueBytes)
      throw EOutOfMemory("Out of memory: the dictionary's textures need more than the " +
                         std::to_string(MaxCatalogueBytes >> 20) +
                         " MiB that Quorbel allows for a catalogue.");
  }

private:
  static constexpr std::uint64_t AllocationOverhead = 16;
  std::uint64_t FUsed;
};

// The three buffers of one load; a short read overwrites only the bytes it delivers.
struct TScanBuffers {
  TDictionaryHeader Header;
  TTextureHeader Texture;
  std::array<std::uint8_t, 4> Size{};
  std::uint32_t SizeValue() const {
    return std::uint32_t{Size[0]} | std::uint32_t{Size[1]} << 8 | std::uint32_t{Size[2]} << 16 |
           std::uint32_t{Size[3]} << 24;
  }
  void DoubleSize() {
    const std::uint32_t doubled = SizeValue() * 2u;  // wraps around in 32 bits
    for (int k = 0; k < 4; ++k) Size[k] = static_cast<std::uint8_t>(doubled >> (8 * k));
  }
};

void SizeCatalogue(TCatalogue& textures, TExportFlags& exportFlags, std::uint32_t count) {
  try {
    // The flags' room comes first, so that a failure leaves both arrays as they were.
    exportFlags.reserve(count);
    textures.resize(count);
    textures.shrink_to_fit();
    exportFlags.resize(count);
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory("Out of memory: no room for a catalogue of " + std::to_string(count) + " textures.");
  }
}

// A file that holds its first chunk's id and names another chunk is something else
// renamed (a picture, a text), whose bytes would list as thousands of made-up textures.
// It is refused before the title step; the catalogue is emptied, so that no entry of a
// dictionary loaded before leads a later export to this file at that entry's offsets.
// An empty file holds no dictionary either. A file of one to three bytes cannot tell and
// loads as the short-read rule has it.
void RefuseUnlessDictionary(const TDictionaryHeader& header, std::size_t delivered, const std::string& fileName,
                            TCatalogue& textures, TExportFlags& exportFlags) {
  const bool holdsId = delivered >= TDictionaryHeader::ChunkIdOffset + TDictionaryHeader::ChunkIdLength;
  if (delivered != 0 && (!holdsId || header.ChunkId() == DictionaryChunkId)) return;
  TCatalogue().swap(textures);
  TExportFlags().swap(exportFlags);
  throw ENotADictionary(fileName + " is not a texture dictionary.");
}

bool HasAlphaChannel(const TTextureHeader& header) {
  const std::uint8_t compression = header.Compression();
  if (compression == CompressionBlocks || compression == CompressionBlocksWithAlpha)
    return compression == CompressionBlocksWithAlpha;
  return header.AlphaFlag() != 0;
}

std::int64_t SaturatingAdd(std::int64_t position, std::uint32_t step) {
  constexpr std::int64_t Far = std::numeric_limits<std::int64_t>::max() / 2;
  return position > Far - step ? Far : position + step;
}

void ScanLevels(TReadStream& stream, TScanBuffers& buffers, TTXDImage& entry, TCatalogueBudget& budget) {
  budget.SpendOnLevels(entry.MipCount);
  entry.Mipmaps.resize(entry.MipCount);
  for (TMipmapInfo& level : entry.Mipmaps) {
    stream.Read(buffers.Size.data(), buffers.Size.size());
    level.DataSize = buffers.SizeValue();
    level.DataOffset = static_cast<std::uint32_t>(stream.Position());
    stream.SetPosition(SaturatingAdd(stream.Position(), level.DataSize));
    // An 8-byte block without alpha covers 16 pixels, as a 16-byte block with alpha does.
    if (!entry.HasAlpha) buffers.DoubleSize();
    const TLevelSize size = LevelSize(buffers.SizeValue(), entry.Width, entry.Height);
    level.Width = size.Width;
    level.Height = size.Height;
  }
}

// Reads texture i into its entry and lists it. Returns the next position; the caller
// checks it against the file size.
std::int64_t ScanTexture(TReadStream& stream, TScanBuffers& buffers, std::uint32_t i, TTXDImage& entry,
                         TCatalogueBudget& budget, TLoadReceiver& receiver) {
  const TTextureHeader& header = buffers.Texture;
  entry.HeaderOffset = static_cast<std::uint32_t>(stream.Position());
  stream.Read(buffers.Texture.Bytes.data(), TTextureHeader::Size);
  // Formed in wrapping 32-bit arithmetic and taken as signed, as the file format's
  // readers always did.
  const auto next = static_cast<std::int32_t>(static_cast<std::uint32_t>(stream.Position()) +
                                              header.RecordLength() - 100u);
  entry.MipCount = header.MipCount();
  entry.Depth = header.Depth();
  entry.Compression = header.Compression();
  entry.Width = header.Width();
  entry.Height = header.Height();
  entry.HasAlpha = HasAlphaChannel(header);
  ScanLevels(stream, buffers, entry, budget);
  entry.Name = NameFromBytes(&header.Bytes[TTextureHeader::NameOffset], TTextureHeader::NameLength);
  entry.AlphaName = NameFromBytes(&header.Bytes[TTextureHeader::AlphaNameOffset], TTextureHeader::NameLength);
  entry.ListText = MakeListText(i, entry);
  budget.SpendOn(entry.Name);
  budget.SpendOn(entry.AlphaName);
  budget.SpendOn(entry.ListText);
  receiver.Line(entry.ListText);
  return next;
}

// Places from 'first' on were not written by this load; empty them so that none keeps an
// entry of a dictionary loaded before.
void EmptyFrom(TCatalogue& textures, std::size_t first) {
  for (std::size_t k = first; k < textures.size(); ++k) textures[k] = TTXDImage{};
}

}  // namespace

namespace {

// Reads texture i of a walk into its entry, with the two arrays' rule on failure: the
// places from i (or from i + 1 when the entry was read) on are emptied.
std::int64_t ScanEntry(TReadStream& stream, TScanBuffers& buffers, std::uint32_t i, TCatalogue& textures,
                       TCatalogueBudget& budget, TLoadReceiver& receiver) {
  try {
    return ScanTexture(stream, buffers, i, textures[i], budget, receiver);
  } catch (const std::bad_alloc&) {
    EmptyFrom(textures, i);
    throw EOutOfMemory("Out of memory while reading texture " + std::to_string(i + std::uint64_t{1}) + ".");
  } catch (...) {
    EmptyFrom(textures, i);
    throw;
  }
}

// Texture i, listed, says the next lies at next, beyond the file's end: the walk ends there.
void ReportBeyondEnd(TCatalogue& textures, std::uint32_t i, std::uint32_t count, std::int64_t next,
                     std::int64_t fileSize, TLoadReceiver& receiver) {
  // Emptied before the report, so that nothing the report lets run meanwhile can see
  // entries of an earlier dictionary.
  EmptyFrom(textures, std::size_t{i} + 1);
  const TTXDImage& entry = textures[i];
  receiver.Failure(FailureText(i, count, NamePart(entry.Name, entry.AlphaName, entry.HasAlpha), next, fileSize));
}

// The design's walk: each record where the one before says the next begins.
bool WalkRecords(TReadStream& stream, TScanBuffers& buffers, TCatalogue& textures, TCatalogueBudget& budget,
                 TLoadReceiver& receiver, std::uint32_t count) {
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::int64_t next = ScanEntry(stream, buffers, i, textures, budget, receiver);
    if (next > stream.Size()) {
      ReportBeyondEnd(textures, i, count, next, stream.Size(), receiver);
      return false;
    }
    // A negative next position leaves the file position where it is.
    if (next >= 0) stream.SetPosition(next);
  }
  return true;
}

// The game's walk: texture chunks one after another, each by its length. Every step
// moves forward by at least a chunk header, so the walk ends.
bool WalkChunks(TReadStream& stream, TScanBuffers& buffers, TCatalogue& textures, TCatalogueBudget& budget,
                TLoadReceiver& receiver, std::uint32_t count) {
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::int64_t start = stream.Position();
    TChunkHeader chunk;
    const bool whole = stream.Read(chunk.Bytes.data(), TChunkHeader::Size) == TChunkHeader::Size;
    const std::uint32_t id = chunk.Id();
    if (!whole || id != TextureChunkId) {
      EmptyFrom(textures, i);
      receiver.Failure(ChunkFailureText(i, count, start, whole ? std::optional(id) : std::nullopt, stream.Size()));
      return false;
    }
    stream.SetPosition(start);
    ScanEntry(stream, buffers, i, textures, budget, receiver);
    const std::int64_t next = start + std::int64_t{TChunkHeader::Size} + chunk.Length();
    if (next > stream.Size()) {
      ReportBeyondEnd(textures, i, count, next, stream.Size(), receiver);
      return false;
    }
    stream.SetPosition(next);
  }
  return true;
}

}  // namespace

bool ScanDictionary(TReadStream& stream, const std::string& fileName, TCatalogue& textures,
                    TExportFlags& exportFlags, TLoadReceiver& receiver, TWalk walk, TLoadSummary* summary) {
  TScanBuffers buffers;
  const std::size_t delivered = stream.Read(buffers.Header.Bytes.data(), TDictionaryHeader::Size);
  RefuseUnlessDictionary(buffers.Header, delivered, fileName, textures, exportFlags);
  const std::uint32_t stored = buffers.Header.TextureCount();
  if (summary) summary->StoredCount = stored;
  // The game's count is the low half; the high half is the device id.
  const std::uint32_t count = walk == TWalk::Chunks ? stored & 0xFFFFu : stored;
  TCatalogueBudget budget(count);
  SizeCatalogue(textures, exportFlags, count);
  receiver.Title(fileName, count);
  return walk == TWalk::Chunks ? WalkChunks(stream, buffers, textures, budget, receiver, count)
                               : WalkRecords(stream, buffers, textures, budget, receiver, count);
}

TLoadSummary LoadDictionary(const TDictionarySource& source, TCatalogue& textures, TExportFlags& exportFlags,
                            TLoadReceiver& receiver, TWalk walk) {
  receiver.Clearing();
  bool complete = false;
  TLoadSummary summary;
  {
    const std::unique_ptr<TReadStream> stream = source.Open();
    complete = ScanDictionary(*stream, source.FileName(), textures, exportFlags, receiver, walk, &summary);
  }
  if (complete) receiver.Finishing(static_cast<std::uint32_t>(textures.size()));
  return summary;
}

TLoadSummary LoadDictionary(const std::string& path, TCatalogue& textures, TExportFlags& exportFlags,
                            TLoadReceiver& receiver, TWalk walk) {
  return LoadDictionary(TFileSource(path), textures, exportFlags, receiver, walk);
}

}  // namespace quorbel
