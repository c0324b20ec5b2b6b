// The catalogue scan over files it reads to the end: header count, entries, levels,
// names and the steps reported to the receiver.
#include <gtest/gtest.h>

#include <algorithm>

#include "dictionary/catalogue.h"
#include "dictionary/tests/load_recorder.h"
#include "tests/support/dictionary_writer.h"

namespace quorbel {
namespace {

using fixtures::TBytes;
using fixtures::TDictionaryWriter;
using fixtures::TLoadRecorder;
using fixtures::TTextureSpec;

// Holds everything one scan produces, so each test starts from an empty catalogue and nothing
// carries over from an earlier scan.
struct TScanResult {
  bool Complete = false;
  TCatalogue Textures;
  TExportFlags Flags;
  TLoadRecorder Recorder;
};

// Runs the walk alone over bytes in memory. The "clearing" and "finishing" steps come from
// LoadDictionary, so they are absent from these results.
TScanResult Scan(const TBytes& bytes) {
  TScanResult result;
  TMemoryStream stream(bytes);
  result.Complete = ScanDictionary(stream, "x.txd", result.Textures, result.Flags, result.Recorder);
  return result;
}

TEST(ScanSteps, TitleThenOneLinePerTextureThenFinishing) {
  fixtures::TTempFolder folder;
  const std::string path = folder.File("two.txd");
  fixtures::SaveFile(path, TDictionaryWriter()
                               .Add({.Name = "grass", .AlphaName = "grassm", .Compression = 3, .Levels = {TBytes(16)}})
                               .Add({.Name = "road", .Levels = {TBytes(8)}})
                               .Bytes());
  TCatalogue textures;
  TExportFlags flags;
  TLoadRecorder recorder;
  LoadDictionary(path, textures, flags, recorder);
  // The title has the file name without the folder, whereas the other tests pass "x.txd" to the
  // scan themselves.
  EXPECT_EQ(recorder.Steps,
            (std::vector<std::string>{"clearing", "title two.txd 2", "line", "line", "finishing 2"}));
  EXPECT_EQ(recorder.Lines, (std::vector<std::string>{"01. grass / grassm  [1]  |  4 x 4 (16bit)",
                                                      "02. road  [1]  |  4 x 4 (16bit)"}));
  ASSERT_EQ(textures.size(), 2u);
  EXPECT_EQ(flags.size(), 2u);
  // The text sent to the receiver is also kept in the entry, and the two must stay the same.
  EXPECT_EQ(textures[1].ListText, recorder.Lines[1]);
}

TEST(ScanSteps, CountZeroIsAnEmptyDictionary) {
  const TScanResult result = Scan(TDictionaryWriter().Bytes());
  EXPECT_TRUE(result.Complete);
  EXPECT_TRUE(result.Textures.empty());
  EXPECT_TRUE(result.Flags.empty());
  // The title is reported even when there is nothing to list.
  EXPECT_EQ(result.Recorder.Steps, (std::vector<std::string>{"title x.txd 0"}));
}

// The label becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores, as GoogleTest demands.
struct THeaderCase {
  const char* Label;
  TBytes Bytes;
  std::uint32_t Count;
};

class HeaderCount : public testing::TestWithParam<THeaderCase> {};

TEST_P(HeaderCount, TakesAllFourBytesThatArePresent) {
  const TScanResult result = Scan(GetParam().Bytes);
  // Stops the test here if no step was reported, since the next line reads the first one.
  ASSERT_FALSE(result.Recorder.Steps.empty());
  EXPECT_EQ(result.Recorder.Steps[0], "title x.txd " + std::to_string(GetParam().Count));
  EXPECT_EQ(result.Textures.size(), GetParam().Count);
  EXPECT_EQ(result.Flags.size(), GetParam().Count);
}

// The dictionary chunk's id, then bytes the scan does not examine, then the count bytes.
TBytes HeaderBytes(std::size_t length, std::vector<std::uint8_t> countBytes) {
  // Each part is cut to the length asked for, so a short header can end inside the id, inside the
  // unexamined bytes or inside the count. Count bytes that would lie beyond the end are dropped.
  TBytes bytes(length, 0);
  std::fill_n(bytes.begin(), std::min<std::size_t>(length, 24), 0xEE);  // the unexamined part may hold anything
  const std::uint8_t id[] = {0x16, 0, 0, 0};
  // The id has to be written after the filler, which covers the same first four bytes.
  std::copy_n(id, std::min<std::size_t>(length, 4), bytes.begin());
  for (std::size_t k = 0; k < countBytes.size() && 24 + k < length; ++k) bytes[24 + k] = countBytes[k];
  return bytes;
}

// A file too short to hold the first chunk's id cannot tell what it is, and counts as an
// empty dictionary as every short header does. A file of no bytes at all is refused
// (scan_failures_test.cpp).
INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderCount,
    testing::Values(THeaderCase{"ThreeBytesOfAnotherChunk", {'P', 'N', 'G'}, 0},
                    THeaderCase{"ChunkIdAlone", HeaderBytes(4, {}), 0},
                    THeaderCase{"TwentyFourBytes", HeaderBytes(24, {}), 0},
                    THeaderCase{"TwentyFiveBytes", HeaderBytes(25, {3}), 3},
                    THeaderCase{"TwentySevenBytes", HeaderBytes(27, {1, 1, 1}), 0x010101},
                    THeaderCase{"AllFourBytesCount", HeaderBytes(28, {2, 0, 0, 0}), 2}),
    [](const auto& info) { return std::string(info.param.Label); });

TEST(ScanEntries, EmptyRecordsBehindAShortHeaderAreListed) {
  // Count 3 in a 25-byte file: each record read delivers nothing, and the record length 0
  // makes the next position negative, which is no error.
  const TScanResult result = Scan(HeaderBytes(25, {3}));
  // The next position would be 25 + 0 - 100 = -75, so the walk stays at 25 and goes on until the
  // count is used up. The zeros in the lines are what the header buffer holds before anything has
  // been read into it.
  EXPECT_TRUE(result.Complete);
  EXPECT_EQ(result.Recorder.Lines,
            std::vector<std::string>(
                {"01.   [0]  |  0 x 0 (0bit)", "02.   [0]  |  0 x 0 (0bit)", "03.   [0]  |  0 x 0 (0bit)"}));
  EXPECT_EQ(result.Textures[2].HeaderOffset, 25u);
}

TEST(ScanEntries, CopiesHeaderFieldsAndOffsets) {
  const TBytes bytes = TDictionaryWriter()
                           .Add({.Name = "a", .Width = 8, .Height = 4, .Depth = 16, .Compression = 1,
                                 .Levels = {TBytes(16), TBytes(8)}})
                           .Add({.Name = "b", .AlphaName = "bm", .AlphaFlag = 1, .Width = 300, .Height = 2,
                                 .Depth = 32, .Compression = 0, .Levels = {TBytes(2400)}})
                           .Bytes();
  const TScanResult result = Scan(bytes);
  ASSERT_TRUE(result.Complete);
  const TTXDImage& a = result.Textures[0];
  EXPECT_EQ(a.HeaderOffset, 28u);
  EXPECT_EQ(a.MipCount, 2);
  EXPECT_EQ(a.Depth, 16);
  EXPECT_EQ(a.Compression, 1);
  EXPECT_EQ(a.Width, 8);
  EXPECT_EQ(a.Height, 4);
  EXPECT_FALSE(a.HasAlpha);
  // The levels of a texture without alpha are measured with doubled sizes. The second has 8 bytes,
  // taken as 16: the height is sqrt(16 x 4 / 8) = 2.83, rounded to 3, and the width twice that,
  // 5.66, rounded to 6. The stored size stays 8.
  EXPECT_EQ(a.Mipmaps, (std::vector<TMipmapInfo>{{28 + 112 + 4, 16, 8, 4}, {28 + 112 + 4 + 16 + 4, 8, 6, 3}}));
  const TTXDImage& b = result.Textures[1];
  // A record starts where the last level of the one before it ends: 28 + 112 + 4 + 16 + 4 + 8 =
  // 172.
  EXPECT_EQ(b.HeaderOffset, 28u + 112 + 4 + 16 + 4 + 8);
  EXPECT_EQ(b.Name, "b");
  EXPECT_EQ(b.AlphaName, "bm");
  EXPECT_TRUE(b.HasAlpha);
  EXPECT_EQ(b.Width, 300);
  EXPECT_EQ(b.Depth, 32);
  ASSERT_EQ(b.Mipmaps.size(), 1u);
  // The alpha flag is set and the compression is 0, so this texture counts as having alpha.
  EXPECT_EQ(b.Mipmaps[0].DataSize, 2400u);  // with alpha: not doubled
  EXPECT_EQ(b.Mipmaps[0].DataOffset, b.HeaderOffset + 112 + 4);
}

struct TAlphaCase {
  std::uint8_t Compression;
  std::uint32_t AlphaFlag;
  bool HasAlpha;
};

class AlphaRule : public testing::TestWithParam<TAlphaCase> {};

// Compression 3 means alpha even with a flag of 0, and compression 1 means none even with a flag
// of 1. For the other values tested, a flag other than zero means alpha.
TEST_P(AlphaRule, CompressionDecidesForBlocksTheFlagForTheRest) {
  const TAlphaCase& c = GetParam();
  const TScanResult result = Scan(TDictionaryWriter().Add({.AlphaFlag = c.AlphaFlag, .Compression = c.Compression}).Bytes());
  ASSERT_EQ(result.Textures.size(), 1u);
  EXPECT_EQ(result.Textures[0].HasAlpha, c.HasAlpha);
}

// The flag 0x01000000 has only its highest byte set, so a scan that looked at the low byte alone
// would get this case wrong. The value 5 shows that flags other than 1 count too.
INSTANTIATE_TEST_SUITE_P(Cases, AlphaRule,
                         testing::Values(TAlphaCase{3, 0, true}, TAlphaCase{1, 1, false}, TAlphaCase{0, 5, true},
                                         TAlphaCase{0, 0, false}, TAlphaCase{2, 0x01000000, true},
                                         TAlphaCase{7, 0, false}));

TEST(ScanLevels, SizesFollowTheDataSize) {
  const TBytes bytes =
      TDictionaryWriter()
          .Add({.Width = 256, .Height = 256, .Compression = 1, .Levels = {TBytes(32768)}})
          .Add({.Width = 400, .Height = 100, .Compression = 3, .Levels = {TBytes(25), TBytes(49)}})
          .Add({.Width = 16, .Height = 16, .Compression = 1,
                .Levels = {TBytes(128), TBytes(32), TBytes(8), TBytes(8), TBytes(8)}})
          .Add({.Width = 256, .Height = 128, .Compression = 1, .Levels = {TBytes(8), TBytes(8), TBytes(8)}})
          .Bytes();
  const TScanResult result = Scan(bytes);
  ASSERT_TRUE(result.Complete);
  // Collects the sizes as pairs of int, so that a failed comparison prints numbers that can be
  // read.
  auto sizes = [&](std::size_t i) {
    std::vector<std::pair<int, int>> out;
    for (const TMipmapInfo& level : result.Textures[i].Mipmaps) out.emplace_back(level.Width, level.Height);
    return out;
  };
  using TSizes = std::vector<std::pair<int, int>>;
  // 32768 is doubled to 65536, whose square root is 256, while the recorded data size below stays
  // undoubled.
  EXPECT_EQ(sizes(0), (TSizes{{256, 256}}));
  EXPECT_EQ(result.Textures[0].Mipmaps[0].DataSize, 32768u);
  // Compression 3 isn't doubled. For 25 bytes at 400 x 100 the height is sqrt(25 / 4) = 2.5, which
  // goes to the even 2, and the width is 4 x 2.5 = 10. For 49 bytes 3.5 goes to 4, and the width
  // is 14.
  EXPECT_EQ(sizes(1), (TSizes{{10, 2}, {14, 4}}));
  // The smallest levels all hold one block of 8 bytes, so they come out as 4 x 4 however small the
  // level really is. The size follows from the data, not from halving the texture's sides.
  EXPECT_EQ(sizes(2), (TSizes{{16, 16}, {8, 8}, {4, 4}, {4, 4}, {4, 4}}));
  // The same rule on a texture twice as wide as high: 16 / 2 = 8 has the root 2.83, giving a
  // height of 3 and a width of 6.
  EXPECT_EQ(sizes(3), (TSizes{{6, 3}, {6, 3}, {6, 3}}));
}

TEST(ScanLevels, DoubledSizeStaysInTheBufferForAShortRead) {
  // Two levels declared, one present: the second size read delivers nothing and finds
  // the first level's size already doubled, and doubles it again for the level size.
  const TBytes bytes =
      TDictionaryWriter().Add({.Width = 4, .Height = 4, .Compression = 1, .Levels = {TBytes(8)}, .MipCount = 2}).Bytes();
  const TScanResult result = Scan(bytes);
  ASSERT_TRUE(result.Complete);
  const std::vector<TMipmapInfo>& levels = result.Textures[0].Mipmaps;
  ASSERT_EQ(levels.size(), 2u);
  // The stored 8 is doubled to 16 in the buffer for the 4 x 4 result, and that 16 is what the next
  // size read leaves in place.
  EXPECT_EQ(levels[0], (TMipmapInfo{28 + 116, 8, 4, 4}));
  EXPECT_EQ(levels[1].DataSize, 16u);
  // The first level's data ends at the end of the file, and the empty size read doesn't move the
  // position.
  EXPECT_EQ(levels[1].DataOffset, bytes.size());
  EXPECT_EQ(levels[1].Width, 6);  // sqrt(32) = 5.66
  EXPECT_EQ(levels[1].Height, 6);
}

TEST(ScanLevels, DoublingWrapsInThirtyTwoBitsAndDataSizeKeepsTheStoredValue) {
  const TBytes bytes = TDictionaryWriter()
                           .Add({.Width = 4, .Height = 4, .Compression = 1, .Levels = {TBytes(8), TBytes(8)},
                                 .StoredSizes = {0x80000000u}})
                           .Bytes();
  const TScanResult result = Scan(bytes);
  ASSERT_EQ(result.Textures.size(), 1u);
  const std::vector<TMipmapInfo>& levels = result.Textures[0].Mipmaps;
  ASSERT_EQ(levels.size(), 2u);
  // Twice 0x80000000 is 2^32, which is 0 in 32 bits, so the level is 0 x 0. The data size was
  // recorded before the doubling and keeps the large value.
  EXPECT_EQ(levels[0], (TMipmapInfo{28 + 116, 0x80000000u, 0, 0}));
  // The position moved 2 GiB on: the second size read finds nothing and the buffer's
  // doubled value, 0, stays.
  EXPECT_EQ(levels[1], (TMipmapInfo{28 + 116 + 0x80000000u, 0, 0, 0}));
}

TEST(ScanNames, ListTextCarriesThreeDigitPositions) {
  TDictionaryWriter writer;
  // With 101 textures the position passes from two digits to three. The zero in front fills up to
  // two digits only, so the eighth index gives "09." and the last "101." without any cutting.
  for (int i = 0; i < 101; ++i) writer.Add({.Name = "t" + std::to_string(i)});
  const TScanResult result = Scan(writer.Bytes());
  ASSERT_EQ(result.Recorder.Lines.size(), 101u);
  EXPECT_EQ(result.Recorder.Lines[8], "09. t8  [0]  |  4 x 4 (16bit)");
  EXPECT_EQ(result.Recorder.Lines[99], "100. t99  [0]  |  4 x 4 (16bit)");
  EXPECT_EQ(result.Recorder.Lines[100], "101. t100  [0]  |  4 x 4 (16bit)");
}

TEST(ScanNames, TakenFromTheHeaderByTheNameRule) {
  const TBytes bytes =
      TDictionaryWriter()
          .Add({.Name = std::string("abc\0xyz", 7), .AlphaName = "  abm   ", .Compression = 3})
          .Add({.Name = "abcdefghijklmnopqrstuvwxyz0123456789", .AlphaName = std::string("\0alpha", 6)})
          .Bytes();
  const TScanResult result = Scan(bytes);
  ASSERT_EQ(result.Textures.size(), 2u);
  // The name ends at the first zero byte, so "xyz" behind it is ignored.
  EXPECT_EQ(result.Textures[0].Name, "abc");
  // Spaces on both sides are removed.
  EXPECT_EQ(result.Textures[0].AlphaName, "abm");
  // The name is cut after 32 characters, and the last four digits are lost.
  EXPECT_EQ(result.Textures[1].Name, "abcdefghijklmnopqrstuvwxyz012345");
  // A zero byte in first place makes the name empty, whatever follows it.
  EXPECT_EQ(result.Textures[1].AlphaName, "");
  EXPECT_EQ(result.Recorder.Lines[0], "01. abc / abm  [0]  |  4 x 4 (16bit)");
}

TEST(ScanWalk, RecordLengthLocatesTheNextRecordWhateverTheLevelsHold) {
  // The first record declares 40 more bytes than its levels take; they are skipped.
  TBytes bytes = TDictionaryWriter()
                     .Add({.Name = "a", .Levels = {TBytes(8)}, .RecordLength = 100 + 12 + 40})
                     .Bytes();
  // The filler must lie where the declared length says it does, and it isn't zero, so a walk that
  // went on right behind the levels would read 0xAB bytes as the next header.
  bytes.resize(bytes.size() + 40, 0xAB);
  const TBytes second = fixtures::TextureRecord({.Name = "b"});
  bytes.insert(bytes.end(), second.begin(), second.end());
  // The writer counted one texture; the second was appended by hand, so the count is corrected
  // here.
  fixtures::PutLe32(bytes, 24, 2);
  const TScanResult result = Scan(bytes);
  ASSERT_TRUE(result.Complete);
  // The length is 152, so the next record is at 28 + 12 + 152 = 192, which is 40 bytes behind the
  // end of the first level's data.
  EXPECT_EQ(result.Textures[1].HeaderOffset, 28u + 112 + 12 + 40);
  EXPECT_EQ(result.Textures[1].Name, "b");
}

TEST(ScanWalk, RecordLengthBelowOneHundredMovesBackwards) {
  // The next record lies 12 + length bytes behind the start of this one; a length of
  // 2^32 - 12 wraps around to the record's own start, so the walk reads it again.
  const TBytes bytes = TDictionaryWriter().Add({.Name = "again", .RecordLength = 0xFFFFFFF4u}).Count(3).Bytes();
  const TScanResult result = Scan(bytes);
  ASSERT_TRUE(result.Complete);
  for (const TTXDImage& entry : result.Textures) {
    EXPECT_EQ(entry.HeaderOffset, 28u);
    EXPECT_EQ(entry.Name, "again");
  }
  EXPECT_EQ(result.Recorder.Lines.back(), "03. again  [0]  |  4 x 4 (16bit)");
}

TEST(ScanWalk, NegativeNextPositionLeavesThePositionBehindTheLevels) {
  TBytes bytes = TDictionaryWriter()
                     .Add({.Name = "a", .Levels = {TBytes(8)}, .RecordLength = 0x80000000u})
                     .Add({.Name = "b", .Levels = {TBytes(8)}})
                     .Bytes();
  const TScanResult result = Scan(bytes);
  ASSERT_TRUE(result.Complete);
  // Read as signed, the length is -2^31, and the next position falls far below zero. The walk then
  // goes on from 152, where the level's data ends, which is where the second record happens to
  // start.
  EXPECT_EQ(result.Textures[1].HeaderOffset, 28u + 112 + 4 + 8);
  EXPECT_EQ(result.Textures[1].Name, "b");
}

}  // namespace
}  // namespace quorbel
