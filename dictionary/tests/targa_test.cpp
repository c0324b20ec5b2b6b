// The Targa writer: every byte of the file, and what a failure leaves on disk.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include "dictionary/errors.h"
#include "dictionary/targa.h"
#include "tests/support/dictionary_writer.h"

namespace quorbel {
namespace {

using fixtures::TBytes;
using testing::HasSubstr;

// 3 x 2, every channel of every pixel different: a flip, a transposition or a swap of
// channels shows at once.
TPixelGrid TestImage() {
  TPixelGrid grid;
  grid.Resize(3, 2);
  for (std::uint32_t y = 0; y < 2; ++y)
    for (std::uint32_t x = 0; x < 3; ++x) {
      const std::uint32_t n = 3 * y + x;
      // Each channel starts from its own base and n runs from 0 to 5, so no two bytes of the image
      // are equal. Pixel (2, 1) has n = 5 and becomes 0x45352515: alpha 0x45, red 0x35, green
      // 0x25, blue 0x15.
      grid.At(x, y) = TPixel{0x40 + n} << 24 | TPixel{0x30 + n} << 16 | TPixel{0x20 + n} << 8 | (0x10 + n);
    }
  return grid;
}

// Takes the same image through a memory sink, so that the file tests below can compare what is on
// disk with it byte for byte.
TBytes InMemory(const TPixelGrid& grid) {
  TMemorySink sink;
  WriteTargaTo(sink, grid);
  return sink.Bytes();
}

// For tests where only the size matters; no pixel is set.
TPixelGrid Grid(std::uint32_t width, std::uint32_t height) {
  TPixelGrid grid;
  grid.Resize(width, height);
  return grid;
}

TEST(Targa, WritesHeaderThenPixelsTopRowFirstInBlueGreenRedAlpha) {
  // A pixel is stored low byte first: 0x40302010 at (0, 0) becomes 10 20 30 40. The whole file is
  // 18 bytes of header and 6 pixels of 4 bytes, 42 in all.
  const TBytes expected = {
      0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // fixed part
      0x03, 0x00, 0x02, 0x00,                                                  // 3 x 2
      0x20, 0x28,                                                              // 32 bits, top row first
      0x10, 0x20, 0x30, 0x40, 0x11, 0x21, 0x31, 0x41, 0x12, 0x22, 0x32, 0x42,  // y = 0
      0x13, 0x23, 0x33, 0x43, 0x14, 0x24, 0x34, 0x44, 0x15, 0x25, 0x35, 0x45,  // y = 1
  };
  EXPECT_EQ(InMemory(TestImage()), expected);
}

// SizeField holds bytes 12 to 15 of the file: width, then height, each as two bytes with the low
// one first.
struct TSizeCase {
  std::uint32_t Width;
  std::uint32_t Height;
  std::size_t FileSize;
  std::array<std::uint8_t, 4> SizeField;
};

class TargaSize : public testing::TestWithParam<TSizeCase> {};

TEST_P(TargaSize, FileIsHeaderAndFourBytesPerPixel) {
  const TSizeCase& c = GetParam();
  const TBytes bytes = InMemory(Grid(c.Width, c.Height));
  // Must stop the test on a mismatch, since the next line takes iterators up to byte 16.
  ASSERT_EQ(bytes.size(), c.FileSize);
  EXPECT_EQ(TBytes(bytes.begin() + 12, bytes.begin() + 16), TBytes(c.SizeField.begin(), c.SizeField.end()));
}

// 256 x 128 gives 18 + 4 * 32768 = 131090 bytes, and its width 0x0100 is stored as 00 01. An image
// with an empty side is the header alone; 0 x 7 is expected to store both sizes as zero, while 7 x
// 0 keeps its width.
INSTANTIATE_TEST_SUITE_P(Cases, TargaSize,
                         testing::Values(TSizeCase{4, 4, 82, {4, 0, 4, 0}},
                                         TSizeCase{256, 128, 131090, {0x00, 0x01, 0x80, 0x00}},
                                         TSizeCase{0, 7, 18, {0, 0, 0, 0}},
                                         TSizeCase{7, 0, 18, {7, 0, 0, 0}},
                                         TSizeCase{4097, 3, 18 + 4 * 4097 * 3, {0x01, 0x10, 3, 0}}));

// The first file has 18 + 4 * 4096 = 16402 bytes and the second 42, so overwriting in place
// without truncating would leave a tail of old pixels.
TEST(TargaFile, ReplacesALongerFileCompletely) {
  fixtures::TTempFolder folder;
  const std::string path = folder.File("out.tga");
  WriteTarga(path, Grid(64, 64));
  WriteTarga(path, TestImage());
  EXPECT_EQ(fixtures::LoadFile(path), InMemory(TestImage()));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);  // no leftovers
}

// Another type of exception is not caught here and fails the calling test. The path must appear in
// the message in double quotes.
void ExpectCreateErrorNaming(const std::string& path) {
  try {
    WriteTarga(path, TestImage());
    ADD_FAILURE() << "no error for " << path;
  } catch (const EFileCreateError& error) {
    EXPECT_THAT(error.what(), HasSubstr("\"" + path + "\""));
  }
}

TEST(TargaFile, MissingFolderIsAFileCreateErrorNamingTheFile) {
  fixtures::TTempFolder folder;
  const std::string path = folder.File("missing/out.tga");
  ExpectCreateErrorNaming(path);
  // The failed write must not have made the parent folder either.
  EXPECT_FALSE(std::filesystem::exists(folder.File("missing")));
}

TEST(TargaFile, ReadOnlyFileIsAFileCreateErrorAndStaysAsItWas) {
  fixtures::TTempFolder folder;
  const std::string path = folder.File("locked.tga");
  fixtures::SaveFile(path, TBytes{1, 2, 3});
  // On POSIX systems a rename over this file asks for write permission on the folder, not on the
  // file. A writer that only renames a temporary into place would therefore replace it; this test
  // demands a refusal.
  std::filesystem::permissions(path, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                         std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  ExpectCreateErrorNaming(path);
  EXPECT_EQ(fixtures::LoadFile(path), (TBytes{1, 2, 3}));
}

TEST(TargaFile, FolderOfThatNameIsAFileCreateError) {
  fixtures::TTempFolder folder;
  ExpectCreateErrorNaming(folder.Path());
}

#ifndef _WIN32
// Lowers the largest file this process may write, as a full disk would stop it.
class TFileSizeLimit {
public:
  explicit TFileSizeLimit(rlim_t bytes) {
    // Has to come before the lower limit: by default SIGXFSZ ends the process, and only when it is
    // ignored does the write return an error that the sink can report.
    FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &FOld);
    rlimit lowered = FOld;
    // Only the soft limit changes. The hard limit stays, so an unprivileged process can raise the
    // soft one again in the destructor.
    lowered.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  // Undoes the constructor in reverse, so that the old signal handling is not back while the low
  // limit still holds.
  ~TFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &FOld);
    std::signal(SIGXFSZ, FOldHandler);
  }

private:
  rlimit FOld{};
  void (*FOldHandler)(int) = nullptr;
};

#endif

TEST(TargaFile, FailedWriteLeavesTheOldFileAndNoPartialFile) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no per-process limit on file size to make a write fail part-way";
#else
  fixtures::TTempFolder folder;
  const std::string path = folder.File("keep.tga");
  WriteTarga(path, TestImage());
  {
    // 512 x 512 needs 18 + 4 * 262144 = 1048594 bytes, so the write fails after some of the data
    // fits. The block restores the limit before the checks and later tests run.
    TFileSizeLimit limit(4096);
    EXPECT_THROW(WriteTarga(path, Grid(512, 512)), EInOutError);
  }
  EXPECT_EQ(fixtures::LoadFile(path), InMemory(TestImage()));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
#endif
}

}  // namespace
}  // namespace quorbel
