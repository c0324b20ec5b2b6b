#include "records.h"

namespace quorbel {

namespace {
std::uint32_t Le32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}
std::uint16_t Le16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
}  // namespace

std::uint32_t TDictionaryHeader::ChunkId() const { return Le32(&Bytes[ChunkIdOffset]); }
std::uint32_t TChunkHeader::Id() const { return Le32(&Bytes[0]); }
std::uint32_t TChunkHeader::Length() const { return Le32(&Bytes[4]); }
std::uint32_t TDictionaryHeader::TextureCount() const { return Le32(&Bytes[CountOffset]); }

std::uint32_t TTextureHeader::RecordLength() const { return Le32(&Bytes[RecordLengthOffset]); }
std::uint32_t TTextureHeader::AlphaFlag() const { return Le32(&Bytes[AlphaFlagOffset]); }
std::uint16_t TTextureHeader::Width() const { return Le16(&Bytes[WidthOffset]); }
std::uint16_t TTextureHeader::Height() const { return Le16(&Bytes[HeightOffset]); }

bool IsBlockCompressed(const TTXDImage& entry) {
  return entry.Depth == 16 &&
         (entry.Compression == CompressionBlocks || entry.Compression == CompressionBlocksWithAlpha);
}

}  // namespace quorbel
