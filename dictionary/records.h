#pragma once
// The stored layouts of a texture dictionary and the catalogue entries built from them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quorbel {

// 28 bytes at offset 0 of the file; the texture count is the little-endian
// 32-bit value at offset 24. The file is a chain of chunks, and the header begins the
// first: its little-endian 32-bit id at offset 0 is DictionaryChunkId in every dictionary.
struct TDictionaryHeader {
  static constexpr std::size_t Size = 28;
  static constexpr std::size_t ChunkIdOffset = 0;
  static constexpr std::size_t ChunkIdLength = 4;
  static constexpr std::size_t CountOffset = 24;
  std::array<std::uint8_t, Size> Bytes{};
  std::uint32_t ChunkId() const;
  std::uint32_t TextureCount() const;
};

// The id of the chunk that holds a texture dictionary.
inline constexpr std::uint32_t DictionaryChunkId = 0x16;
// The chunk of one texture record, and the size of every chunk's header (id, length, version).
inline constexpr std::uint32_t TextureChunkId = 0x15;

// The header every chunk starts with: its id, the length of what follows, a version.
struct TChunkHeader {
  static constexpr std::size_t Size = 12;
  std::array<std::uint8_t, Size> Bytes{};
  std::uint32_t Id() const;
  std::uint32_t Length() const;
};

// The first 112 bytes of each texture record.
struct TTextureHeader {
  static constexpr std::size_t Size = 112;
  static constexpr std::size_t RecordLengthOffset = 4;
  static constexpr std::size_t NameOffset = 32;
  static constexpr std::size_t AlphaNameOffset = 64;
  static constexpr std::size_t NameLength = 32;
  static constexpr std::size_t AlphaFlagOffset = 100;
  static constexpr std::size_t WidthOffset = 104;
  static constexpr std::size_t HeightOffset = 106;
  static constexpr std::size_t DepthOffset = 108;
  static constexpr std::size_t MipCountOffset = 109;
  static constexpr std::size_t CompressionOffset = 111;

  std::array<std::uint8_t, Size> Bytes{};
  std::uint32_t RecordLength() const;
  std::uint32_t AlphaFlag() const;
  std::uint16_t Width() const;
  std::uint16_t Height() const;
  std::uint8_t Depth() const { return Bytes[DepthOffset]; }
  std::uint8_t MipCount() const { return Bytes[MipCountOffset]; }
  std::uint8_t Compression() const { return Bytes[CompressionOffset]; }
};

// One mipmap level of a catalogue entry.
struct TMipmapInfo {
  std::uint32_t DataOffset = 0;
  std::uint32_t DataSize = 0;  // as stored in the file, never doubled
  std::uint16_t Width = 0;
  std::uint16_t Height = 0;
  bool operator==(const TMipmapInfo&) const = default;
};

// The catalogue entry of one texture. Texts hold the file's 8-bit characters (Latin-1).
struct TTXDImage {
  std::string Name;
  std::string AlphaName;
  std::string ListText;
  bool HasAlpha = false;
  std::uint32_t HeaderOffset = 0;
  std::uint8_t MipCount = 0;
  std::vector<TMipmapInfo> Mipmaps;
  std::uint8_t Depth = 0;
  std::uint8_t Compression = 0;
  std::uint16_t Width = 0;
  std::uint16_t Height = 0;
  bool operator==(const TTXDImage&) const = default;
};

// Compression codes of the texture header.
inline constexpr std::uint8_t CompressionNone = 0;
inline constexpr std::uint8_t CompressionBlocks = 1;
inline constexpr std::uint8_t CompressionBlocksWithAlpha = 3;

// Depth 16 with compression 1 or 3: the only textures the decoder handles.
bool IsBlockCompressed(const TTXDImage& entry);

}  // namespace quorbel
