// The buffered file stream must deliver exactly what a plain stream over the same bytes
// delivers, wherever the reads fall relative to its buffer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "dictionary/errors.h"
#include "dictionary/file_stream.h"
#include "tests/support/dictionary_writer.h"

namespace quorbel {
namespace {

using fixtures::TBytes;

struct TRead {
  std::int64_t Position;  // -1: go on from where the last read ended
  std::size_t Count;
};

TEST(FileStream, DeliversWhatAMemoryStreamDelivers) {
  TBytes bytes(200000);
  for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<std::uint8_t>(k * 7 + k / 251);
  fixtures::TTempFolder folder;
  const std::string path = folder.File("data.bin");
  fixtures::SaveFile(path, bytes);
  const std::int64_t size = static_cast<std::int64_t>(bytes.size());
  const TRead reads[] = {
      {0, 28},           {-1, 112},       {65530, 112},     // across the buffer's end
      {-1, 4},           {10, 4},         {131000, 70000},  // backwards; a large read
      {size - 5, 112},   {size, 4},       {size + 99, 4},   // short reads at and past the end
      {1 << 30, 8},      {65536, 65536},  {-1, 65537},      {3, 1},
  };
  TFileStream file(path);
  TMemoryStream memory(bytes);
  EXPECT_EQ(file.Size(), size);
  for (const TRead& read : reads) {
    if (read.Position >= 0) {
      file.SetPosition(read.Position);
      memory.SetPosition(read.Position);
    }
    TBytes fromFile(read.Count, 0xCC), fromMemory(read.Count, 0xCC);
    const std::size_t delivered = file.Read(fromFile.data(), read.Count);
    EXPECT_EQ(delivered, memory.Read(fromMemory.data(), read.Count)) << read.Position;
    EXPECT_EQ(fromFile, fromMemory) << read.Position;  // undelivered bytes untouched
    EXPECT_EQ(file.Position(), memory.Position()) << read.Position;
  }
}

// Neither has a size to measure the records against: read as files they would list
// nothing and call that complete. A FIFO without a writer must not hold the open either.
TEST(FileStream, RefusesPipesAndDevices) {
#ifdef _WIN32
  GTEST_SKIP() << "needs a FIFO and /dev/zero, and Windows has neither";
#else
  fixtures::TTempFolder folder;
  const std::string fifo = folder.File("fifo.txd");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, std::string("/dev/zero")}) {
    try {
      TFileStream file(path);
      ADD_FAILURE() << "opened " << path;
    } catch (const EFileOpenError& error) {
      EXPECT_NE(std::string(error.what()).find("\"" + path + "\". It is not a regular file"), std::string::npos)
          << error.what();
    }
  }
#endif
}

TEST(FileStream, RefusesEndlessJumpsBetweenDistantPlaces) {
  fixtures::TTempFolder folder;
  const std::string path = folder.File("wide.bin");
  fixtures::SaveFile(path, TBytes(1 << 20, 1));
  TFileStream file(path);
  std::uint8_t byte = 0;
  auto jumpBackAndForth = [&] {
    for (int k = 0; k < 100000; ++k) {
      file.SetPosition(k % 2 == 0 ? 0 : 900000);
      file.Read(&byte, 1);
    }
  };
  EXPECT_THROW(jumpBackAndForth(), EDamagedFile);
}

TEST(FileStream, ReadingForwardThroughALargeFileIsNoJumping) {
  fixtures::TTempFolder folder;
  const std::string path = folder.File("long.bin");
  fixtures::SaveFile(path, TBytes(8 << 20, 2));
  TFileStream file(path);
  std::uint8_t bytes[4];
  // One small read every 64 KiB + 1 byte: a fresh buffer each time.
  for (std::int64_t position = 0; position < (8 << 20); position += 65537) {
    file.SetPosition(position);
    ASSERT_EQ(file.Read(bytes, 4), 4u);
  }
}

}  // namespace
}  // namespace quorbel
