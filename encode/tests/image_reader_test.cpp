// Reading PNG, JPEG, BMP and TGA files into RGBA: every layout gives the picture it holds,
// alpha kept, and the kind is known by the file's first bytes before its name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "dictionary/errors.h"
#include "encode/image_reader.h"
#include "image_files.h"

namespace quorbel {
namespace {

using encodetest::TFileBytes;
using encodetest::TestPicture;

struct TLosslessCase {
  const char* Label;
  const char* FileName;
  bool Alpha;  // the file keeps alpha; otherwise every alpha reads as 255
  std::function<TFileBytes(const TRgbaImage&)> Write;
};

void PrintTo(const TLosslessCase& c, std::ostream* os) { *os << c.Label; }

class LosslessFiles : public testing::TestWithParam<TLosslessCase> {};

TEST_P(LosslessFiles, GiveThePictureTheyHold) {
  const TLosslessCase& c = GetParam();
  TRgbaImage picture = TestPicture(7, 5, c.Alpha ? 7 : 0);  // odd width: bitmap rows are padded
  const TRgbaImage image = DecodeImage(c.Write(picture), c.FileName);
  EXPECT_EQ(image.Width, 7u);
  EXPECT_EQ(image.Height, 5u);
  EXPECT_EQ(image.Name, c.FileName);
  EXPECT_EQ(image.Rgba, picture.Rgba);
}

INSTANTIATE_TEST_SUITE_P(
    EveryLayout, LosslessFiles,
    testing::Values(
        TLosslessCase{"png_rgba", "a.png", true, encodetest::PngFile},
        TLosslessCase{"png_rgb", "a.png", false, encodetest::PngFile},
        TLosslessCase{"bmp_24_bottom_up", "a.bmp", false,
                      [](const TRgbaImage& i) { return encodetest::BitmapFile(i, {24, false}); }},
        TLosslessCase{"bmp_32_top_down", "a.bmp", true,
                      [](const TRgbaImage& i) { return encodetest::BitmapFile(i, {32, true}); }},
        TLosslessCase{"tga_32_top_origin", "a.tga", true,
                      [](const TRgbaImage& i) { return encodetest::TargaFile(i, {32, false, true}); }},
        TLosslessCase{"tga_24_bottom_origin", "a.tga", false,
                      [](const TRgbaImage& i) { return encodetest::TargaFile(i, {24, false, false}); }},
        TLosslessCase{"tga_32_rle", "A.TGA", true,
                      [](const TRgbaImage& i) { return encodetest::TargaFile(i, {32, true, true}); }}),
    [](const testing::TestParamInfo<TLosslessCase>& info) { return info.param.Label; });

TEST(ImageReader, ReadsRunsAndRawPacketsOfATargaFile) {
  // A run of three, a raw stretch of two and a run of four that ends the row, so both
  // kinds of packet and their counts are read.
  TRgbaImage picture = TestPicture(9, 3, 5);
  for (std::uint32_t y = 0; y < 3; ++y)
    for (std::uint32_t x : {1u, 2u, 6u, 7u, 8u}) std::copy_n(picture.Pixel(x - 1, y), 4, picture.Pixel(x, y));
  const TFileBytes file = encodetest::TargaFile(picture, {32, true, true});
  ASSERT_LT(file.size(), 18 + picture.Rgba.size());  // the runs did pack
  EXPECT_EQ(DecodeImage(file, "runs.tga").Rgba, picture.Rgba);
}

TEST(ImageReader, ReadsAJpegFileWithinItsLoss) {
  // Four flat quarters of one 16 x 16 unit each (the writer halves the chroma both ways),
  // distinct so that a flip or a channel swap shows. Away from the edges, where libjpeg
  // blends the halved chroma, they survive quality 100 within a step or two.
  const std::uint8_t quarters[4][4] = {{200, 40, 90, 255}, {30, 160, 220, 255}, {250, 240, 10, 255}, {5, 70, 20, 255}};
  TRgbaImage picture(32, 32, "flat.jpg");
  for (std::uint32_t y = 0; y < 32; ++y)
    for (std::uint32_t x = 0; x < 32; ++x) std::copy_n(quarters[(y / 16) * 2 + x / 16], 4, picture.Pixel(x, y));
  const TRgbaImage image = DecodeImage(encodetest::JpegFile(picture), "flat.jpg");
  ASSERT_EQ(image.Width, 32u);
  ASSERT_EQ(image.Height, 32u);
  const auto nearEdge = [](std::uint32_t v) { return v >= 14 && v < 18; };
  for (std::uint32_t y = 0; y < 32; ++y)
    for (std::uint32_t x = 0; x < 32; ++x) {
      if (nearEdge(x) || nearEdge(y)) continue;
      for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(image.Pixel(x, y)[c], picture.Pixel(x, y)[c], 3) << x << ", " << y << " channel " << c;
    }
}

TEST(ImageReader, KnowsTheKindByTheFirstBytesBeforeTheName) {
  const TRgbaImage picture = TestPicture(4, 3, 9);
  EXPECT_EQ(DecodeImage(encodetest::PngFile(picture), "misnamed.tga").Rgba, picture.Rgba);
  EXPECT_EQ(DecodeImage(encodetest::BitmapFile(picture, {32, false}), "misnamed.png").Rgba, picture.Rgba);
}

TEST(ImageReader, ReadsAFileByItsPath) {
  const TRgbaImage picture = TestPicture(6, 4, 3);
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("quorbel_encode_" + std::to_string(std::random_device{}()) + ".png");
  {
    const TFileBytes bytes = encodetest::PngFile(picture);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  const TRgbaImage image = ReadImage(path.string());
  std::filesystem::remove(path);
  EXPECT_EQ(image.Rgba, picture.Rgba);
  EXPECT_EQ(image.Name, path.string());
}

TEST(ImageReader, RefusesAMissingFileNamingIt) {
  EXPECT_THAT([] { ReadImage("no/such/folder/wall.png"); },
              testing::ThrowsMessage<EFileOpenError>(testing::HasSubstr("wall.png")));
}

}  // namespace
}  // namespace quorbel
