/*
 * Builds texture dictionaries in memory for the model tests and takes written ones apart again.
 * Byte strings are nested from the inside out: Chunk puts a header before a finished body,
 * GameRecord wraps a struct and an extension that way, and GameDictionary wraps the records, so
 * lengths come from bytes already there. EveryFixtureKind supplies the textures in a fixed order
 * that tests index into. Going the other way, ChunksWithin walks the headers of a byte range, and
 * ExpectLevelsAsRasterReads compares what raster/ located in the bytes with what a model record
 * holds.
 */
#include "model_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "tests/support/raster_writer.h"

namespace quorbel::modeltest {

namespace {

constexpr std::uint32_t TextureChunk = 0x15, StructChunk = 0x01, ExtensionChunk = 0x03, DictionaryChunk = 0x16;
constexpr std::size_t RecordHeaders = 24;  // the texture chunk's and the struct chunk's headers

// Bytes that vary, so that no two levels are alike.
TBytes Varied(std::size_t size, std::uint32_t seed) {
  TBytes bytes(size);
  // The sum is taken modulo the prime 251, so seeds less than 251 apart differ at each index: seed
  // 1 starts 22, 53, 84 and seed 2 starts 39, 70, 101.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i * 31 + seed * 17 + 5) % 251);
  return bytes;
}

std::vector<fixtures::TTextureSpec> Direct3D9Kinds() {
  using namespace fixtures;
  std::vector<TTextureSpec> textures;
  // Word is the raster format word. PixelBytes scales the levels of 5 by 3, 2 by 1 and 1 by 1
  // pixels, so the 8888 kind gets 60, 8 and 4 bytes.
  struct TKind {
    const char* Name;
    std::uint32_t D3DFormat;
    std::uint32_t Word;
    std::size_t PixelBytes;
  };
  for (const TKind& kind : {TKind{"d3d9_a8", D3DA8, 0, 1}, TKind{"d3d9_a8l8", D3DA8L8, 0, 2},
                            TKind{"d3d9_8888", D3DA8R8G8B8, Format8888, 4}, TKind{"d3d9_565", D3DR5G6B5, Format565, 2},
                            TKind{"d3d9_l8", D3DL8, FormatLum8, 1}})
    textures.push_back(D3D9Texture({.Name = kind.Name, .RasterFormat = kind.Word, .D3DFormat = kind.D3DFormat,
                                 .Flags = D3D9Alpha, .Width = 5, .Height = 3,
                                 .Levels = {Varied(15 * kind.PixelBytes, 1), Varied(2 * kind.PixelBytes, 2),
                                            Varied(kind.PixelBytes, 3)}}));
  textures.push_back(D3D9Texture({.Name = "d3d9_p8", .RasterFormat = FormatPal8 | Format8888, .D3DFormat = D3DP8,
                               .Depth = 8, .Width = 5, .Height = 3, .Palette = Varied(1024, 4),
                               .Levels = {Varied(15, 5)}}));
  // DXT stores whole 4 by 4 blocks, here of 16 bytes: 5 by 3 pixels round up to two blocks, 32
  // bytes, and the 2 by 1 level still takes one.
  textures.push_back(D3D9Texture({.Name = "d3d9_dxt5", .RasterFormat = Format4444, .D3DFormat = D3DDxt('5'),
                               .Flags = D3D9Alpha | D3D9Compressed, .Depth = 16, .Width = 5, .Height = 3,
                               .Levels = {Varied(32, 6), Varied(16, 7)}}));
  // Six faces of one level each; the header counts the levels of one face.
  textures.push_back(D3D9Texture({.Name = "d3d9_cube", .RasterFormat = 0, .D3DFormat = D3DA8, .Flags = D3D9CubeMap,
                               .Depth = 8, .Width = 2, .Height = 2,
                               .Levels = {Varied(4, 8), Varied(4, 9), Varied(4, 10), Varied(4, 11), Varied(4, 12),
                                          Varied(4, 13)},
                               .MipCount = 1}));
  return textures;
}

std::vector<fixtures::TTextureSpec> XboxKinds() {
  using namespace fixtures;
  return {XboxTexture({.Name = "xbox_dxt1", .Compression = XboxDxt1, .Width = 5, .Height = 3,
                       .Levels = {Varied(16, 14), Varied(8, 15), Varied(8, 16)}}),
          XboxTexture({.Name = "xbox_dxt4", .AlphaFlag = 1, .Compression = XboxDxt4, .Width = 8, .Height = 4,
                       .Levels = {Varied(32, 17), Varied(16, 18)}})};
}

}  // namespace

TBytes Le32Bytes(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

TBytes Concat(std::initializer_list<TBytes> parts) {
  TBytes bytes;
  for (const TBytes& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
  return bytes;
}

TBytes Chunk(std::uint32_t id, const TBytes& body, std::uint32_t version) {
  return Concat({Le32Bytes(id), Le32Bytes(static_cast<std::uint32_t>(body.size())), Le32Bytes(version), body});
}

TBytes StructBody(const fixtures::TTextureSpec& texture) {
  const TBytes record = fixtures::TextureRecord(texture);
  return TBytes(record.begin() + RecordHeaders, record.end());
}

TBytes GameRecord(const fixtures::TTextureSpec& texture, const TBytes& extensionBody, const TBytes& structTail) {
  return Chunk(TextureChunk, Concat({Chunk(StructChunk, Concat({StructBody(texture), structTail})),
                                     Chunk(ExtensionChunk, extensionBody)}));
}

TBytes GameDictionary(const TDictionaryShape& shape) {
  // Count fills the low half of the word and DeviceId the high half, so 1 and 1 give 0x00010001.
  // Count is written as the caller set it and is not taken from Chunks, which may hold chunks that
  // are not records.
  TBytes body = Chunk(StructChunk, Concat({Le32Bytes(shape.Count | std::uint32_t{shape.DeviceId} << 16), shape.StructTail}),
                      shape.Version);
  // These chunks arrive finished, with their own versions; shape.Version stamps just the
  // dictionary, its struct and its closing extension.
  for (const TBytes& chunk : shape.Chunks) body.insert(body.end(), chunk.begin(), chunk.end());
  if (shape.Extension) body = Concat({body, Chunk(ExtensionChunk, {}, shape.Version)});
  return Concat({Chunk(DictionaryChunk, body, shape.Version), shape.Trailing});
}

std::vector<fixtures::TTextureSpec> EveryFixtureKind() {
  std::vector<fixtures::TTextureSpec> textures = fixtures::EveryRasterFormat();
  for (auto& more : {Direct3D9Kinds(), XboxKinds()}) textures.insert(textures.end(), more.begin(), more.end());
  return textures;
}

std::vector<TChunkAt> ChunksWithin(const TBytes& bytes, std::size_t begin, std::size_t end) {
  auto le32 = [&](std::size_t at) {
    return bytes.at(at) | bytes.at(at + 1) << 8 | bytes.at(at + 2) << 16 | std::uint32_t{bytes.at(at + 3)} << 24;
  };
  std::vector<TChunkAt> chunks;
  // Each pass moves on by at least the 12 header bytes, so the loop ends, and an empty range gives
  // an empty list.
  while (begin < end) {
    const TChunkAt chunk{le32(begin), le32(begin + 4), le32(begin + 8), begin + 12};
    if (chunk.Body > end || chunk.End() > end)
      throw std::runtime_error("the chunk at byte " + std::to_string(begin) + " runs past byte " + std::to_string(end));
    chunks.push_back(chunk);
    begin = chunk.End();
  }
  return chunks;
}

void ExpectLevelsAsRasterReads(const TBytes& bytes, const TRasterRecord& raster, const TTextureRecord& record) {
  ASSERT_FALSE(record.Levels.empty());
  const std::uint32_t first = raster.Levels.front().DataOffset;
  for (std::size_t k = 0; k < raster.Levels.size(); ++k) {
    SCOPED_TRACE("level " + std::to_string(k));
    const TMipmapInfo& level = raster.Levels[k];
    const TBytes stored(bytes.begin() + level.DataOffset, bytes.begin() + level.DataOffset + level.DataSize);
    const bool xbox = raster.Platform == TRasterPlatform::Xbox;
    // An Xbox record keeps its levels in one block, so a level is sought at its distance from the
    // first; other records have one entry per level, and at() throws if one is missing.
    const TBytes& held = xbox ? record.Levels[0] : record.Levels.at(k);
    const std::size_t at = xbox ? level.DataOffset - first : 0;
    // std::equal is given no end for held, so this bound has to stop the function before the
    // comparison could read past it.
    ASSERT_LE(at + stored.size(), held.size());
    EXPECT_TRUE(std::equal(stored.begin(), stored.end(), held.begin() + static_cast<std::ptrdiff_t>(at)));
    if (!xbox) {
      EXPECT_EQ(held.size(), stored.size());
    }
  }
}

std::string FirstDifference(const TBytes& expected, const TBytes& actual) {
  // With both ends given, a string that is a prefix of the other differs at its own end: {1, 2, 3}
  // against {1, 2} reports byte 2 of 3 expected and 2 written bytes.
  const auto [e, a] = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
  if (e == expected.end() && a == actual.end()) return "the same bytes";
  return "first difference at byte " + std::to_string(e - expected.begin()) + " of " + std::to_string(expected.size()) +
         " expected and " + std::to_string(actual.size()) + " written bytes";
}

}  // namespace quorbel::modeltest
