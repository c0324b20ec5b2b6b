// How a load ends when the file is damaged or cannot be read, and what it leaves in the
// catalogue.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include "dictionary/catalogue.h"
#include "dictionary/errors.h"
#include "dictionary/tests/load_recorder.h"
#include "tests/support/dictionary_writer.h"

namespace quorbel {
namespace {

using fixtures::TBytes;
using fixtures::TDictionaryWriter;
using fixtures::TLoadRecorder;
using fixtures::TTextureSpec;
using testing::HasSubstr;

// Textures and Flags live through a whole test, so a second load meets what the first one left.
// That is how the tests tell an emptied place from one that still holds an old entry.
class ScanFailures : public testing::Test {
protected:
  bool Scan(const TBytes& bytes) {
    // The recorder starts afresh before the call, so after a throw it still shows the steps that
    // ran up to that point, and none of an earlier load.
    Recorder = TLoadRecorder{};
    TMemoryStream stream(bytes);
    return ScanDictionary(stream, "x.txd", Textures, Flags, Recorder);
  }
  void Load(const std::string& path) {
    // Load goes through the file system and reports "clearing" first, and "finishing" when the
    // walk completes; Scan calls the walk directly, so its steps begin with the title.
    Recorder = TLoadRecorder{};
    LoadDictionary(path, Textures, Flags, Recorder);
  }
  // A dictionary of count distinct textures that loads to its end.
  static TBytes Previous(std::uint32_t count) {
    // These entries have an alpha name, compression 3 and a level, so whatever a later load fails
    // to clear shows up in a comparison.
    TDictionaryWriter writer;
    for (std::uint32_t i = 0; i < count; ++i)
      writer.Add({.Name = "old" + std::to_string(i), .AlphaName = "oldm", .Compression = 3, .Levels = {TBytes(16)}});
    return writer.Bytes();
  }
  // Empty means equal to a default-made entry in whatever the entry's equality compares, not
  // merely without a name.
  static bool IsEmpty(const TTXDImage& entry) { return entry == TTXDImage{}; }

  TCatalogue Textures;
  TExportFlags Flags;
  TLoadRecorder Recorder;
};

TEST_F(ScanFailures, NextPositionAtTheFileSizeIsNoFailureOneByteMoreIs) {
  const TTextureSpec texture{.Name = "grass", .AlphaName = "grassm", .Levels = {TBytes(8)}};
  // Each record takes 112 header bytes, 4 for the level's size and 8 for its data, so two end at
  // 28 + 2 x 124 = 276, which is also the file's size. A next position equal to the size is
  // accepted.
  const TBytes exact = TDictionaryWriter().Add(texture).Add(texture).Bytes();
  EXPECT_TRUE(Scan(exact));
  EXPECT_TRUE(Recorder.Failures.empty());

  TTextureSpec longer = texture;
  // The true length is 100 + 4 + 8 = 112. With 113 the next position is 152 + 12 + 113 = 277 in a
  // file of 276 bytes.
  longer.RecordLength = 100 + 12 + 1;
  // The count of 3 gives the catalogue a place behind the failing texture, which must be there and
  // be empty.
  const TBytes beyond = TDictionaryWriter().Add(texture).Add(longer).Count(3).Bytes();
  EXPECT_FALSE(Scan(beyond));
  // The failing texture's line comes first, then the report; nothing is finished.
  EXPECT_EQ(Recorder.Steps, (std::vector<std::string>{"title x.txd 3", "line", "line", "failure"}));
  ASSERT_EQ(Recorder.Failures.size(), 1u);
  const std::int64_t next = 28 + 2 * 124 + 1;  // one byte beyond the file
  // The report gives the failing texture's number counting from 1. Its alpha name is in
  // parentheses here, where the spec sets no compression; with compression 3 the next test gets a
  // plain "b / bm".
  EXPECT_EQ(Recorder.Failures[0],
            "Texture 2 of 3\r\ngrass / (grassm)\r\n\r\n-<[  ERROR!  ]>-\r\n\r\nCan't jump to position " +
                std::to_string(next) + ",\r\nfile size is just " + std::to_string(beyond.size()) + "!");
  ASSERT_EQ(Textures.size(), 3u);
  EXPECT_EQ(Textures[1].Name, "grass");
  EXPECT_TRUE(IsEmpty(Textures[2]));
}

// The header read at the end of the file delivers nothing and leaves the buffer as it was, so the
// third entry is made from the second record's fields and gets a line of its own before the
// position check fails.
TEST_F(ScanFailures, CountBeyondTheRecordsRepeatsTheLastHeaderThenFails) {
  const TBytes bytes = TDictionaryWriter()
                           .Add({.Name = "a", .Levels = {TBytes(8)}})
                           .Add({.Name = "b", .AlphaName = "bm", .Width = 8, .Height = 8, .Compression = 3,
                                 .Levels = {TBytes(64), TBytes(16)}})
                           .Count(3)
                           .Bytes();
  EXPECT_FALSE(Scan(bytes));
  ASSERT_EQ(Recorder.Lines.size(), 3u);
  EXPECT_EQ(Recorder.Lines[2], "03. b / bm  [2]  |  8 x 8 (16bit)");
  const TTXDImage& repeat = Textures[2];
  EXPECT_EQ(repeat.HeaderOffset, bytes.size());
  EXPECT_EQ(repeat.Name, "b");
  EXPECT_EQ(repeat.Width, 8);
  // Both size reads deliver nothing: the buffer still holds the last level's 16.
  ASSERT_EQ(repeat.Mipmaps.size(), 2u);
  // The position doesn't move on an empty read, so the data offset is the file size itself. The 16
  // left in the buffer gives 4 x 4 for a square texture, since compression 3 doesn't double it.
  EXPECT_EQ(repeat.Mipmaps[0], (TMipmapInfo{static_cast<std::uint32_t>(bytes.size()), 16, 4, 4}));
  // The next position is counted from where the header read ended: add the record length, 100 + 4
  // + 64 + 4 + 16 = 188, and take off 100. As the read moved nothing, that is 88 bytes beyond the
  // end.
  const std::int64_t next = static_cast<std::int64_t>(bytes.size()) + 100 + 4 + 64 + 4 + 16 - 100;
  EXPECT_THAT(Recorder.Failures.at(0), HasSubstr("Texture 3 of 3\r\nb / bm\r\n"));
  EXPECT_THAT(Recorder.Failures.at(0), HasSubstr("position " + std::to_string(next) + ","));
}

TEST_F(ScanFailures, CountOfTwoToTheSixteenPlusFiveOnASmallFileLoadsToTheFailure) {
  TBytes bytes = TDictionaryWriter().Add({.Name = "only", .Levels = {TBytes(8)}}).Bytes();
  // The bytes 05 00 01 00 are 65541 with the lowest byte first. A scan that kept only the low 16
  // bits would see 5.
  bytes[24] = 0x05;
  bytes[25] = 0x00;
  bytes[26] = 0x01;
  bytes[27] = 0x00;
  EXPECT_FALSE(Scan(bytes));
  EXPECT_EQ(Recorder.Steps.front(), "title x.txd 65541");
  EXPECT_EQ(Textures.size(), 65541u);
  EXPECT_EQ(Flags.size(), 65541u);
  // The first record ends at byte 152, the file's end. The second pass reuses its length of 112
  // and arrives at 152 + 112 - 100 = 164, so the walk stops there and the other 65539 places stay
  // empty.
  EXPECT_EQ(Recorder.Lines.size(), 2u);
  EXPECT_THAT(Recorder.Failures.at(0), HasSubstr("Texture 2 of 65541\r\n"));
  EXPECT_TRUE(IsEmpty(Textures[2]));
  EXPECT_TRUE(IsEmpty(Textures.back()));
}

TEST_F(ScanFailures, PlacesBehindTheFailingTextureHoldNothingOfAnEarlierDictionary) {
  // Five old entries fill the places that the damaged file, with its count of 6, will partly
  // reuse.
  ASSERT_TRUE(Scan(Previous(5)));
  Flags[0] = true;
  const TBytes damaged = TDictionaryWriter()
                             .Add({.Name = "new0", .Levels = {TBytes(8)}})
                             .Add({.Name = "new1", .Levels = {TBytes(8)}, .RecordLength = 1000})
                             .Count(6)
                             .Bytes();
  // The report may let other handlers run; by then the old entries must be gone.
  struct TCheckingRecorder : TLoadRecorder {
    // Looks at the catalogue from inside the failure step, because a check after the scan returns
    // would also pass if the old entries were cleared too late.
    const TCatalogue* Catalogue = nullptr;
    std::size_t FilledAtFailure = 0;
    void Failure(const std::string& text) override {
      TLoadRecorder::Failure(text);
      // Counts the entries that are not empty at that moment. Two are expected: new0 and new1, the
      // failing one, which keeps what was read of it.
      for (const TTXDImage& entry : *Catalogue) FilledAtFailure += entry == TTXDImage{} ? 0 : 1;
    }
  } recorder;
  recorder.Catalogue = &Textures;
  TMemoryStream stream(damaged);
  EXPECT_FALSE(ScanDictionary(stream, "x.txd", Textures, Flags, recorder));
  EXPECT_EQ(recorder.FilledAtFailure, 2u);
  ASSERT_EQ(Textures.size(), 6u);
  EXPECT_EQ(Textures[0].Name, "new0");
  EXPECT_EQ(Textures[1].Name, "new1");
  for (std::size_t i = 2; i < 6; ++i) EXPECT_TRUE(IsEmpty(Textures[i])) << i;
  EXPECT_EQ(Flags.size(), 6u);
}

TEST_F(ScanFailures, ResizeKeepsNothingOfTheEarlierDictionaryAfterACompleteWalk) {
  // The catalogue shrinks from three entries to two, so the places are reused. The new textures
  // have no levels and no alpha names, and a field left over from the old ones would make the
  // entry differ.
  ASSERT_TRUE(Scan(Previous(3)));
  const TBytes smaller = TDictionaryWriter().Add({.Name = "n0", .Width = 8, .Height = 8}).Add({.Name = "n1"}).Bytes();
  ASSERT_TRUE(Scan(smaller));
  TCatalogue fresh;
  TExportFlags freshFlags;
  TLoadRecorder recorder;
  TMemoryStream stream(smaller);
  // The same bytes are loaded into a catalogue that held nothing before, which gives the result to
  // compare with, field by field.
  ASSERT_TRUE(ScanDictionary(stream, "x.txd", fresh, freshFlags, recorder));
  EXPECT_EQ(Textures, fresh);
  EXPECT_EQ(Flags.size(), 2u);
}

TEST_F(ScanFailures, ZeroHeightWithALevelIsAnArithmeticErrorAfterTheEarlierLines) {
  ASSERT_TRUE(Scan(Previous(4)));
  const TBytes bytes = TDictionaryWriter()
                           .Add({.Name = "a", .Levels = {TBytes(8)}})
                           .Add({.Name = "flat", .Width = 16, .Height = 0, .Levels = {TBytes(8)}})
                           .Add({.Name = "c", .Levels = {TBytes(8)}})
                           .Bytes();
  // The level's size calculation divides by the height. Its error leaves the scan as an exception,
  // so there is no "failure" step and no line for the second texture.
  EXPECT_THROW(Scan(bytes), EArithmeticError);
  EXPECT_EQ(Recorder.Steps, (std::vector<std::string>{"title x.txd 3", "line"}));
  ASSERT_EQ(Textures.size(), 3u);
  // The entry completed before the error stays; the one being filled and the one not yet reached
  // are both empty.
  EXPECT_EQ(Textures[0].Name, "a");
  EXPECT_TRUE(IsEmpty(Textures[1]));  // would otherwise keep old1's names
  EXPECT_TRUE(IsEmpty(Textures[2]));
}

TEST_F(ScanFailures, ZeroSizeWithoutLevelsIsListed) {
  // The size calculation is made per level. Without levels a texture of 0 x 0 causes no division
  // and is listed like the others.
  EXPECT_TRUE(Scan(TDictionaryWriter().Add({.Name = "none", .Width = 0, .Height = 0}).Bytes()));
  EXPECT_EQ(Recorder.Lines.at(0), "01. none  [0]  |  0 x 0 (16bit)");
}

TEST_F(ScanFailures, HostileCountIsRefusedBeforeTheTitleAndKeepsTheCatalogue) {
  fixtures::TTempFolder folder;
  ASSERT_TRUE(Scan(Previous(2)));
  const TCatalogue before = Textures;
  // The smallest count here, 0x01000000, is 16777216 and is refused, while the next test shows
  // that 1048576 is accepted. A change to the limit has to stay between the two for both tests to
  // pass.
  for (std::uint32_t count : {0xFFFFFFFFu, 0x80000000u, 0x01000000u}) {
    const std::string path = folder.File("huge.txd");
    fixtures::SaveFile(path, TDictionaryWriter().Add({.Name = "x"}).Count(count).Bytes());
    EXPECT_THROW(Load(path), EOutOfMemory) << count;
    EXPECT_EQ(Recorder.Steps, (std::vector<std::string>{"clearing"}));
    // The refusal comes before the catalogue is touched. A file with the wrong first chunk, tested
    // further down, empties it instead.
    EXPECT_EQ(Textures, before);
    EXPECT_EQ(Flags.size(), 2u);
  }
}

TEST_F(ScanFailures, CountOfTwoToTheTwentyGetsItsRoom) {
  // The length of 1000 sends the first record's next position to 1040 in a file of 140 bytes, so
  // the walk stops after one line instead of making a million.
  TBytes bytes = TDictionaryWriter().Add({.Name = "x", .RecordLength = 1000}).Bytes();
  fixtures::PutLe32(bytes, 24, 1u << 20);
  EXPECT_FALSE(Scan(bytes));
  EXPECT_EQ(Textures.size(), 1u << 20);
  EXPECT_EQ(Recorder.Steps, (std::vector<std::string>{"title x.txd 1048576", "line", "failure"}));
}

TEST_F(ScanFailures, FileThatCannotBeOpenedNamesFileAndReason) {
  ASSERT_TRUE(Scan(Previous(2)));
  const TCatalogue before = Textures;
  fixtures::TTempFolder folder;
  struct TCase {
    std::string Path;
    std::string Reason;
  };
#ifdef _WIN32
  // The expected text comes from the system's own message, which may depend on the language
  // Windows runs in.
  const std::string missing = WindowsErrorText(ERROR_FILE_NOT_FOUND), folderReason = "It is a folder.";
#else
  const std::string missing = "No such file or directory", folderReason = "Is a directory";
#endif
  for (const TCase& c : {TCase{folder.File("missing.txd"), missing}, TCase{folder.Path(), folderReason}}) {
    try {
      Load(c.Path);
      ADD_FAILURE() << "no error for " << c.Path;
    } catch (const EFileOpenError& error) {
      EXPECT_EQ(error.what(), "Cannot open file \"" + c.Path + "\". " + c.Reason);
    }
    // "clearing" is reported before the file is opened, so it appears although the open fails, and
    // the catalogue itself still holds the earlier entries.
    EXPECT_EQ(Recorder.Steps, (std::vector<std::string>{"clearing"}));
    EXPECT_EQ(Textures, before);
  }
}

// Something else renamed to .txd is refused by its first chunk's id before the title
// step, and leaves nothing of the dictionary loaded before, as is an empty file; a file
// that begins as a dictionary loads however damaged it is behind its id.
TEST_F(ScanFailures, FileWhoseFirstChunkIsNoDictionaryIsRefusedBeforeTheTitle) {
  fixtures::TTempFolder folder;
  const std::string text = "just a note, 26 bytes long";
  TBytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  png.resize(200, 0x41);
  TBytes texture = fixtures::TextureRecord({.Name = "loose"});  // a texture's own chunk, 0x15, with no dictionary around it
  fixtures::PutLe32(texture, 0, 0x15);
  // Four zero bytes are just enough to hold an id, and it is the wrong one. The last case, no
  // bytes at all, is refused as well, though a file of one to three bytes is too short to judge.
  for (const TBytes& bytes : {TBytes(text.begin(), text.end()), png, texture, TBytes{0, 0, 0, 0}, TBytes{}}) {
    // Loaded again in each round, because the refusal empties the catalogue and the next case
    // would otherwise start from nothing.
    ASSERT_TRUE(Scan(Previous(2)));
    const std::string path = folder.File("picture.txd");
    fixtures::SaveFile(path, bytes);
    try {
      Load(path);
      ADD_FAILURE() << "not refused: " << bytes.size() << " bytes";
    } catch (const ENotADictionary& error) {
      // The message gives the file name without its folder, unlike the errors for a file that
      // can't be opened.
      EXPECT_STREQ(error.what(), "picture.txd is not a texture dictionary.");
    }
    EXPECT_EQ(Recorder.Steps, (std::vector<std::string>{"clearing"}));
    EXPECT_TRUE(Textures.empty());
    EXPECT_TRUE(Flags.empty());
  }
  TBytes damaged = TDictionaryWriter().Add({.Name = "a", .Levels = {TBytes(8)}}).Count(3).Bytes();
  // Bytes 4 to 23 are overwritten, which leaves the id before them and the count at byte 24
  // intact.
  std::fill_n(damaged.begin() + 4, 20, 0xEE);  // the rest of the chunk headers is not examined
  EXPECT_FALSE(Scan(damaged));
  EXPECT_EQ(Recorder.Steps, (std::vector<std::string>{"title x.txd 3", "line", "line", "failure"}));
}

TEST_F(ScanFailures, LoadFromAFileReportsFailureWithoutFinishing) {
  fixtures::TTempFolder folder;
  const std::string path = folder.File("cut.txd");
  TBytes bytes = TDictionaryWriter().Add({.Name = "a", .Levels = {TBytes(8)}}).Add({.Name = "b", .Levels = {TBytes(8)}}).Bytes();
  // One byte of the last level's data is gone. The level's size is still read and the line still
  // made; only the next position, 276 in a file of 275 bytes, shows the cut. So the check applies
  // to the last record too.
  bytes.pop_back();
  fixtures::SaveFile(path, bytes);
  Load(path);
  EXPECT_EQ(Recorder.Steps, (std::vector<std::string>{"clearing", "title cut.txd 2", "line", "line", "failure"}));
  EXPECT_THAT(Recorder.Failures.at(0), HasSubstr("file size is just " + std::to_string(bytes.size()) + "!"));
}

TEST_F(ScanFailures, RecordsThatSendTheReaderBackAndForthAreRefused) {
  // Two records 1 MiB apart that point at each other: every pass would need a fresh read
  // of the file. The load ends with an error, and the entry it was filling is emptied.
  fixtures::TTempFolder folder;
  const std::string path = folder.File("pingpong.txd");
  const std::uint32_t gap = 1u << 20;
  // The count of 131072 permits far more passes than the reader will put up with, so the load
  // can't simply run out of records first.
  TBytes bytes = TDictionaryWriter().Add({.Name = "a", .RecordLength = gap}).Count(1u << 17).Bytes();
  const std::size_t second = 28 + 12 + gap;
  bytes.resize(second);
  TBytes back = fixtures::TextureRecord({.Name = "b"});
  // The length is negative when read as signed: -1048600. From the second record at 1048616,
  // adding 12 and the length gives 28, the start of the first.
  fixtures::PutLe32(back, 4, static_cast<std::uint32_t>(28 - static_cast<std::int64_t>(second) - 12));
  bytes.insert(bytes.end(), back.begin(), back.end());
  fixtures::SaveFile(path, bytes);
  try {
    // This has to be a load from a file, because the limit on distant jumps is the file stream's.
    Load(path);
    FAIL() << "no error";
  } catch (const EDamagedFile& error) {
    EXPECT_THAT(error.what(), HasSubstr("\"" + path + "\""));
  }
  const std::size_t listed = Recorder.Lines.size();
  // The exact number of passes is left open: many are allowed, but fewer than the count.
  ASSERT_GT(listed, 1000u);
  EXPECT_LT(listed, Textures.size());
  EXPECT_EQ(Textures[listed - 1].Name, (listed - 1) % 2 == 0 ? "a" : "b");
  // A line is reported once its entry is complete, so the number of lines is also the index of the
  // entry being filled when the error came.
  EXPECT_TRUE(IsEmpty(Textures[listed]));
}

}  // namespace
}  // namespace quorbel
