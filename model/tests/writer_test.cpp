// The writer: lengths counted from what an edited model holds, the version stamps of the
// dictionary it edits, and files that the design's scan lists and raster/ reads exactly as
// the model says.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "dictionary/catalogue.h"
#include "dictionary/dictionary_source.h"
#include "dictionary/tests/load_recorder.h"
#include "model/model_errors.h"
#include "model/model_reader.h"
#include "model/model_writer.h"
#include "model/texture_edits.h"
#include "model/texture_names.h"
#include "model_fixtures.h"
#include "tests/support/raster_writer.h"

namespace quorbel {
namespace {

using modeltest::Chunk;
using modeltest::ChunksWithin;
using modeltest::GameDictionary;
using modeltest::GameRecord;
using modeltest::Le32Bytes;
using modeltest::TChunkAt;
using testing::HasSubstr;

TEST(ModelWriter, ANewDictionaryIsViceCitysEmptyOne) {
  // 28 is the struct chunk, 12 + 4 bytes, plus the extension's 12-byte header; the dictionary's
  // own header is not counted.
  const TBytes expected = modeltest::Concat({
      Le32Bytes(0x16), Le32Bytes(28), Le32Bytes(0x0C02FFFF),  // the dictionary chunk
      Le32Bytes(0x01), Le32Bytes(4), Le32Bytes(0x0C02FFFF),   // its struct
      Le32Bytes(0),                                           // no textures, device id 0
      Le32Bytes(0x03), Le32Bytes(0), Le32Bytes(0x0C02FFFF),   // its empty extension
  });
  EXPECT_EQ(TextureDictionaryBytes(TTextureDictionary{}), expected);
}

// Every kind of texture, each taken from a fixture into a new record of a new dictionary.
TTextureDictionary NewDictionaryOfEveryKind() {
  TTextureDictionary dictionary;
  for (const fixtures::TTextureSpec& texture : modeltest::EveryFixtureKind()) {
    const TTextureDictionary fixture = ReadTextureDictionary(fixtures::TDictionaryWriter().Add(texture).Bytes());
    const TTextureRecord& source = fixture.Textures.at(0);
    // Stamps and chunks come from the new record, made for the dictionary it joins, and only the
    // content is copied from the fixture. The records keep the order of EveryFixtureKind, which
    // tests below index into.
    TTextureRecord record = NewTextureRecord(dictionary);
    record.Fields = source.Fields;
    record.Palette = source.Palette;
    record.Levels = source.Levels;
    record.StructTail = source.StructTail;  // a cube map's other faces
    AddTexture(dictionary, std::move(record));
  }
  return dictionary;
}

// Listed to its end by the walk, with no failure text.
TCatalogue ExpectListedCompletely(const TBytes& bytes, std::size_t count, TWalk walk) {
  TCatalogue catalogue;
  TExportFlags flags;
  fixtures::TLoadRecorder recorder;
  LoadDictionary(TMemorySource("edited.txd", bytes), catalogue, flags, recorder, walk);
  // gtest evaluates the streamed message only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(recorder.Failures.empty()) << recorder.Failures.front();
  // The last recorded step must be the finish with the full count; a walk that stopped early would
  // leave another step or number here.
  EXPECT_EQ(recorder.Steps.back(), "finishing " + std::to_string(count));
  EXPECT_EQ(catalogue.size(), count);
  return catalogue;
}

// Listed by the design's scan and the game's walk to its end, each texture read by
// raster/ as the model holds it.
void ExpectListedAndReadAsTheModelSays(const TBytes& bytes, const TTextureDictionary& model) {
  // The catalogue of the chunk walk is dropped; the call is there for the checks inside it. The
  // design walk's catalogue then supplies the header offsets.
  ExpectListedCompletely(bytes, model.Textures.size(), TWalk::Chunks);
  const TCatalogue catalogue = ExpectListedCompletely(bytes, model.Textures.size(), TWalk::Design);
  // The helper's own count check does not stop the test on failure, and the loop indexes the model
  // by catalogue position, so the sizes must be asserted here.
  ASSERT_EQ(catalogue.size(), model.Textures.size());
  TMemoryStream stream(bytes);
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    const TTextureRecord& record = model.Textures[i];
    SCOPED_TRACE(TextureName(record));
    EXPECT_EQ(catalogue[i].Name, TextureName(record));
    const TRasterRecord raster = ReadRasterRecord(stream, catalogue[i].HeaderOffset);
    EXPECT_EQ(raster.Width, record.Fields.Width);
    EXPECT_EQ(raster.Height, record.Fields.Height);
    modeltest::ExpectLevelsAsRasterReads(bytes, raster, record);
    for (std::size_t entry = 0; entry < record.Palette.size() / 4; ++entry) {
      const std::uint8_t* rgba = &record.Palette[4 * entry];
      // Red, green and blue are packed as 0xRRGGBB: bytes 0x10, 0x20, 0x30 become 0x102030. The
      // mask below leaves out the top byte, so the fourth byte of an entry is not compared by this
      // check.
      const TPixel colour = TPixel{rgba[0]} << 16 | TPixel{rgba[1]} << 8 | rgba[2];
      EXPECT_EQ(raster.Palette[entry] & 0xFFFFFFu, colour) << "palette entry " << entry;
    }
  }
}

TEST(ModelWriter, ANewDictionaryIsListedAndReadAsTheModelSays) {
  TTextureDictionary dictionary = NewDictionaryOfEveryKind();
  RenameTexture(dictionary, "C565", "renamed_565");
  ASSERT_TRUE(RemoveTexture(dictionary, "lum8"));
  const TBytes bytes = TextureDictionaryBytes(dictionary);
  ExpectListedAndReadAsTheModelSays(bytes, dictionary);
  // Reading back into an equal model covers what raster/ is not asked about, such as stamps, kept
  // chunks and struct tails.
  EXPECT_EQ(ReadTextureDictionary(bytes), dictionary);
}

// Checks every length of a written file against the chunks it holds: the dictionary's
// covers its struct and chunks, each record's its struct and the chunks behind it, and
// each struct its fields, palette, levels and tail.
void ExpectConsistentLengths(const TBytes& bytes, const TTextureDictionary& model) {
  // ChunksWithin does much of the checking: it throws when a chunk overruns its parent, so the
  // nested calls test each outer length against its contents. Trailing bytes are not chunks and
  // are cut off first.
  const std::vector<TChunkAt> file = ChunksWithin(bytes, 0, bytes.size() - model.Trailing.size());
  ASSERT_EQ(file.size(), 1u);
  const std::vector<TChunkAt> children = ChunksWithin(bytes, file[0].Body, file[0].End());
  ASSERT_FALSE(children.empty());
  EXPECT_EQ(children[0].Length, 4 + model.StructTail.size());
  std::size_t texture = 0;
  for (const TChunkAt& child : children) {
    // A record read with a loose struct length can have id 0, so 0 counts as a record here; the
    // struct, kept chunks and closing chunks are passed over.
    if (child.Id != TextureChunkId && child.Id != 0) continue;
    const TTextureRecord& record = model.Textures.at(texture++);
    const std::vector<TChunkAt> inside = ChunksWithin(bytes, child.Body, child.End());
    ASSERT_EQ(inside.size(), 1 + record.Chunks.size());
    std::size_t levels = 0;
    for (const TBytes& level : record.Levels) levels += 4 + level.size();
    // There are 88 bytes of fields, and a 4-byte length word before each level: a record with one
    // 16-byte level and no palette or tail gives 88 + 20 = 108.
    EXPECT_EQ(inside[0].Length, 88 + record.Palette.size() + levels + record.StructTail.size());
  }
  // The at() above catches a surplus record in the file, and this catches a missing one.
  EXPECT_EQ(texture, model.Textures.size());
}

TEST(ModelWriter, CountsEveryLengthFromWhatAnEditedModelHolds) {
  modeltest::TDictionaryShape shape{.Trailing = {0, 0}};
  for (const fixtures::TTextureSpec& texture : modeltest::EveryFixtureKind())
    shape.Chunks.push_back(GameRecord(texture, Chunk(0x0253F2F6, {7})));
  shape.Count = static_cast<std::uint16_t>(shape.Chunks.size());
  TTextureDictionary model = ReadTextureDictionary(GameDictionary(shape));
  TTextureRecord& first = model.Textures[0];
  first.Levels[0].insert(first.Levels[0].end(), 40, 0x11);  // more than its pixels need: still read
  first.StructTail = {9, 9, 9};
  first.Chunks.push_back({{0x1234}, {1, 2, 3, 4, 5}});
  // The extension's body held the 13-byte plugin chunk and now holds nothing, so a length
  // remembered from reading would be too long here, where the edits above would leave one too
  // short.
  model.Textures[1].Chunks[0].Body.clear();
  model.ClosingChunks.push_back({{0x99}, TBytes(17, 6)});

  const TBytes bytes = TextureDictionaryBytes(model);
  ExpectConsistentLengths(bytes, model);
  EXPECT_EQ(ReadTextureDictionary(bytes), model);
  ExpectListedAndReadAsTheModelSays(bytes, model);
}

// A record whose struct length measured nothing keeps it until the record is changed and
// the length cleared; from then on the length is counted.
TEST(ModelWriter, CountsALooseStructLengthOnceItIsCleared) {
  TBytes loose = GameRecord({.Name = "loose", .Width = 4, .Height = 4, .Compression = 1, .Levels = {TBytes(8, 1)}});
  for (const std::size_t word : {0, 12, 16}) fixtures::PutLe32(loose, word, 0);
  TTextureDictionary model = ReadTextureDictionary(GameDictionary({.Count = 1, .Chunks = {loose}}));
  ASSERT_EQ(model.Textures[0].LooseStructLength, 0u);
  TTextureRecord& record = model.Textures[0];
  record.Levels[0].resize(16, 2);
  record.StructTail.clear();  // it held the extension chunk
  // While a loose length is kept, the writer refuses chunks behind the struct, so it has to be
  // cleared before the record is written with the new extension chunk.
  record.LooseStructLength.reset();
  record.Chunks = NewTextureRecord(model).Chunks;

  const TBytes bytes = TextureDictionaryBytes(model);
  ExpectConsistentLengths(bytes, model);
  EXPECT_EQ(ReadTextureDictionary(bytes), model);
}

TEST(ModelWriter, NewRecordsCarryTheStampOfTheDictionaryTheyJoin) {
  constexpr std::uint32_t SanAndreas = 0x1803FFFF;
  TTextureDictionary model = ReadTextureDictionary(GameDictionary({.Version = SanAndreas}));
  TTextureRecord record = NewTextureRecord(model);
  SetTextureName(record, "joined");
  AddTexture(model, record);
  const TBytes bytes = TextureDictionaryBytes(model);

  const TChunkAt dictionary = ChunksWithin(bytes, 0, bytes.size()).at(0);
  std::vector<TChunkAt> all{dictionary};
  for (const TChunkAt& child : ChunksWithin(bytes, dictionary.Body, dictionary.End())) {
    all.push_back(child);
    if (child.Id != TextureChunkId) continue;
    for (const TChunkAt& inner : ChunksWithin(bytes, child.Body, child.End())) all.push_back(inner);
  }
  ASSERT_EQ(all.size(), 6u);  // dictionary, struct, record, its struct, its extension, extension
  for (const TChunkAt& chunk : all) EXPECT_EQ(chunk.Version, SanAndreas) << "chunk id " << chunk.Id;
}

TEST(ModelWriter, SavesAFileThatReadsBackAsTheModel) {
  const fixtures::TTempFolder folder;
  const TTextureDictionary model = NewDictionaryOfEveryKind();
  const std::string path = folder.File("saved.txd");
  SaveTextureDictionary(model, path);
  // The file is read through TFileSource and then compared byte for byte with the in-memory
  // result, so both ways of writing have to agree.
  EXPECT_EQ(ReadTextureDictionary(TFileSource(path)), model);
  EXPECT_EQ(fixtures::LoadFile(path), TextureDictionaryBytes(model));
}

TEST(ModelWriter, AFailedSaveLeavesNoFile) {
  const fixtures::TTempFolder folder;
  // The folder named missing was never made, and saving does not make it.
  EXPECT_THROW(SaveTextureDictionary(TTextureDictionary{}, folder.File("missing/saved.txd")), EFileCreateError);
  TTextureDictionary unwritable = NewDictionaryOfEveryKind();
  // One level fewer than the header's count makes the model unwritable; LoadFile throwing below
  // then shows that the refusal left no file.
  unwritable.Textures[0].Levels.pop_back();
  const std::string path = folder.File("refused.txd");
  EXPECT_THROW(SaveTextureDictionary(unwritable, path), EEditRefused);
  EXPECT_THROW(fixtures::LoadFile(path), std::runtime_error);
}

// Edit spoils a model that could be written; Message is a part of the refusal's text, matched as a
// substring.
struct TRefusalCase {
  const char* Name;
  std::function<void(TTextureDictionary&)> Edit;
  const char* Message;
};

void PrintTo(const TRefusalCase& c, std::ostream* out) { *out << c.Name; }

class ModelWriterRefusals : public testing::TestWithParam<TRefusalCase> {};

TEST_P(ModelWriterRefusals, RefuseBeforeWritingAByte) {
  TTextureDictionary model = NewDictionaryOfEveryKind();
  GetParam().Edit(model);
  TMemorySink sink;
  // Caught by hand so that the message can be compared. FAIL() leaves the function at once, and an
  // exception of another type escapes to gtest, which fails the test.
  try {
    WriteTextureDictionary(model, sink);
    FAIL() << "written";
  } catch (const EEditRefused& error) {
    EXPECT_THAT(error.what(), HasSubstr(GetParam().Message));
  }
  // The Xbox case spoils the last texture, so this holds only if the whole model is checked before
  // the first header goes out.
  EXPECT_TRUE(sink.Bytes().empty());
}

// The indexes follow EveryFixtureKind's order, while the messages count from one: Textures[1] is
// texture 2. Xbox data must be one block, so an added empty one makes two. The count is 16 bits
// wide, so 65536 is the first number it cannot hold.
INSTANTIATE_TEST_SUITE_P(
    Models, ModelWriterRefusals,
    testing::Values(
        TRefusalCase{"level_missing", [](TTextureDictionary& m) { m.Textures[1].Levels.pop_back(); },
                     "Cannot write texture 2 (\"c888\"): it holds 2 blocks of level data, where its header calls for 3"},
        TRefusalCase{"palette_missing", [](TTextureDictionary& m) { m.Textures[7].Palette.resize(64); },
                     "texture 8 (\"pal8_8888\"): its palette holds 64 bytes, where its format calls for 1024"},
        TRefusalCase{"xbox_levels_split",
                     [](TTextureDictionary& m) { m.Textures.back().Levels.push_back({}); },
                     "it holds 2 blocks of level data, where its header calls for 1"},
        TRefusalCase{"ps2_platform", [](TTextureDictionary& m) { m.Textures[0].Fields.Platform = 0x00325350; },
                     "its platform PS2 is not one Quorbel writes"},
        TRefusalCase{"chunks_behind_loose_struct",
                     [](TTextureDictionary& m) { m.Textures[0].LooseStructLength = 0; },
                     "its struct length is kept as it was found, so no chunk can follow the struct"},
        TRefusalCase{"too_many_textures",
                     [](TTextureDictionary& m) { m.Textures.resize(65536); },
                     "it holds 65536 textures, more than the 65535 its count can hold"}),
    [](const testing::TestParamInfo<TRefusalCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace quorbel
