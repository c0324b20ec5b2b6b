#pragma once
// A texture dictionary as plain data, for editing: every chunk the file holds, the texture
// records read into their fields, and whatever the model does not interpret kept as the
// bytes it found, so that a dictionary read and written back unchanged is the same file.
//
// Chunk lengths are not stored: the writer counts them from the contents, so an edited
// model always writes consistent lengths. The one exception is LooseStructLength below.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "dictionary/records.h"

namespace quorbel {

using TBytes = std::vector<std::uint8_t>;

// Chunk ids beside DictionaryChunkId and TextureChunkId (records.h).
inline constexpr std::uint32_t StructChunkId = 0x01;
inline constexpr std::uint32_t ExtensionChunkId = 0x03;
// The library stamp that Vice City's files carry in every chunk header.
inline constexpr std::uint32_t ViceCityVersion = 0x0C02FFFF;

struct TChunkTag {
  std::uint32_t Id = 0;
  std::uint32_t Version = ViceCityVersion;
  bool operator==(const TChunkTag&) const = default;
};

// A chunk kept as it was found; its body is never looked into.
struct TOpaqueChunk {
  TChunkTag Tag;
  TBytes Body;
  bool operator==(const TOpaqueChunk&) const = default;
};

// The header fields of a texture record: the first 88 bytes of its struct (file offsets
// 24 to 111 of the record, see TTextureHeader), in their stored order.
struct TTextureFields {
  static constexpr std::size_t Bytes = 88;
  static constexpr std::size_t NameBytes = 32;
  // Platform numbers: 8 Direct3D 8 (0 in older files), 9 Direct3D 9, 5 Xbox.
  static constexpr std::uint32_t Direct3D8 = 8, Direct3D8Older = 0, Direct3D9 = 9, Xbox = 5;

  std::uint32_t Platform = Direct3D8;
  std::uint32_t FilterAndAddressing = 0;  // filter mode byte, addressing nibbles, 2 more bytes
  std::array<std::uint8_t, NameBytes> Name{};       // Latin-1, ended by a zero byte
  std::array<std::uint8_t, NameBytes> AlphaName{};  // likewise
  std::uint32_t RasterFormat = 0;
  std::uint32_t AlphaOrFormat = 0;  // Direct3D 8 and Xbox: the alpha flag; Direct3D 9: the Direct3D format
  std::uint16_t Width = 0;
  std::uint16_t Height = 0;
  std::uint8_t Depth = 0;
  std::uint8_t LevelCount = 0;
  std::uint8_t RasterType = 0;
  std::uint8_t Compression = 0;  // Direct3D 9: flags (alpha, cube map, compressed)
  bool operator==(const TTextureFields&) const = default;
};

// One texture: a chunk (TextureChunkId) that holds a struct chunk and after it the
// texture's extension chunk.
struct TTextureRecord {
  // Chunks of other ids that stand between the texture before (or the dictionary's
  // struct) and this one.
  std::vector<TOpaqueChunk> ChunksBefore;
  // Id 0x15, or 0 as tools that write only what the game reads leave it.
  TChunkTag Chunk{TextureChunkId};
  TChunkTag Struct{StructChunkId};
  TTextureFields Fields;
  TBytes Palette;  // 4 bytes per entry (R, G, B, A) as stored; see PaletteBytes
  // Direct3D 8 and 9: each level's data, level 0 first, each stored after its 4-byte size;
  // only the first face of a cube map. Xbox: one entry, all levels back to back after one
  // size, as the record stores them.
  std::vector<TBytes> Levels;
  // Struct bytes behind the levels: the other faces of a cube map, whatever a tool added.
  TBytes StructTail;
  // The struct length word of a record whose word does not measure its struct (files that
  // hold only what the game reads may leave it 0). Written back as it was found; whoever
  // changes the palette, the levels or the tail of such a record clears it, so that the
  // length is counted. Such a record has no Chunks: everything behind its levels is tail.
  std::optional<std::uint32_t> LooseStructLength;
  // The chunks behind the struct, in order: the extension (ExtensionChunkId) and any other.
  std::vector<TOpaqueChunk> Chunks{TOpaqueChunk{{ExtensionChunkId}, {}}};
  bool operator==(const TTextureRecord&) const = default;
};

// A default-constructed dictionary is a new empty one for Vice City: every chunk stamped
// with ViceCityVersion, device id 0, and the dictionary's empty extension chunk.
struct TTextureDictionary {
  std::uint32_t Version = ViceCityVersion;  // the dictionary chunk's stamp
  TChunkTag Struct{StructChunkId};
  // The struct holds the texture count (the number of Textures, 2 bytes) and this. Vice
  // City's files and the design's scan, which reads the 4 bytes as the count, want 0.
  std::uint16_t DeviceId = 0;
  TBytes StructTail;  // struct bytes behind the count and device id
  std::vector<TTextureRecord> Textures;
  // Chunks behind the last texture: the dictionary's extension and any other.
  std::vector<TOpaqueChunk> ClosingChunks{TOpaqueChunk{{ExtensionChunkId}, {}}};
  // Bytes behind the dictionary chunk, such as the sector padding of a file taken out of
  // an IMG archive.
  TBytes Trailing;
  bool operator==(const TTextureDictionary&) const = default;
};

// A new Direct3D 8 texture record for dictionary: its chunks stamped with the dictionary's
// version and an empty extension. Its fields, palette and levels are the caller's to fill.
TTextureRecord NewTextureRecord(const TTextureDictionary& dictionary);

}  // namespace quorbel
