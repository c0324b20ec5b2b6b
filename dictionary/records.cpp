/*
 * Decodes header fields on demand from the raw bytes kept in each struct, so the stored layout
 * never depends on the compiler's padding.
 */
#include "records.h"

#include "dictionary/little_endian.h"

namespace quorbel {

std::uint32_t TDictionaryHeader::ChunkId() const { return ReadLe32(&Bytes[ChunkIdOffset]); }
std::uint32_t TChunkHeader::Id() const { return ReadLe32(&Bytes[0]); }
std::uint32_t TChunkHeader::Length() const { return ReadLe32(&Bytes[4]); }
// Takes all 32 bits: a count of 3 with 2 in the high half gives 131075.
std::uint32_t TDictionaryHeader::TextureCount() const { return ReadLe32(&Bytes[CountOffset]); }

// Same field as the chunk's length, so it excludes the first 12 of the 112 header bytes.
std::uint32_t TTextureHeader::RecordLength() const { return ReadLe32(&Bytes[RecordLengthOffset]); }
std::uint32_t TTextureHeader::AlphaFlag() const { return ReadLe32(&Bytes[AlphaFlagOffset]); }
std::uint16_t TTextureHeader::Width() const { return ReadLe16(&Bytes[WidthOffset]); }
std::uint16_t TTextureHeader::Height() const { return ReadLe16(&Bytes[HeightOffset]); }

bool IsBlockCompressed(const TTXDImage& entry) {
  // Both fields must match: depth 32 with compression 1 gives false.
  return entry.Depth == 16 &&
         (entry.Compression == CompressionBlocks || entry.Compression == CompressionBlocksWithAlpha);
}

}  // namespace quorbel
