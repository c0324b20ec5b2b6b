/*
 * Checks the bitmap and JPEG writers in three ways: against bytes laid out by hand, by decoding
 * the result with an outside reader, and against the file another encoder makes of the same
 * pixels. The writers get a memory sink where only the bytes matter, and a path in a temporary
 * folder where an outside program has to open the file. Checks that need ImageMagick are skipped
 * without it. The last tests cover refused images, a sink that throws and a path that cannot be
 * created.
 */
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "dictionary/errors.h"
#include "export/bitmap_writer.h"
#include "export/jpeg_writer.h"
#include "image_readers.h"
#include "tests/support/dictionary_writer.h"

namespace quorbel {
namespace {

using fixtures::TBytes;

// 3 x 2, every channel of every pixel distinct: a flip, a missing pad or a red/blue swap shows.
TColorImage SmallImage() {
  TColorImage image;
  image.Resize(3, 2);
  image.At(0, 0) = MakeColor(0x10, 0x20, 0x30);
  image.At(1, 0) = MakeColor(0x40, 0x50, 0x60);
  image.At(2, 0) = MakeColor(0x70, 0x80, 0x90);
  image.At(0, 1) = MakeColor(0xA0, 0xB0, 0xC0);
  image.At(1, 1) = MakeColor(0xD0, 0xE0, 0xF0);
  image.At(2, 1) = MakeColor(0x01, 0x02, 0x03);
  return image;
}

TEST(BitmapWriter, WritesHeadersAndPaddedRowsBottomUp) {
  TMemorySink sink;
  WriteBitmapTo(sink, SmallImage());
  // A row is 3 x 3 = 9 bytes, padded to 12 because bitmap rows end on a multiple of four. Two rows
  // make the image size 24, and with 54 bytes of headers the file size is 78. Pixels are stored
  // blue, green, red.
  const TBytes expected = {
      'B', 'M', 78, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,          // file header
      40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0,        // size, width, height, planes, bits
      0, 0, 0, 0, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,         // BI_RGB, image size, resolution
      0, 0, 0, 0, 0, 0, 0, 0,                                  // colours used, important
      0xC0, 0xB0, 0xA0, 0xF0, 0xE0, 0xD0, 0x03, 0x02, 0x01, 0, 0, 0,  // bottom row first
      0x30, 0x20, 0x10, 0x60, 0x50, 0x40, 0x90, 0x80, 0x70, 0, 0, 0,
  };
  EXPECT_EQ(sink.Bytes(), expected);
}

TEST(BitmapWriter, EmptyImageIsHeadersAlone) {
  TMemorySink sink;
  WriteBitmapTo(sink, TColorImage{});
  ASSERT_EQ(sink.Bytes().size(), BitmapHeadersSize);
  // Byte 2 is the low byte of the file size and byte 18 that of the width, so the size must count
  // the headers even when there are no pixels.
  EXPECT_EQ(sink.Bytes()[2], 54);
  EXPECT_EQ(sink.Bytes()[18], 0);
}

TEST(BitmapWriter, FileReadsBackThroughImageMagick) {
  if (!fixtures::HasImageMagick) GTEST_SKIP() << fixtures::NoImageMagick;
  fixtures::TTempFolder folder;
  const std::string path = folder.File("small.bmp");
  const TColorImage image = SmallImage();
  WriteBitmap(path, image);
  const fixtures::TRgbImage read = fixtures::ReadWithImageMagick(path);
  ASSERT_EQ(read.Width, 3u);
  ASSERT_EQ(read.Height, 2u);
  for (std::uint32_t y = 0; y < 2; ++y)
    for (std::uint32_t x = 0; x < 3; ++x) {
      const TColor colour = image.At(x, y);
      EXPECT_EQ(read.At(x, y)[0], RedOf(colour)) << x << "," << y;
      EXPECT_EQ(read.At(x, y)[1], GreenOf(colour)) << x << "," << y;
      EXPECT_EQ(read.At(x, y)[2], BlueOf(colour)) << x << "," << y;
    }
}

// Four flat quarters of distinct colours on an odd-sized image; the points checked lie
// away from the edges, where quality 100 keeps the colours within a few steps.
TColorImage Quarters() {
  TColorImage image;
  image.Resize(37, 21);
  // The colours change at x = 16 and y = 10. Neither 37 nor 21 is a multiple of 8, so the encoder
  // also has to fill up partial blocks at the right and bottom edges.
  for (std::uint32_t y = 0; y < image.Height; ++y)
    for (std::uint32_t x = 0; x < image.Width; ++x)
      image.At(x, y) = y < 10 ? (x < 16 ? MakeColor(200, 30, 60) : MakeColor(20, 180, 90))
                              : (x < 16 ? MakeColor(40, 60, 220) : MakeColor(250, 240, 10));
  return image;
}

void ExpectNear(const fixtures::TRgbImage& read, const TColorImage& image, std::uint32_t x, std::uint32_t y) {
  // The bound is inclusive: a red of 200 passes from 194 to 206. It leaves room for rounding in
  // the colour conversion and the transform, yet is far too small for a swapped channel or quarter
  // to pass.
  constexpr int Tolerance = 6;
  const TColor colour = image.At(x, y);
  EXPECT_NEAR(read.At(x, y)[0], RedOf(colour), Tolerance) << x << "," << y;
  EXPECT_NEAR(read.At(x, y)[1], GreenOf(colour), Tolerance) << x << "," << y;
  EXPECT_NEAR(read.At(x, y)[2], BlueOf(colour), Tolerance) << x << "," << y;
}

TEST(JpegWriter, DecodesToTheImageWithinTolerance) {
  TMemorySink sink;
  const TColorImage image = Quarters();
  WriteJpegTo(sink, image);
  const fixtures::TRgbImage read = fixtures::DecodeJpeg(sink.Bytes());
  ASSERT_EQ(read.Width, 37u);
  ASSERT_EQ(read.Height, 21u);
  for (const auto& [x, y] : {std::pair{4u, 3u}, std::pair{30u, 3u}, std::pair{4u, 17u}, std::pair{30u, 17u}})
    ExpectNear(read, image, x, y);
}

TEST(JpegWriter, FileIsBaselineColourJpeg) {
  fixtures::TTempFolder folder;
  const std::string path = folder.File("q.jpg");
  WriteJpeg(path, Quarters());
  // SOF0 (baseline) follows the headers; a progressive file would carry SOF2.
  const TBytes bytes = fixtures::LoadFile(path);
  bool baseline = false;
  // Writing the bound as k + 1 < size keeps the loop from running on an empty file, where size - 1
  // would wrap. Compressed JPEG data puts a zero after a literal FF byte, so the pair FF C0 does
  // not arise there.
  for (std::size_t k = 0; k + 1 < bytes.size(); ++k) baseline |= bytes[k] == 0xFF && bytes[k + 1] == 0xC0;
  EXPECT_TRUE(baseline);
  // The marker check has already run here, so a machine without ImageMagick still tests that much.
  if (!fixtures::HasImageMagick) GTEST_SKIP() << fixtures::NoImageMagick;
  const std::string command = "identify -format '%m %w %h %[colorspace] %[jpeg:sampling-factor] %Q' '" +
                              path + "' > '" + folder.File("id.txt") + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const TBytes id = fixtures::LoadFile(folder.File("id.txt"));
  // The sampling factors mean that brightness is kept at full size while both colour channels are
  // halved in each direction. The last number is the quality ImageMagick estimates from the file's
  // quantization tables.
  EXPECT_EQ(std::string(id.begin(), id.end()), "JPEG 37 21 sRGB 2x2,1x1,1x1 100");
}

// The same pixels through libjpeg-turbo's own cjpeg at quality 100 give the same bytes:
// the writer uses the library's defaults and feeds it the exact colours. The picture has
// detail in every channel and an odd size, so that colour conversion, subsampling at the
// edges and the entropy coder all take part.
TEST(JpegWriter, WritesTheBytesCjpegWritesForTheSamePixels) {
  TColorImage image;
  image.Resize(67, 45);
  // The casts keep the low eight bits, so the channels wrap: at x = 66, y = 44 red is 2486, stored
  // as 182, and green is 2904, stored as 88. Blue there is 255 - 220 + 2 = 37.
  for (std::uint32_t y = 0; y < image.Height; ++y)
    for (std::uint32_t x = 0; x < image.Width; ++x)
      image.At(x, y) = MakeColor(static_cast<std::uint8_t>(x * 37 + y), static_cast<std::uint8_t>(x * y),
                                 static_cast<std::uint8_t>(255 - y * 5 + (x & 7)));
  fixtures::TTempFolder folder;
  const std::string ppm = folder.File("in.ppm");
  TBytes bytes;
  // A binary PPM is this text header followed by raw red, green, blue bytes, here 67 x 45 x 3 =
  // 9045 of them, so cjpeg starts from exactly the pixels the writer gets.
  const std::string header = "P6\n67 45\n255\n";
  bytes.assign(header.begin(), header.end());
  for (const TColor colour : image.Pixels) bytes.insert(bytes.end(), {RedOf(colour), GreenOf(colour), BlueOf(colour)});
  fixtures::SaveFile(ppm, bytes);
#ifdef _WIN32
  GTEST_SKIP() << "needs libjpeg-turbo's cjpeg as the outside writer, and Windows has none";
#endif
  const std::string command = "cjpeg -quality 100 -outfile '" + folder.File("cjpeg.jpg") + "' '" + ppm + "'";
  // A cjpeg that cannot be run fails the test rather than skipping it, hence the hint about the
  // package.
  ASSERT_EQ(std::system(command.c_str()), 0) << "is libjpeg-turbo-progs installed?";
  TMemorySink sink;
  WriteJpegTo(sink, image);
  EXPECT_EQ(sink.Bytes(), fixtures::LoadFile(folder.File("cjpeg.jpg")));
}

TEST(JpegWriter, RefusedImageThrowsInsteadOfEndingTheProgram) {
  TMemorySink sink;
  EXPECT_THROW(WriteJpegTo(sink, TColorImage{}), EImageRefused);
  TColorImage tooWide;
  // One more than the 65500 that libjpeg allows for a side. The height of 1 keeps the image small
  // and leaves the width as the only reason to refuse it.
  tooWide.Resize(65501, 1);
  EXPECT_THROW(WriteJpegTo(sink, tooWide), EImageRefused);
}

// Throws on the first write, from inside the encoder's output step. The test below needs the
// exception to arrive with its own type, not turned into EImageRefused.
class TFailingSink final : public TByteSink {
public:
  void Write(const void*, std::size_t) override { throw EInOutError("disk full"); }
};

TEST(JpegWriter, SinkErrorPassesThroughTheLibrary) {
  TFailingSink sink;
  EXPECT_THROW(WriteJpegTo(sink, Quarters()), EInOutError);
}

TEST(Writers, FileThatCannotBeCreatedIsNamedInTheError) {
  fixtures::TTempFolder folder;
  // The temporary folder exists but the folders below it do not, so creating the file must fail.
  const std::string missing = folder.File("no/such/folder/x.bmp");
  try {
    WriteBitmap(missing, SmallImage());
    FAIL() << "no error";
  } catch (const EFileCreateError& error) {
    EXPECT_NE(std::string(error.what()).find(missing), std::string::npos) << error.what();
  }
  EXPECT_THROW(WriteJpeg(missing, Quarters()), EFileCreateError);
}

}  // namespace
}  // namespace quorbel
