// A window on a file must deliver exactly what a stream over the window's bytes alone
// delivers: the scan and the decoder rely on its short reads and free positions.
#include <gtest/gtest.h>

#include "archive/window_stream.h"
#include "dictionary/file_stream.h"
#include "tests/support/dictionary_writer.h"

namespace quorbel {
namespace {

using fixtures::TBytes;

struct TRead {
  std::int64_t Position;  // -1: go on from where the last read ended
  std::size_t Count;
};

TEST(WindowStream, DeliversWhatAStreamOverItsBytesAloneDelivers) {
  TBytes bytes(300000);
  for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<std::uint8_t>(k * 7 + k / 251);
  fixtures::TTempFolder folder;
  const std::string path = folder.File("archive.img");
  fixtures::SaveFile(path, bytes);
  constexpr std::int64_t Offset = 6144, Length = 140000;
  const TRead reads[] = {
      {0, 28},         {-1, 112},          {65530, 112},  {-1, 4},
      {10, 4},         {70000, 70000},     {Length - 5, 112},  // a short read at the window's end
      {Length, 4},     {Length + 99, 4},                       // at and past the end: nothing
      {-8, 16},        {1 << 30, 8},       {0, 200000},   {3, 1},
  };
  TWindowStream window(std::make_unique<TFileStream>(path), Offset, Length);
  TMemoryStream alone(TBytes(bytes.begin() + Offset, bytes.begin() + Offset + Length));
  EXPECT_EQ(window.Size(), Length);
  for (const TRead& read : reads) {
    if (read.Position != -1) {
      window.SetPosition(read.Position);
      alone.SetPosition(read.Position);
    }
    TBytes fromWindow(read.Count, 0xCC), fromAlone(read.Count, 0xCC);
    EXPECT_EQ(window.Read(fromWindow.data(), read.Count), alone.Read(fromAlone.data(), read.Count)) << read.Position;
    EXPECT_EQ(fromWindow, fromAlone) << read.Position;  // undelivered bytes untouched
    EXPECT_EQ(window.Position(), alone.Position()) << read.Position;
  }
}

TEST(WindowStream, EndsWhereTheUnderlyingStreamEnds) {
  const TBytes bytes(1000, 7);
  struct TCase {
    std::int64_t Offset, Length, Size;
  } cases[] = {{100, 900, 900}, {100, 5000, 900}, {1000, 10, 0}, {4000, 10, 0}};
  for (const TCase& c : cases) {
    TWindowStream window(std::make_unique<TMemoryStream>(bytes), c.Offset, c.Length);
    EXPECT_EQ(window.Size(), c.Size) << c.Offset << " " << c.Length;
    std::uint8_t buffer[2000];
    EXPECT_EQ(window.Read(buffer, sizeof buffer), static_cast<std::size_t>(c.Size));
  }
}

}  // namespace
}  // namespace quorbel
