// The game's walk of a dictionary (Decode All Formats): a 2-byte count beside the device
// id, texture chunks one after another by their lengths, and the list's end at a chunk of
// another id or at the file's end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dictionary/catalogue.h"
#include "dictionary/tests/load_recorder.h"
#include "tests/support/dictionary_writer.h"

namespace quorbel {
namespace {

using fixtures::PutLe32;
using fixtures::TBytes;
using fixtures::TDictionaryWriter;
using fixtures::TLoadRecorder;
using fixtures::TTextureSpec;
using testing::HasSubstr;

constexpr std::uint32_t DeviceIdDirect3D9 = 2;

struct TWalked {
  bool Complete = false;
  TLoadRecorder Recorder;
  TCatalogue Textures;
  TLoadSummary Summary;
};

TWalked Walk(const TBytes& bytes, TWalk walk) {
  TWalked walked;
  TExportFlags flags;
  TMemoryStream stream(bytes);
  walked.Complete = ScanDictionary(stream, "x.txd", walked.Textures, flags, walked.Recorder, walk, &walked.Summary);
  return walked;
}

TTextureSpec Texture(const std::string& name) {
  return {.Name = name, .Width = 4, .Height = 4, .Compression = 1, .Levels = {TBytes(8)}};
}

// Three textures, the count's high half holding a device id as San Andreas files do.
TBytes WithDeviceId(std::uint32_t deviceId) {
  TBytes bytes = TDictionaryWriter().Add(Texture("a")).Add(Texture("b")).Add(Texture("c")).Bytes();
  PutLe32(bytes, 24, 3 | deviceId << 16);
  return bytes;
}

// The offset of texture i's chunk in a dictionary of Texture() records.
std::size_t ChunkAt(std::size_t i) { return 28 + i * (112 + 4 + 8); }

TEST(ChunkWalk, ADeviceIdLeavesTheGamesCountWhereTheDesignReadsMoreThanTwoToTheSixteen) {
  const TBytes bytes = WithDeviceId(DeviceIdDirect3D9);
  const TWalked game = Walk(bytes, TWalk::Chunks);
  EXPECT_TRUE(game.Complete);
  EXPECT_EQ(game.Recorder.Steps, (std::vector<std::string>{"title x.txd 3", "line", "line", "line"}));
  EXPECT_EQ(game.Recorder.Lines[2], "03. c  [1]  |  4 x 4 (16bit)");
  EXPECT_EQ(game.Summary.StoredCount, 3u | 2u << 16);

  const TWalked design = Walk(bytes, TWalk::Design);
  EXPECT_EQ(design.Recorder.Steps.front(), "title x.txd 131075");
  EXPECT_FALSE(design.Complete);
}

// A dictionary as the game's own files are: both walks list it alike.
TEST(ChunkWalk, ListsAViceCityDictionaryAsTheDesignDoes) {
  const TBytes bytes = WithDeviceId(0);
  const TWalked game = Walk(bytes, TWalk::Chunks);
  const TWalked design = Walk(bytes, TWalk::Design);
  EXPECT_TRUE(game.Complete);
  EXPECT_EQ(game.Recorder.Steps, design.Recorder.Steps);
  EXPECT_EQ(game.Recorder.Lines, design.Recorder.Lines);
  EXPECT_EQ(game.Textures, design.Textures);
}

TEST(ChunkWalk, EndsTheListAtAChunkOfAnotherIdOrAtTheFilesEnd) {
  struct TCase {
    const char* What;
    TBytes Bytes;
    std::size_t Listed;
    std::string Failure;
  };
  TBytes extension = WithDeviceId(DeviceIdDirect3D9);
  PutLe32(extension, ChunkAt(1), 0x03);  // an extension chunk where the second texture should be
  TBytes cut = WithDeviceId(DeviceIdDirect3D9);
  cut.resize(ChunkAt(2) + 5);  // the third chunk's header is cut
  TBytes beyond = WithDeviceId(DeviceIdDirect3D9);
  PutLe32(beyond, ChunkAt(2) + 4, 1000);  // the third chunk claims more than the file holds
  const std::vector<TCase> cases = {
      {"another id", extension, 1,
       "Texture 2 of 3\r\n\r\n-<[  ERROR!  ]>-\r\n\r\nPosition " + std::to_string(ChunkAt(1)) +
           " holds a chunk of id 0x3, not a texture (0x15):\r\nthe list ends here."},
      {"cut header", cut, 2,
       "Texture 3 of 3\r\n\r\n-<[  ERROR!  ]>-\r\n\r\nThe file ends within the chunk header at position " +
           std::to_string(ChunkAt(2)) + " (file size " + std::to_string(cut.size()) + "):\r\nthe list ends here."},
      {"beyond the file", beyond, 3,
       "Texture 3 of 3\r\nc\r\n\r\n-<[  ERROR!  ]>-\r\n\r\nCan't jump to position " +
           std::to_string(ChunkAt(2) + 12 + 1000) + ",\r\nfile size is just " + std::to_string(beyond.size()) + "!"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const TWalked walked = Walk(c.Bytes, TWalk::Chunks);
    EXPECT_FALSE(walked.Complete);
    EXPECT_EQ(walked.Recorder.Lines.size(), c.Listed);
    ASSERT_EQ(walked.Recorder.Failures.size(), 1u);
    EXPECT_EQ(walked.Recorder.Failures[0], c.Failure);
    ASSERT_EQ(walked.Textures.size(), 3u);
    // Nothing behind the last listed texture is kept.
    for (std::size_t i = c.Listed; i < 3; ++i) EXPECT_EQ(walked.Textures[i], TTXDImage{}) << i;
  }
}

// Each texture is found by the chunk's own length, not by the record's level sizes.
TEST(ChunkWalk, FollowsChunkLengthsPastBytesTheRecordDoesNotDescribe) {
  TTextureSpec padded = Texture("padded");
  padded.RecordLength = 100 + 4 + 8 + 20;  // twenty bytes of something after the levels
  TBytes bytes = TDictionaryWriter().Add(padded).Add(Texture("next")).Bytes();
  bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(ChunkAt(1)), 20, 0xEE);
  PutLe32(bytes, 4, static_cast<std::uint32_t>(bytes.size() - 12));
  const TWalked walked = Walk(bytes, TWalk::Chunks);
  EXPECT_TRUE(walked.Complete);
  ASSERT_EQ(walked.Textures.size(), 2u);
  EXPECT_EQ(walked.Textures[1].Name, "next");
  EXPECT_EQ(walked.Textures[1].HeaderOffset, ChunkAt(1) + 20);
}

}  // namespace
}  // namespace quorbel
