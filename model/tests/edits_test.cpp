// Finding, adding, removing and renaming textures by name, as the game compares names:
// Latin-1, the case of letters ignored.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "dictionary/catalogue.h"
#include "model/model_errors.h"
#include "model/model_reader.h"
#include "model/model_writer.h"
#include "model/texture_edits.h"
#include "model/texture_names.h"
#include "model_fixtures.h"
#include "tests/support/null_receiver.h"

namespace quorbel {
namespace {

using modeltest::Chunk;
using modeltest::GameDictionary;
using modeltest::GameRecord;
using testing::HasSubstr;

// Records made here differ in nothing but their names, so the outcome of an edit can depend only
// on the name and the place.
TBytes RecordNamed(const std::string& name) {
  return GameRecord({.Name = name, .Width = 4, .Height = 4, .Compression = 1, .Levels = {TBytes(8, 0x5A)}});
}

// Textures "Grass", "\xC9toile" (Étoile in Latin-1) and "road".
TTextureDictionary ThreeTextures() {
  // Built anew on each call, so a test can edit one copy and compare it with a fresh one.
  return ReadTextureDictionary(
      GameDictionary({.Count = 3, .Chunks = {RecordNamed("Grass"), RecordNamed("\xC9toile"), RecordNamed("road")}}));
}

// The same with a chunk before each of the last two.
TTextureDictionary ThreeTexturesWithChunksBetween() {
  // The reader keeps such a chunk with the texture that follows it: 0x70 in the second texture's
  // ChunksBefore, 0x71 in the third's.
  return ReadTextureDictionary(GameDictionary(
      {.Count = 3,
       .Chunks = {RecordNamed("Grass"), Chunk(0x70, {1}), RecordNamed("\xC9toile"), Chunk(0x71, {2}), RecordNamed("road")}}));
}

std::vector<std::string> Names(const TTextureDictionary& dictionary) {
  std::vector<std::string> names;
  for (const TTextureRecord& record : dictionary.Textures) names.push_back(TextureName(record));
  return names;
}

// The names the design's scan lists from the written dictionary.
std::vector<std::string> ListedNames(const TTextureDictionary& dictionary) {
  // Going through the written bytes and a second reader shows that an edit reached the file, where
  // Names sees only the model.
  const TBytes bytes = TextureDictionaryBytes(dictionary);
  TMemoryStream stream(bytes);
  TCatalogue catalogue;
  TExportFlags flags;
  fixtures::TNullReceiver receiver;
  // The marker stands in for the names, so a scan that breaks off fails the caller's comparison
  // with a visible reason.
  if (!ScanDictionary(stream, "x.txd", catalogue, flags, receiver)) return {"(incomplete)"};
  std::vector<std::string> names;
  for (const TTXDImage& entry : catalogue) names.push_back(entry.Name);
  return names;
}

struct TNamePair {
  const char* A;
  const char* B;
  bool Same;
};

void PrintTo(const TNamePair& c, std::ostream* out) { *out << c.A << " / " << c.B; }

class TextureNames : public testing::TestWithParam<TNamePair> {};

TEST_P(TextureNames, CompareAsTheGameDoes) {
  EXPECT_EQ(SameTextureName(GetParam().A, GetParam().B), GetParam().Same);
  // Asked in both orders, as a comparison that folds the case of only one side would pass one of
  // them.
  EXPECT_EQ(SameTextureName(GetParam().B, GetParam().A), GetParam().Same);
}

// In Latin-1 a capital and its small letter lie 0x20 apart: 0xC9 and 0xE9. The pairs 0xD7 / 0xF7,
// 0xDF / 0xFF, and "@[" / "`{" (0x40 0x5B and 0x60 0x7B) have the same distance but are not the
// two cases of a letter, so a comparison that merely ignored that bit would wrongly find them
// equal.
INSTANTIATE_TEST_SUITE_P(
    Latin1, TextureNames,
    testing::Values(TNamePair{"grass", "GRASS", true}, TNamePair{"Grass01", "gRASS01", true},
                    TNamePair{"\xC9toile", "\xE9TOILE", true},    // É and é
                    TNamePair{"\xC0\xDE", "\xE0\xFE", true},      // the first and last Latin-1 capitals
                    TNamePair{"\xD7", "\xF7", false},             // the multiplication and division signs
                    TNamePair{"\xDF", "\xFF", false},             // ß and ÿ have no capitals here
                    TNamePair{"@[", "`{", false},                 // beside A and Z
                    TNamePair{"grass", "grass2", false}, TNamePair{"", "", true}));

TEST(TextureEdits, FindIgnoresTheCaseOfLatin1Letters) {
  const TTextureDictionary dictionary = ThreeTextures();
  EXPECT_EQ(FindTexture(dictionary, "GRASS"), 0u);
  EXPECT_EQ(FindTexture(dictionary, "\xE9TOILE"), 1u);
  EXPECT_EQ(FindTexture(dictionary, "Road"), 2u);
  // The beginning of a name is not a match, and a miss gives an empty optional rather than an
  // index.
  EXPECT_EQ(FindTexture(dictionary, "roa"), std::nullopt);
}

TEST(TextureEdits, RemoveKeepsTheChunksAndTheCountInStep) {
  TTextureDictionary dictionary = ThreeTexturesWithChunksBetween();
  EXPECT_FALSE(RemoveTexture(dictionary, "missing"));
  // A name that is not found returns false and must leave the dictionary untouched.
  EXPECT_EQ(dictionary, ThreeTexturesWithChunksBetween());

  ASSERT_TRUE(RemoveTexture(dictionary, "\xE9toile"));
  EXPECT_EQ(Names(dictionary), (std::vector<std::string>{"Grass", "road"}));
  // The removed texture's chunk passes to the next texture and goes in front of that one's own,
  // which keeps the chunks in file order.
  EXPECT_EQ(dictionary.Textures[1].ChunksBefore, (std::vector<TOpaqueChunk>{{{0x70}, {1}}, {{0x71}, {2}}}));
  ASSERT_TRUE(RemoveTexture(dictionary, "ROAD"));
  // With no texture left behind it, "road" hands both chunks to the closing chunks, ahead of the
  // extension that was already there.
  EXPECT_EQ(dictionary.ClosingChunks,
            (std::vector<TOpaqueChunk>{{{0x70}, {1}}, {{0x71}, {2}}, {{ExtensionChunkId}, {}}}));

  // Reading back also checks the count, since the reader refuses a file whose count differs from
  // its texture records.
  const TTextureDictionary written = ReadTextureDictionary(TextureDictionaryBytes(dictionary));
  EXPECT_EQ(written, dictionary);
  EXPECT_EQ(ListedNames(dictionary), (std::vector<std::string>{"Grass"}));
}

TEST(TextureEdits, AddAppendsBehindTheLastTexture) {
  TTextureDictionary dictionary = ThreeTextures();
  TTextureRecord record = NewTextureRecord(dictionary);
  // The name is part of Fields, so it has to be set after this copy or it would be overwritten
  // with "Grass".
  record.Fields = dictionary.Textures[0].Fields;
  record.Levels = dictionary.Textures[0].Levels;
  SetTextureName(record, "added");
  AddTexture(dictionary, record);
  EXPECT_EQ(ListedNames(dictionary), (std::vector<std::string>{"Grass", "\xC9toile", "road", "added"}));

  // Differs from the stored name only in case; the message quotes the name as the dictionary holds
  // it.
  SetTextureName(record, "GRASS");
  try {
    AddTexture(dictionary, record);
    FAIL() << "a second grass was added";
  } catch (const EEditRefused& error) {
    EXPECT_THAT(error.what(), HasSubstr("already holds a texture named \"Grass\""));
  }
  EXPECT_EQ(dictionary.Textures.size(), 4u);
}

TEST(TextureEdits, AddRefusesTheTexture65536) {
  TTextureDictionary dictionary;
  TTextureRecord record = NewTextureRecord(dictionary);
  // 65535 is the most a 16-bit count can hold. Resizing the list directly goes round the name
  // check of AddTexture, so the filling records may all share one name.
  dictionary.Textures.resize(65535, record);
  // A name of its own, so the refusal can only come from the count.
  SetTextureName(record, "one_too_many");
  EXPECT_THROW(AddTexture(dictionary, record), EEditRefused);
  EXPECT_EQ(dictionary.Textures.size(), 65535u);
}

struct TRenameCase {
  const char* Label;
  std::string From;
  std::string To;
  const char* Refusal;  // a part of the message, or nullptr when the rename is made
};

void PrintTo(const TRenameCase& c, std::ostream* out) { *out << c.Label; }

class Rename : public testing::TestWithParam<TRenameCase> {};

TEST_P(Rename, TakesOnlyNamesTheDictionaryCanHold) {
  const TRenameCase& c = GetParam();
  TTextureDictionary dictionary = ThreeTextures();
  if (c.Refusal) {
    try {
      RenameTexture(dictionary, c.From, c.To);
      FAIL() << "renamed";
    } catch (const EEditRefused& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.Refusal));
    }
    EXPECT_EQ(dictionary, ThreeTextures());
    return;
  }
  // Looked up before the rename, after which the old name may no longer be found; value() throws,
  // and so fails the test, if the name is missing.
  const std::size_t index = FindTexture(dictionary, c.From).value();
  RenameTexture(dictionary, c.From, c.To);
  // The texture keeps its place under the new name.
  EXPECT_EQ(FindTexture(dictionary, c.To), index);
  // The whole field: the name, then zero bytes.
  std::array<std::uint8_t, 32> field{};
  // Names that are accepted have at most 31 bytes, so at least one zero byte stays behind the
  // copy.
  std::copy(c.To.begin(), c.To.end(), field.begin());
  EXPECT_EQ(dictionary.Textures[index].Fields.Name, field);
  // at() throws if the list is shorter than expected, as it is when the scan breaks off.
  EXPECT_EQ(ListedNames(dictionary).at(index), c.To);
}

// "case_of_itself" passes because a texture does not clash with its own old name. The limit of 31
// leaves the 32-byte field room for a closing zero. Messages are in UTF-8, so the single byte 0xC9
// of the stored name shows up there as 0xC3 0x89. "zero_byte" gives its length, 5, as the string
// would otherwise end at the zero.
INSTANTIATE_TEST_SUITE_P(
    Names, Rename,
    testing::Values(TRenameCase{"plain", "road", "street", nullptr},
                    TRenameCase{"case_of_itself", "grass", "GRASS", nullptr},
                    TRenameCase{"latin1", "Grass", "\xE9t\xE9", nullptr},
                    TRenameCase{"longest", "road", std::string(31, 'x'), nullptr},
                    TRenameCase{"too_long", "road", std::string(32, 'x'),
                                "is 32 bytes long; a texture name holds at most 31"},
                    TRenameCase{"taken_in_other_case", "road", "\xE9TOILE",
                                "already holds a texture named \"\xC3\x89toile\"; texture names must differ"},
                    TRenameCase{"empty", "road", "", "A texture name cannot be empty"},
                    TRenameCase{"zero_byte", "road", std::string("ro\0ad", 5), "cannot hold a zero byte"},
                    TRenameCase{"missing", "lawn", "grass2", "holds no texture named \"lawn\""}),
    [](const testing::TestParamInfo<TRenameCase>& info) { return std::string(info.param.Label); });

// A texture known by its place: the one meant among duplicates, its chunks kept, and the
// name rules of the edits by name.
TEST(TextureEdits, EditsByPlaceTouchOnlyThatTexture) {
  TTextureDictionary twins = ReadTextureDictionary(GameDictionary(
      {.Count = 3, .Chunks = {RecordNamed("twin"), Chunk(0x70, {1}), RecordNamed("TWIN"), RecordNamed("road")}}));
  // A search by name would stop at the first twin; the place reaches the second.
  RenameTextureAt(twins, 1, "second");
  EXPECT_EQ(Names(twins), (std::vector<std::string>{"twin", "second", "road"}));
  // The texture at place 2 already has this name in another case.
  EXPECT_THROW(RenameTextureAt(twins, 1, "Road"), EEditRefused);

  // Read from a dictionary with no chunk before the texture, so the chunk 0x70 found below can
  // only have been kept from the replaced one.
  TTextureRecord painted = ReadTextureDictionary(GameDictionary({.Count = 1, .Chunks = {RecordNamed("second")}})).Textures[0];
  painted.Levels[0] = TBytes(8, 0x33);
  ReplaceTextureAt(twins, 1, painted);
  EXPECT_EQ(twins.Textures[1].Levels[0], TBytes(8, 0x33));
  ASSERT_EQ(twins.Textures[1].ChunksBefore.size(), 1U);
  EXPECT_EQ(twins.Textures[1].ChunksBefore[0].Tag.Id, 0x70U);
  const TTextureDictionary before = twins;
  SetTextureName(painted, "ROAD");
  EXPECT_THROW(ReplaceTextureAt(twins, 1, painted), EEditRefused);
  EXPECT_EQ(twins, before);

  RemoveTextureAt(twins, 1);
  EXPECT_EQ(Names(twins), (std::vector<std::string>{"twin", "road"}));
  // The chunk has moved on to "road", which now stands at place 1.
  EXPECT_EQ(twins.Textures[1].ChunksBefore.size(), 1U);
}

// A file that holds a name twice may keep it so when the second texture is replaced; a
// replacement that brings the name in anew is refused.
TEST(TextureEdits, ReplaceKeepsANameTheFileHeldTwice) {
  TTextureDictionary twins = ReadTextureDictionary(
      GameDictionary({.Count = 3, .Chunks = {RecordNamed("twin"), RecordNamed("TWIN"), RecordNamed("road")}}));
  TTextureRecord painted = twins.Textures[1];
  painted.Levels[0] = TBytes(8, 0x44);
  ReplaceTextureAt(twins, 1, painted);
  EXPECT_EQ(twins.Textures[1].Levels[0], TBytes(8, 0x44));
  EXPECT_EQ(Names(twins), (std::vector<std::string>{"twin", "TWIN", "road"}));
  // Place 2 held "road", so here the name would be new to that place, while above the twin kept
  // the name it already had.
  SetTextureName(painted, "twin");
  EXPECT_THROW(ReplaceTextureAt(twins, 2, painted), EEditRefused);
}

// The alpha name: set as a name is (the whole field, then zeros), cleared when empty, and
// shared freely; a name the field cannot hold changes nothing.
TEST(TextureEdits, RenameAlphaSetsClearsOrRefusesTheAlphaName) {
  struct TCase {
    std::string AlphaName;
    const char* Refusal;  // a part of the message, or nullptr
  };
  const TCase cases[] = {{"grassm", nullptr},
                         {"roadm", nullptr},  // the next texture's own alpha name may be the same
                         {std::string(31, 'a'), nullptr},
                         {"", nullptr},
                         {std::string(32, 'a'), "a texture name holds at most 31"},
                         {std::string("a\0b", 3), "cannot hold a zero byte"}};
  for (const TCase& c : cases) {
    TTextureDictionary dictionary = ThreeTextures();
    // Gives another texture the alpha name that one of the cases then asks for.
    RenameAlphaAt(dictionary, 2, "roadm");
    // Starts from a name that is not empty, so that clearing it and leaving it alone give
    // different results.
    RenameAlphaAt(dictionary, 0, "old");
    const TTextureDictionary before = dictionary;
    if (c.Refusal) {
      try {
        RenameAlphaAt(dictionary, 0, c.AlphaName);
        ADD_FAILURE() << "renamed to " << c.AlphaName;
      } catch (const EEditRefused& error) {
        EXPECT_THAT(error.what(), HasSubstr(c.Refusal));
      }
      EXPECT_EQ(dictionary, before);
      continue;
    }
    RenameAlphaAt(dictionary, 0, c.AlphaName);
    std::array<std::uint8_t, 32> field{};
    std::copy(c.AlphaName.begin(), c.AlphaName.end(), field.begin());
    EXPECT_EQ(dictionary.Textures[0].Fields.AlphaName, field) << c.AlphaName;
    // The texture's own name and the other texture's alpha name must come through the edit
    // unchanged.
    EXPECT_EQ(TextureName(dictionary.Textures[0]), "Grass");
    EXPECT_EQ(AlphaName(dictionary.Textures[2]), "roadm");
  }
}

TEST(TextureEdits, SetTextureNameClearsWhatTheOldNameLeftBehind) {
  TTextureRecord record;
  // All 32 bytes are filled, without a closing zero, so any byte that is not cleared would show as
  // a "z".
  record.Fields.Name.fill('z');
  SetTextureName(record, "ab");
  EXPECT_EQ(TextureName(record), "ab");
  // 32 bytes less the 2 of the new name.
  EXPECT_EQ(std::count(record.Fields.Name.begin(), record.Fields.Name.end(), 0), 30);
}

}  // namespace
}  // namespace quorbel
