// What the reader makes of a file: every header field, where each chunk it does not
// interpret is kept, and how each layout's palette and levels are split.
#include <gtest/gtest.h>

#include <ostream>

#include "model/model_reader.h"
#include "model/texture_names.h"
#include "model_fixtures.h"
#include "tests/support/raster_writer.h"

namespace quorbel {
namespace {

using modeltest::Chunk;
using modeltest::Concat;
using modeltest::GameDictionary;
using modeltest::GameRecord;

// A copy, so that it outlives the dictionary it comes from.
TTextureRecord OnlyTexture(const TTextureDictionary& dictionary) {
  // Thrown rather than asserted, since gtest's ASSERT macros need a function returning void. The
  // throw fails the test before Textures[0] is touched.
  if (dictionary.Textures.size() != 1) throw std::runtime_error("expected one texture");
  return dictionary.Textures[0];
}

TTextureDictionary ReadOne(const TBytes& record) {
  return ReadTextureDictionary(GameDictionary({.Count = 1, .Chunks = {record}}));
}

fixtures::TTextureSpec Plain(const std::string& name) {
  return {.Name = name, .Width = 4, .Height = 4, .Compression = 1, .Levels = {TBytes(8, 0x5A)}};
}

TEST(ModelReader, ReadsEveryHeaderField) {
  // Offsets within the struct body, each field a value no other field has.
  TBytes fields(88, 0);
  fixtures::PutLe32(fields, 0, 8);
  fixtures::PutLe32(fields, 4, 0xA1B21102);
  // The explicit length of 10 carries the zero byte and the junk behind it into the string; built
  // from the bare literal it would stop after Grass. The 'j' is then byte 6 of the name.
  const std::string name("Grass\0junk", 10), alphaName = "grassm";
  std::copy(name.begin(), name.end(), fields.begin() + 8);
  std::copy(alphaName.begin(), alphaName.end(), fields.begin() + 40);
  fixtures::PutLe32(fields, 72, 0x8200);
  fixtures::PutLe32(fields, 76, 0x01020304);
  // 291 by 69 pixels would need far more than the 16 level bytes that follow, so the test also
  // holds the reader to the length word in front of a level rather than to a size worked out from
  // the header.
  fixtures::PutLe16(fields, 80, 0x0123);
  fixtures::PutLe16(fields, 82, 0x0045);
  fields[84] = 16, fields[85] = 1, fields[86] = 4, fields[87] = 3;
  const TBytes level(16, 0x77);
  const TBytes record = Chunk(0x15, Concat({Chunk(0x01, Concat({fields, modeltest::Le32Bytes(16), level})), Chunk(0x03, {})}));

  const TTextureRecord texture = OnlyTexture(ReadOne(record));
  const TTextureFields& f = texture.Fields;
  EXPECT_EQ(f.Platform, 8u);
  EXPECT_EQ(f.FilterAndAddressing, 0xA1B21102u);
  EXPECT_EQ(TextureName(texture), "Grass");
  EXPECT_EQ(AlphaName(texture), "grassm");
  EXPECT_EQ(f.Name[6], 'j') << "bytes behind the name's end are kept";
  EXPECT_EQ(f.RasterFormat, 0x8200u);
  EXPECT_EQ(f.AlphaOrFormat, 0x01020304u);
  EXPECT_EQ(f.Width, 0x0123);
  EXPECT_EQ(f.Height, 0x0045);
  EXPECT_EQ(f.Depth, 16);
  EXPECT_EQ(f.LevelCount, 1);
  EXPECT_EQ(f.RasterType, 4);
  EXPECT_EQ(f.Compression, 3);
  EXPECT_EQ(texture.Levels, std::vector<TBytes>{level});
  EXPECT_TRUE(texture.Palette.empty());
}

// Chunks between records belong to the record that follows, those behind a record's struct to that
// record, and those after the last record to ClosingChunks. Bytes past the dictionary chunk's
// length become Trailing.
TEST(ModelReader, KeepsEveryChunkWhereItStood) {
  const TBytes first = Chunk(0x50, {1}), second = Chunk(0x51, {2, 2}), third = Chunk(0x52, {});
  const TBytes plugin = Chunk(0x0253F2F6, {9, 9, 9});
  const TBytes a = Chunk(0x15, Concat({Chunk(0x01, modeltest::StructBody(Plain("a"))), Chunk(0x03, plugin),
                                       Chunk(0x60, {6})}));
  // Count is 2, for the records a and b, though five chunks follow the struct and an extension
  // closes the dictionary.
  const TBytes bytes = GameDictionary({.Count = 2, .StructTail = {0xAB, 0xCD}, .Chunks = {first, a, second, third,
                                       GameRecord(Plain("b"), {}, {5, 5})}, .Trailing = {0, 0, 0}});
  const TTextureDictionary model = ReadTextureDictionary(bytes);

  EXPECT_EQ(model.StructTail, (TBytes{0xAB, 0xCD}));
  ASSERT_EQ(model.Textures.size(), 2u);
  EXPECT_EQ(model.Textures[0].ChunksBefore, (std::vector<TOpaqueChunk>{{{0x50}, {1}}}));
  // The plugin chunk inside the extension is not taken apart: its whole 15 bytes, header included,
  // are the extension's body.
  EXPECT_EQ(model.Textures[0].Chunks,
            (std::vector<TOpaqueChunk>{{{0x03}, plugin}, {{0x60}, {6}}}));
  EXPECT_TRUE(model.Textures[0].StructTail.empty());
  EXPECT_EQ(model.Textures[1].ChunksBefore, (std::vector<TOpaqueChunk>{{{0x51}, {2, 2}}, {{0x52}, {}}}));
  EXPECT_EQ(model.Textures[1].StructTail, (TBytes{5, 5}));
  EXPECT_EQ(model.ClosingChunks, (std::vector<TOpaqueChunk>{{{0x03}, {}}}));
  EXPECT_EQ(model.Trailing, (TBytes{0, 0, 0}));
}

TEST(ModelReader, KeepsTheStampsOfEachChunk) {
  // The record, its struct and its extension carry three different versions, and the dictionary a
  // fourth, so a reader that passed one chunk's stamp on to another would fail here.
  const TBytes record = Chunk(0x15, Concat({Chunk(0x01, modeltest::StructBody(Plain("a")), 0x1003FFFF),
                                            Chunk(0x03, {}, 0x0800FFFF)}), 0x0C02FFFF);
  const TTextureDictionary model =
      ReadTextureDictionary(GameDictionary({.Count = 1, .DeviceId = 1, .Chunks = {record}, .Version = 0x1803FFFF}));
  EXPECT_EQ(model.Version, 0x1803FFFFu);
  EXPECT_EQ(model.Struct, (TChunkTag{0x01, 0x1803FFFF}));
  EXPECT_EQ(model.DeviceId, 1);
  const TTextureRecord texture = OnlyTexture(model);
  EXPECT_EQ(texture.Chunk, (TChunkTag{0x15, 0x0C02FFFF}));
  EXPECT_EQ(texture.Struct, (TChunkTag{0x01, 0x1003FFFF}));
  EXPECT_EQ(texture.Chunks.at(0).Tag, (TChunkTag{0x03, 0x0800FFFF}));
}

// A struct length that does not measure the struct, as files that hold only what the game
// reads have it: the word is kept, and everything behind the levels is the struct's tail.
TEST(ModelReader, KeepsAStructLengthThatMeasuresNothing) {
  TBytes record = GameRecord(Plain("loose"), {1, 2});
  // Byte 0 is the record's id, 12 its struct's id and 16 the struct's length. The record's own
  // length at byte 4 stays true, so the reader can still tell where the struct's tail ends.
  for (const std::size_t word : {0, 12, 16}) fixtures::PutLe32(record, word, 0);
  const TTextureRecord texture = OnlyTexture(ReadOne(record));
  // Zero is a kept length here, not an absent one: the optional is empty when the struct length is
  // true, as the layout tests check.
  EXPECT_EQ(texture.LooseStructLength, 0u);
  EXPECT_EQ(texture.Chunk.Id, 0u);
  EXPECT_TRUE(texture.Chunks.empty());
  // The extension's 12-byte header and two bytes, 14 in all, land in the tail because without a
  // true struct length nothing marks where the struct ends.
  EXPECT_EQ(texture.StructTail, Chunk(0x03, {1, 2}));
  EXPECT_EQ(texture.Levels, std::vector<TBytes>{TBytes(8, 0x5A)});
}

struct TLayoutCase {
  const char* Name;
  fixtures::TTextureSpec Texture;
  std::size_t PaletteBytes;
  std::vector<std::size_t> LevelBytes;
  std::size_t StructTailBytes;
};

// gtest finds this by argument-dependent lookup and prints the name in place of the struct's raw
// bytes.
void PrintTo(const TLayoutCase& c, std::ostream* out) { *out << c.Name; }

TBytes Filled(std::size_t size) { return TBytes(size, 0x3C); }

std::vector<TLayoutCase> LayoutCases() {
  using namespace fixtures;
  // The values after each texture are the palette, level and tail bytes expected. A 2 by 2 P8
  // texture takes 1024 bytes of palette, 256 entries of 4, and one byte a pixel. Both palette bits
  // together give no palette. Each further cube face leaves its 4-byte length word and 1 byte in
  // the tail, 25 in all.
  return {
      {"d3d8_pal8", RasterTexture({.RasterFormat = FormatPal8 | Format8888, .Width = 2, .Height = 2,
                                   .Palette = Filled(1024), .Levels = {Filled(4), Filled(1)}}), 1024, {4, 1}, 0},
      {"d3d8_pal4", RasterTexture({.RasterFormat = FormatPal4 | Format888, .Width = 3, .Height = 1,
                                   .Palette = Filled(128), .Levels = {Filled(2)}}), 128, {2}, 0},
      {"d3d8_both_palette_bits", RasterTexture({.RasterFormat = FormatPal8 | FormatPal4 | Format8888, .Width = 1,
                                                .Height = 1, .Levels = {Filled(4)}}), 0, {4}, 0},
      {"d3d9_p8", D3D9Texture({.RasterFormat = FormatPal8 | Format8888, .D3DFormat = D3DP8, .Width = 2, .Height = 2,
                               .Palette = Filled(1024), .Levels = {Filled(4)}}), 1024, {4}, 0},
      // The word's palette bit means nothing beside a Direct3D format other than P8.
      {"d3d9_palette_bit_beside_8888", D3D9Texture({.RasterFormat = FormatPal8 | Format8888, .D3DFormat = D3DA8R8G8B8,
                                                    .Width = 1, .Height = 1, .Levels = {Filled(4), Filled(4)}}),
       0, {4, 4}, 0},
      {"d3d9_dxt1", D3D9Texture({.RasterFormat = FormatPal8, .D3DFormat = D3DDxt('1'), .Flags = D3D9Compressed,
                                 .Width = 4, .Height = 4, .Levels = {Filled(8)}}), 0, {8}, 0},
      // The header counts one face's levels; the five other faces stay behind them.
      {"d3d9_cube_map", D3D9Texture({.D3DFormat = D3DA8, .Flags = D3D9CubeMap, .Width = 1, .Height = 1,
                                     .Levels = {Filled(1), Filled(1), Filled(1), Filled(1), Filled(1), Filled(1)},
                                     .MipCount = 1}), 0, {1}, 5 * (4 + 1)},
      {"xbox_levels_in_one_block", XboxTexture({.Width = 8, .Height = 4, .Levels = {Filled(16), Filled(8), Filled(8)}}),
       0, {32}, 0},
  };
}

class ModelReaderLayouts : public testing::TestWithParam<TLayoutCase> {};

TEST_P(ModelReaderLayouts, SplitPaletteLevelsAndTail) {
  const TLayoutCase& c = GetParam();
  const TTextureRecord texture = OnlyTexture(ReadOne(GameRecord(c.Texture)));
  EXPECT_EQ(texture.Palette.size(), c.PaletteBytes);
  std::vector<std::size_t> levels;
  for (const TBytes& level : texture.Levels) levels.push_back(level.size());
  EXPECT_EQ(levels, c.LevelBytes);
  EXPECT_EQ(texture.StructTail.size(), c.StructTailBytes);
  // GameRecord writes true struct lengths, so no length may be kept aside, even for the cube map
  // with its 25-byte tail.
  EXPECT_FALSE(texture.LooseStructLength);
}

// gtest accepts only letters, digits and underscores in these names and wants them unique in the
// suite.
INSTANTIATE_TEST_SUITE_P(Layouts, ModelReaderLayouts, testing::ValuesIn(LayoutCases()),
                         [](const testing::TestParamInfo<TLayoutCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace quorbel
