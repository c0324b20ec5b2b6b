// The model's main promise: a dictionary read and written back unchanged is the same file,
// whatever it holds beyond what the model interprets. Every fixture kind, the samples and
// files of the game's full shape (extensions, unknown chunks, tails, padding) are read,
// written and compared byte for byte; where the design's scan can list the file, the
// model's textures are checked against the scan and raster/ as well, so that the identity
// does not come from keeping everything opaque.
#include <gtest/gtest.h>

#include <ostream>

#include "dictionary/catalogue.h"
#include "model/model_reader.h"
#include "model/model_writer.h"
#include "model/texture_names.h"
#include "model_fixtures.h"
#include "raster/raster_record.h"
#include "tests/support/null_receiver.h"
#include "tests/support/raster_writer.h"

namespace quorbel {
namespace {

using modeltest::Chunk;
using modeltest::Concat;
using modeltest::GameDictionary;
using modeltest::GameRecord;

struct TIdentityCase {
  std::string Name;
  TBytes Bytes;
  bool DesignScan = true;  // whether the design's scan lists the file to its end
};

void PrintTo(const TIdentityCase& c, std::ostream* out) { *out << c.Name; }

fixtures::TTextureSpec Plain(const std::string& name) {
  return {.Name = name, .Width = 4, .Height = 4, .Compression = 1, .Levels = {TBytes(8, 0x5A)}};
}

// A record whose struct length says nothing of its struct and whose ids are 0, as files
// that hold only what the game reads have it.
TBytes LooseRecord(const fixtures::TTextureSpec& texture) {
  TBytes record = GameRecord(texture);
  for (const std::size_t word : {0, 12, 16}) fixtures::PutLe32(record, word, 0);
  return record;
}

std::vector<TIdentityCase> FixtureCases() {
  std::vector<TIdentityCase> cases;
  fixtures::TDictionaryWriter all;
  for (const fixtures::TTextureSpec& texture : modeltest::EveryFixtureKind()) {
    cases.push_back({"fixture_" + texture.Name, fixtures::TDictionaryWriter().Add(texture).Bytes()});
    all.Add(texture);
  }
  cases.push_back({"fixture_every_kind", all.Bytes()});
  return cases;
}

std::vector<TIdentityCase> SampleCases() {
  std::vector<TIdentityCase> cases;
  for (const char* name : {"demo", "formats", "layouts"})
    cases.push_back({std::string("sample_") + name,
                     fixtures::LoadFile(std::string(QUORBEL_SAMPLES_DIR) + "/" + name + ".txd")});
  return cases;
}

std::vector<TIdentityCase> GameShapeCases() {
  modeltest::TDictionaryShape everyKind;
  std::uint32_t plugin = 0x0100;
  for (const fixtures::TTextureSpec& texture : modeltest::EveryFixtureKind()) {
    // Extensions that hold plugin chunks, of a different length each time.
    everyKind.Chunks.push_back(GameRecord(texture, Chunk(plugin, TBytes(plugin % 7, 0xEE))));
    ++plugin;
  }
  everyKind.Count = static_cast<std::uint16_t>(everyKind.Chunks.size());
  const TBytes a = GameRecord(Plain("a")), b = GameRecord(Plain("b"));
  const TBytes unknown = Chunk(0x253F2F3, TBytes{1, 2, 3, 4, 5});
  return {
      {"game_every_kind", GameDictionary(everyKind)},
      {"game_empty", GameDictionary({})},
      {"game_without_extension", GameDictionary({.Count = 2, .Chunks = {a, b}, .Extension = false})},
      {"unknown_chunks_around_textures",
       GameDictionary({.Count = 2, .Chunks = {unknown, a, unknown, Chunk(0x02, {}), b, unknown}}), false},
      {"sector_padding", GameDictionary({.Count = 2, .Chunks = {a, b}, .Trailing = TBytes(1931, 0)})},
      {"trailing_garbage", GameDictionary({.Count = 1, .Chunks = {a}, .Trailing = {0x16, 0, 0}})},
      {"dictionary_struct_tail", GameDictionary({.Count = 1, .StructTail = {9, 8, 7, 6}, .Chunks = {a}}), false},
      {"device_id_2", GameDictionary({.Count = 2, .DeviceId = 2, .Chunks = {a, b}}), false},
      {"record_struct_tail", GameDictionary({.Count = 1, .Chunks = {GameRecord(Plain("t"), {}, {1, 2, 3})}})},
      {"record_extension_and_more",
       GameDictionary({.Count = 1,
                       .Chunks = {Chunk(0x15, Concat({Chunk(0x01, modeltest::StructBody(Plain("e"))), Chunk(0x03, {}),
                                                      Chunk(0x1234, {7, 7})}))}})},
      {"loose_struct_length", GameDictionary({.Count = 2, .Chunks = {LooseRecord(Plain("l")), b}})},
      {"loose_struct_length_with_extension",
       GameDictionary({.Count = 1, .Chunks = {[] {
                         TBytes record = GameRecord(Plain("x"), {4, 4, 4});
                         fixtures::PutLe32(record, 16, 5);  // shorter than the struct's fields
                         return record;
                       }()}})},
      {"san_andreas_version", GameDictionary({.Count = 1, .Chunks = {a}, .Version = 0x1803FFFF})},
  };
}

std::vector<TIdentityCase> AllCases() {
  std::vector<TIdentityCase> cases = FixtureCases();
  for (auto& more : {SampleCases(), GameShapeCases()}) cases.insert(cases.end(), more.begin(), more.end());
  return cases;
}

class Identity : public testing::TestWithParam<TIdentityCase> {};

TEST_P(Identity, WritesBackTheBytesItRead) {
  const TBytes& bytes = GetParam().Bytes;
  const TTextureDictionary model = ReadTextureDictionary(bytes);
  const TBytes written = TextureDictionaryBytes(model);
  EXPECT_TRUE(written == bytes) << modeltest::FirstDifference(bytes, written);
  EXPECT_EQ(ReadTextureDictionary(written), model);
}

// Over the cases the design's scan lists to their end.
class ScannedIdentity : public testing::TestWithParam<TIdentityCase> {};

TEST_P(ScannedIdentity, HoldsTheTexturesTheScanAndRasterRead) {
  const TBytes& bytes = GetParam().Bytes;
  const TTextureDictionary model = ReadTextureDictionary(bytes);
  TMemoryStream stream(bytes);
  TCatalogue catalogue;
  TExportFlags flags;
  fixtures::TNullReceiver receiver;
  ASSERT_TRUE(ScanDictionary(stream, "x.txd", catalogue, flags, receiver));
  ASSERT_EQ(model.Textures.size(), catalogue.size());
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    SCOPED_TRACE(catalogue[i].Name);
    const TTextureRecord& record = model.Textures[i];
    EXPECT_EQ(TextureName(record), catalogue[i].Name);
    EXPECT_EQ(AlphaName(record), catalogue[i].AlphaName);
    EXPECT_EQ(record.Fields.Width, catalogue[i].Width);
    EXPECT_EQ(record.Fields.LevelCount, catalogue[i].MipCount);
    const TRasterRecord raster = ReadRasterRecord(stream, catalogue[i].HeaderOffset);
    modeltest::ExpectLevelsAsRasterReads(bytes, raster, record);
  }
}

std::string CaseName(const testing::TestParamInfo<TIdentityCase>& info) { return info.param.Name; }

std::vector<TIdentityCase> ScannedCases() {
  std::vector<TIdentityCase> cases = AllCases();
  std::erase_if(cases, [](const TIdentityCase& c) { return !c.DesignScan; });
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Dictionaries, Identity, testing::ValuesIn(AllCases()), CaseName);
INSTANTIATE_TEST_SUITE_P(Dictionaries, ScannedIdentity, testing::ValuesIn(ScannedCases()), CaseName);

}  // namespace
}  // namespace quorbel
