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
#include <string>
#include <vector>

#include "dictionary/records.h"
#include "raster/texture_fields.h"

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

// A texture record the reader cannot follow (a level that runs past its chunk, a platform
// Quorbel does not read): its chunk's body as found, and why it cannot be read.
struct TDamagedRecord {
  TBytes Body;
  // The reader's message, naming the texture and the fault where the file held it; it
  // follows from the body and its place, so two records are the same by their bodies.
  std::string Reason;
  bool operator==(const TDamagedRecord& other) const { return Body == other.Body; }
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
  // Set for a record the reader could not follow: its body is written back as found and
  // no edit may touch it. Of the other members only Chunk and ChunksBefore count, and
  // Fields when the body holds them whole (for the name); Chunks is empty.
  std::optional<TDamagedRecord> Damage;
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
