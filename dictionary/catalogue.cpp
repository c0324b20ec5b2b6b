#include "catalogue.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>

#include "errors.h"
#include "file_stream.h"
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
  void Spend(std::uint64_t bytes) {
    FUsed += bytes;
    if (FUsed > MaxCatalogueBytes)
      throw EOutOfMemory("Out of memory: the dictionary's textures need more than the " +
                         std::to_string(MaxCatalogueBytes >> 20) +
                         " MiB that Quorbel allows for a catalogue.");
  }

private:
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
    textures.resize(count);
    textures.shrink_to_fit();
    exportFlags.resize(count);
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory("Out of memory: no room for a catalogue of " + std::to_string(count) + " textures.");
  }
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
  budget.Spend(std::uint64_t{entry.MipCount} * sizeof(TMipmapInfo));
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

// Reads texture i into its entry and lists it. Returns false when the next record would
// lie beyond the end of the file (the failure step has then run).
bool ScanTexture(TReadStream& stream, TScanBuffers& buffers, std::uint32_t i, std::uint32_t count,
                 TTXDImage& entry, TCatalogueBudget& budget, TLoadReceiver& receiver) {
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
  budget.Spend(entry.Name.size() + entry.AlphaName.size() + entry.ListText.size());
  receiver.Line(entry.ListText);
  if (next > stream.Size()) {
    receiver.Failure(FailureText(i, count, NamePart(entry.Name, entry.AlphaName, entry.HasAlpha),
                                 next, stream.Size()));
    return false;
  }
  if (next >= 0) stream.SetPosition(next);
  return true;
}

// Places from 'first' on were not written by this load; empty them so that none keeps an
// entry of a dictionary loaded before.
void EmptyFrom(TCatalogue& textures, std::size_t first) {
  for (std::size_t k = first; k < textures.size(); ++k) textures[k] = TTXDImage{};
}

}  // namespace

bool ScanDictionary(TReadStream& stream, const std::string& fileName, TCatalogue& textures,
                    TExportFlags& exportFlags, TLoadReceiver& receiver) {
  TScanBuffers buffers;
  stream.Read(buffers.Header.Bytes.data(), TDictionaryHeader::Size);
  const std::uint32_t count = buffers.Header.TextureCount();
  TCatalogueBudget budget(count);
  SizeCatalogue(textures, exportFlags, count);
  receiver.Title(fileName, count);
  for (std::uint32_t i = 0; i < count; ++i) {
    try {
      if (!ScanTexture(stream, buffers, i, count, textures[i], budget, receiver)) {
        EmptyFrom(textures, std::size_t{i} + 1);
        return false;
      }
    } catch (const std::bad_alloc&) {
      EmptyFrom(textures, i);
      throw EOutOfMemory("Out of memory while reading texture " + std::to_string(i + 1) + ".");
    } catch (...) {
      EmptyFrom(textures, i);
      throw;
    }
  }
  return true;
}

void LoadDictionary(const std::string& path, TCatalogue& textures, TExportFlags& exportFlags,
                    TLoadReceiver& receiver) {
  receiver.Clearing();
  bool complete = false;
  {
    TFileStream stream(path);
    complete = ScanDictionary(stream, FileNamePart(path), textures, exportFlags, receiver);
  }
  if (complete) receiver.Finishing(static_cast<std::uint32_t>(textures.size()));
}

}  // namespace quorbel
