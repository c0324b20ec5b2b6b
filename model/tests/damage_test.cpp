// Damaged and hostile files: each is refused with an exception of our own whose message
// says what is wrong and where, or read whole; never more memory than the limit allows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "dictionary/dictionary_source.h"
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
using modeltest::Concat;
using modeltest::GameDictionary;
using modeltest::GameRecord;
using modeltest::Le32Bytes;
using testing::HasSubstr;
using testing::StartsWith;

// A small sound texture. In the struct body its only level follows the 88 bytes of header as a
// 4-byte size word and 8 bytes of data.
fixtures::TTextureSpec Plain(const std::string& name) {
  return {.Name = name, .Width = 4, .Height = 4, .Compression = 1, .Levels = {TBytes(8, 0x5A)}};
}

// Takes its bytes by value, so one sound file can be the start of several cases without being
// changed itself.
TBytes Patched(TBytes bytes, std::size_t offset, std::uint32_t value) {
  fixtures::PutLe32(bytes, offset, value);
  return bytes;
}

enum class TRefusal { NotADictionary, Damaged };

struct TDamageCase {
  const char* Name;
  TBytes Bytes;
  TRefusal Refusal;
  std::string Message;  // a part of the message
};

// Failure output then shows the case's name instead of a dump of its members.
void PrintTo(const TDamageCase& c, std::ostream* out) { *out << c.Name; }

// Most cases overwrite one word of a sound file with one texture. Offset 4 is the length of the
// dictionary chunk, 16 that of its struct chunk, and 24 the texture count; the 32-bit write at 24
// also puts zeros into the device id behind the count.
std::vector<TDamageCase> DamageCases() {
  const TBytes one = GameDictionary({.Count = 1, .Chunks = {GameRecord(Plain("one"))}});
  // The byte numbers in the messages follow from 12-byte chunk headers: the dictionary's body
  // starts at 12, its struct's body at 24 and, that body being 4 bytes long, the first chunk
  // behind it at 28. That chunk's body starts at 40, and with 2 bytes in it the dictionary ends at
  // 42. In "chunk_header_cut" the dictionary's length is raised by 5 to take in the stray bytes,
  // or they would pass as padding behind it.
  return {
      {"empty_file", {}, TRefusal::NotADictionary, "its 0 bytes cannot hold even a chunk's id"},
      {"picture", {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13}, TRefusal::NotADictionary,
       "its first chunk has id 0x474E5089, where a dictionary's has 0x16"},
      {"header_cut", {0x16, 0, 0, 0, 4}, TRefusal::Damaged,
       "the dictionary chunk's header needs 12 bytes from byte 0, but the file ends at byte 5"},
      {"dictionary_past_file", Patched(one, 4, 5000), TRefusal::Damaged,
       "the dictionary chunk needs 5000 bytes from byte 12, but the file ends at byte " + std::to_string(one.size())},
      {"struct_too_short", Patched(one, 16, 2), TRefusal::Damaged,
       "the dictionary's struct chunk holds 2 bytes, too few for the texture count and the device id"},
      {"struct_past_dictionary", Patched(one, 16, 100000), TRefusal::Damaged,
       "the dictionary's struct chunk needs 100000 bytes from byte 24"},
      {"chunk_header_cut", Concat({Patched(one, 4, static_cast<std::uint32_t>(one.size() - 12 + 5)), {1, 2, 3, 4, 5}}),
       TRefusal::Damaged,
       "the chunk at byte " + std::to_string(one.size()) + "'s header needs 12 bytes from byte " +
           std::to_string(one.size()) + ", but the dictionary chunk ends at byte " + std::to_string(one.size() + 5)},
      {"chunk_past_dictionary", GameDictionary({.Chunks = {Patched(Chunk(0x44, {1, 2}), 4, 3)}, .Extension = false}), TRefusal::Damaged,
       "the chunk at byte 28 (id 0x44) needs 3 bytes from byte 40, but the dictionary chunk ends at byte 42"},
      {"count_beyond_records", Patched(one, 24, 3), TRefusal::Damaged,
       "its struct counts 3 textures, but 1 texture records follow it"},
      {"count_short_of_records", Patched(one, 24, 0), TRefusal::Damaged,
       "its struct counts 0 textures, but 1 texture records follow it"},
  };
}

class DamagedDictionary : public testing::TestWithParam<TDamageCase> {};

// The two refusals are caught apart, so a file refused for the wrong kind of reason fails here
// with the message it gave. An exception of another type is not caught and fails the test too.
TEST_P(DamagedDictionary, IsRefusedSayingWhatIsWrong) {
  const TDamageCase& c = GetParam();
  try {
    ReadTextureDictionary(c.Bytes);
    FAIL() << "read without complaint";
  } catch (const ENotADictionary& error) {
    EXPECT_EQ(c.Refusal, TRefusal::NotADictionary) << error.what();
    EXPECT_THAT(error.what(), HasSubstr(c.Message));
  } catch (const EDamagedDictionary& error) {
    EXPECT_EQ(c.Refusal, TRefusal::Damaged) << error.what();
    EXPECT_THAT(error.what(), StartsWith("Damaged dictionary: "));
    EXPECT_THAT(error.what(), HasSubstr(c.Message));
  }
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, DamagedDictionary, testing::ValuesIn(DamageCases()),
                         [](const testing::TestParamInfo<TDamageCase>& info) { return std::string(info.param.Name); });

// A record the reader cannot follow, with the struct body it holds (fields, palette,
// levels), and the part of the reader's message that says why.
struct TDamagedRecordCase {
  const char* Name;
  TBytes StructBody;
  std::string Message;
};

void PrintTo(const TDamagedRecordCase& c, std::ostream* out) { *out << c.Name; }

std::vector<TDamagedRecordCase> DamagedRecordCases() {
  const TBytes fields = modeltest::StructBody(Plain("f"));
  // The header fields without the level, to which the cases below add a palette or levels of their
  // own.
  const TBytes headerOnly(fields.begin(), fields.begin() + 88);
  // The platform is the first word of the fields.
  const TBytes ps2 = Patched(fields, 0, 0x00325350);
  // Offset 72 holds the raster format, whose palette bits alone make the reader expect a palette.
  TBytes pal8 = Patched(headerOnly, 72, 0x2500);  // a palette of 1024 bytes, no levels
  // Byte 85 is the level count.
  pal8[85] = 0;
  // The size word promises 40 bytes and 39 follow, so the data is short by a single byte.
  const TBytes xbox = Concat({Patched(headerOnly, 0, 5), Le32Bytes(40), TBytes(39, 1)});
  // In the first case the record's struct body starts at byte 52: 12 for the dictionary's header,
  // 12 + 4 for its struct, and 12 each for the headers of the record and its struct. With 50 bytes
  // of body it ends at 102. Its message has no texture name, since the name is read with the
  // header; the others name "f".
  return {
      {"record_shorter_than_header", TBytes(50, 0),
       "texture 1: its header needs 88 bytes from byte 52, but its record ends at byte 102"},
      {"ps2_record", ps2,
       "texture 1 (\"f\"): its platform is PS2, where Quorbel reads Direct3D 8 (8), Direct3D 9 (9) and Xbox (5)"},
      {"palette_past_record", pal8, "texture 1 (\"f\"): its palette needs 1024 bytes"},
      {"level_size_cut", Concat({headerOnly, {8, 0}}), "texture 1 (\"f\"): the size of level 0 needs 4 bytes"},
      {"level_past_record", Concat({headerOnly, Le32Bytes(9), TBytes(8, 0)}), "texture 1 (\"f\"): level 0 needs 9 bytes"},
      {"xbox_data_past_record", xbox, "texture 1 (\"f\"): its levels' data needs 40 bytes"},
  };
}

class DamagedRecord : public testing::TestWithParam<TDamagedRecordCase> {};

// The damaged record is kept as its bytes: the file writes back unchanged, the sound
// texture beside it takes edits, and every edit of the damaged one is refused, naming it
// and its damage, with the model left as it was.
TEST_P(DamagedRecord, IsKeptAndOnlyItsOwnEditsAreRefused) {
  const TDamagedRecordCase& c = GetParam();
  // The lengths of both chunks are right, so the damage stays inside the record and the reader can
  // still find the texture behind it.
  const TBytes damaged = Chunk(0x15, Chunk(0x01, c.StructBody));
  const TBytes bytes = GameDictionary({.Count = 2, .Chunks = {damaged, GameRecord(Plain("sound"))}});
  TTextureDictionary model = ReadTextureDictionary(bytes);
  ASSERT_EQ(model.Textures.size(), 2u);
  ASSERT_TRUE(model.Textures[0].Damage);
  EXPECT_THAT(model.Textures[0].Damage->Reason, HasSubstr(c.Message));
  EXPECT_FALSE(model.Textures[1].Damage);
  // The bytes are compared inside EXPECT_TRUE, so a failure does not print both files.
  EXPECT_TRUE(TextureDictionaryBytes(model) == bytes);

  const TTextureDictionary before = model;
  const std::function<void(TTextureDictionary&)> edits[] = {
      [](TTextureDictionary& m) { RenameTextureAt(m, 0, "new"); },
      [](TTextureDictionary& m) { RenameAlphaAt(m, 0, "newm"); },
      [](TTextureDictionary& m) { RemoveTextureAt(m, 0); },
      [](TTextureDictionary& m) {
        // The replacement is a sound record with a name not yet in use, which leaves the damaged
        // target as the reason for the refusal.
        TTextureRecord record = m.Textures[1];
        SetTextureName(record, "new");
        ReplaceTextureAt(m, 0, record);
      },
  };
  for (const auto& edit : edits) {
    try {
      edit(model);
      ADD_FAILURE() << "the damaged record was edited";
    } catch (const EEditRefused& refusal) {
      EXPECT_THAT(refusal.what(), HasSubstr("cannot be changed: its record is damaged"));
      EXPECT_THAT(refusal.what(), HasSubstr(c.Message));
    }
    // Compared after each edit and not once at the end, so a half-made change is reported with the
    // edit that made it.
    EXPECT_EQ(model, before);
  }

  RenameTexture(model, "sound", "other");
  EXPECT_TRUE(TextureDictionaryBytes(model) ==
              GameDictionary({.Count = 2, .Chunks = {damaged, GameRecord(Plain("other"))}}));
  // Once the sound texture is gone the count must fall to 1, with the damaged record still written
  // out as it was read.
  ASSERT_TRUE(RemoveTexture(model, "other"));
  EXPECT_TRUE(TextureDictionaryBytes(model) == GameDictionary({.Count = 1, .Chunks = {damaged}}));
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedRecord, testing::ValuesIn(DamagedRecordCases()),
                         [](const testing::TestParamInfo<TDamagedRecordCase>& info) { return std::string(info.param.Name); });

// A file of the game's full shape with padding behind it.
TBytes RichDictionary() {
  // The 20 bytes of padding are subtracted again by the test that looks for the dictionary's end,
  // so the two numbers must change together.
  modeltest::TDictionaryShape shape{.StructTail = {1, 2}, .Trailing = TBytes(20, 0)};
  for (const fixtures::TTextureSpec& texture : fixtures::EveryRasterFormat())
    shape.Chunks.push_back(GameRecord(texture, Chunk(0x0253F2F6, {3, 3})));
  shape.Chunks.push_back(Chunk(0x77, {4, 4, 4}));
  // The last chunk, 0x77, is no texture and is not counted; a count that differs from the number
  // of texture records would have the whole file refused.
  shape.Count = static_cast<std::uint16_t>(shape.Chunks.size() - 1);
  return GameDictionary(shape);
}

// Reads bytes; a refusal must be one of ours, and what is read must write back unchanged.
// Returns whether the bytes were read.
bool ReadOrRefuse(const TBytes& bytes) {
  // Only these two refusals are swallowed. Any other exception, such as one for memory or from the
  // standard library, passes through and fails the calling test.
  try {
    const TBytes written = TextureDictionaryBytes(ReadTextureDictionary(bytes));
    EXPECT_TRUE(written == bytes) << modeltest::FirstDifference(bytes, written);
    return true;
  } catch (const ENotADictionary&) {
  } catch (const EDamagedDictionary&) {
  }
  return false;
}

TEST(DamagedDictionaryProperties, EveryCutIsRefusedButOneInThePadding) {
  const TBytes bytes = RichDictionary();
  const std::size_t dictionaryEnd = bytes.size() - 20;
  // Runs from the empty file to the whole one, both included. The sizes that must read are the 21
  // from dictionaryEnd, where all the padding is cut off, to the full size.
  for (std::size_t size = 0; size <= bytes.size(); ++size) {
    SCOPED_TRACE("cut to " + std::to_string(size) + " bytes");
    EXPECT_EQ(ReadOrRefuse(TBytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size))),
              size >= dictionaryEnd);
  }
}

TEST(DamagedDictionaryProperties, EveryChangedByteIsRefusedOrKept) {
  const TBytes bytes = RichDictionary();
  // Whether a change is refused is left open, since a changed pixel, for instance, still gives a
  // readable file; ReadOrRefuse does the checking. Where the byte already had the value, the file
  // is the unchanged one.
  for (std::size_t at = 0; at < bytes.size(); ++at)
    for (const std::uint8_t value : {std::uint8_t{0x00}, std::uint8_t{0x80}, std::uint8_t{0xFF}}) {
      SCOPED_TRACE("byte " + std::to_string(at) + " set to " + std::to_string(value));
      TBytes changed = bytes;
      changed[at] = value;
      ReadOrRefuse(changed);
    }
}

// Textures of 255 empty levels: 4 bytes of the file make a level of the model.
TBytes ManyEmptyLevels() {
  // Over the 40 textures this makes 10200 levels, which take 40800 bytes of size words in the
  // file, while each needs a TBytes object of its own in the model.
  const fixtures::TTextureSpec texture{.Name = "e", .Width = 4, .Height = 4, .Depth = 32, .Compression = 0,
                                    .Levels = std::vector<TBytes>(255), .RasterFormat = 0x0500};
  modeltest::TDictionaryShape shape{.Count = 40};
  for (int i = 0; i < shape.Count; ++i) shape.Chunks.push_back(GameRecord(texture));
  return GameDictionary(shape);
}

TEST(DamagedDictionaryProperties, MemoryBeyondTheLimitIsRefused) {
  const TBytes bytes = ManyEmptyLevels();
  // The same file reads under the default limit, so the refusal below comes from the smaller limit
  // and not from the file's shape.
  EXPECT_EQ(ReadTextureDictionary(bytes).Textures.size(), 40u);
  try {
    ReadTextureDictionary(bytes, 2 * bytes.size());
    FAIL() << "read within twice the file's size";
  } catch (const EOutOfMemory& error) {
    EXPECT_THAT(error.what(), HasSubstr("needs more than the " + std::to_string(2 * bytes.size()) + " bytes"));
  }
}

TEST(DamagedDictionaryProperties, TheFilesOwnBytesCountTowardsTheLimit) {
  const TBytes bytes = GameDictionary({.Count = 1, .Chunks = {GameRecord(Plain("a"))}});
  TMemoryStream stream(bytes);
  // A limit of exactly the file's size is used up by the file's own bytes and leaves nothing for
  // the model.
  EXPECT_THROW(ReadTextureDictionary(stream, bytes.size()), EOutOfMemory);
  // The stream has already been through the refused read, and must still give the whole
  // dictionary.
  EXPECT_EQ(ReadTextureDictionary(stream), ReadTextureDictionary(bytes));
}

// A stream that claims more bytes than it delivers, as a file cut while it is read.
class TShortStream final : public TReadStream {
public:
  explicit TShortStream(TBytes bytes) : FInner(std::move(bytes)) {}
  std::size_t Read(void* buffer, std::size_t count) override { return FInner.Read(buffer, count); }
  std::int64_t Position() const override { return FInner.Position(); }
  void SetPosition(std::int64_t position) override { FInner.SetPosition(position); }
  // Only the size is wrong: reads pass straight to the inner stream and stop at its real end, 10
  // bytes before the size given here.
  std::int64_t Size() const override { return FInner.Size() + 10; }

private:
  TMemoryStream FInner;
};

TEST(DamagedDictionaryProperties, AStreamThatEndsEarlyIsAnInOutError) {
  // The bytes themselves are a sound empty dictionary, so the early end is the only thing to
  // complain of, and it must not be reported as damage.
  TShortStream stream(GameDictionary({}));
  EXPECT_THROW(ReadTextureDictionary(stream), EInOutError);
}

TEST(DamagedDictionaryProperties, AMissingFileCannotBeOpened) {
  // Nothing is written into the folder, so the path names no file.
  const fixtures::TTempFolder folder;
  EXPECT_THROW(ReadTextureDictionary(TFileSource(folder.File("missing.txd"))), EFileOpenError);
}

}  // namespace
}  // namespace quorbel
