// What cannot become a texture is refused with a message that names the image: damaged,
// cut and oversized files of every kind, images the game cannot take, names a texture
// cannot have. Damaged files never crash the readers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "encode/encode_errors.h"
#include "encode/image_reader.h"
#include "encode/image_textures.h"
#include "encode/texture_encoder.h"
#include "image_files.h"

namespace quorbel {
namespace {

using encodetest::Cut;
using encodetest::TFileBytes;
using encodetest::TestPicture;
using testing::HasSubstr;

// Bytes is a function, so each file is built when its test runs and not while the suites are
// registered.
struct TBadFileCase {
  const char* Label;
  const char* FileName;
  std::function<TFileBytes()> Bytes;
  const char* Reason;  // a part of the message that says what is wrong
};

void PrintTo(const TBadFileCase& c, std::ostream* os) { *os << c.Label; }

class BadFiles : public testing::TestWithParam<TBadFileCase> {};

// Runs for each case of the three suites below. The message must also contain the case's reason,
// so a refusal on other grounds fails.
TEST_P(BadFiles, AreRefusedNamingTheFile) {
  const TBadFileCase& c = GetParam();
  const std::string expected = std::string("Cannot read image \"") + c.FileName + "\": ";
  EXPECT_THAT([&] { DecodeImage(c.Bytes(), c.FileName); },
              testing::ThrowsMessage<EImageUnreadable>(testing::AllOf(testing::StartsWith(expected), HasSubstr(c.Reason))));
}

TFileBytes HalfOf(const TFileBytes& file) { return Cut(file, file.size() / 2); }

// A bitmap or Targa header that claims a size and holds no pixels.
TFileBytes BitmapHeader(std::int32_t width, std::int32_t height) {
  // Starts from a real file and overwrites two 32-bit sizes stored lowest byte first, the width at
  // byte 18 and the height at byte 22. The cast keeps the two's complement bits: a height of -4097
  // is 0xFFFFEFFF, written as FF EF FF FF.
  TFileBytes file = encodetest::BitmapFile(TestPicture(1, 1), {24, false});
  for (int i = 0; i < 4; ++i) {
    file[18 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(width) >> (8 * i));
    file[22 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(height) >> (8 * i));
  }
  // 14 bytes of file header and 40 of info header.
  return Cut(file, 54);
}

TFileBytes TargaHeader(std::uint16_t width, std::uint16_t height) {
  // The 18 bytes are the whole Targa header, whose sizes are 16-bit numbers, lowest byte first, at
  // bytes 12 and 14: a width of 4097, 0x1001, is written as 01 10.
  TFileBytes file = Cut(encodetest::TargaFile(TestPicture(1, 1)), 18);
  file[12] = static_cast<std::uint8_t>(width);
  file[13] = static_cast<std::uint8_t>(width >> 8);
  file[14] = static_cast<std::uint8_t>(height);
  file[15] = static_cast<std::uint8_t>(height >> 8);
  return file;
}

const TRgbaImage Picture = TestPicture(16, 12, 3);

// Labels become part of the test names, so within a suite they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Damaged, BadFiles,
    testing::Values(
        TBadFileCase{"png_cut", "cut.png", [] { return HalfOf(encodetest::PngFile(Picture)); }, "PNG data"},
        TBadFileCase{"png_header_cut", "cut.png", [] { return Cut(encodetest::PngFile(Picture), 20); }, "PNG data"},
        TBadFileCase{"jpeg_cut", "cut.jpg", [] { return HalfOf(encodetest::JpegFile(Picture)); }, "ends early"},
        TBadFileCase{"jpeg_header_cut", "cut.jpg", [] { return Cut(encodetest::JpegFile(Picture), 40); }, "JPEG data"},
        TBadFileCase{"bmp_cut", "cut.bmp", [] { return HalfOf(encodetest::BitmapFile(Picture)); }, "ends early"},
        TBadFileCase{"bmp_last_byte_cut", "cut.bmp",
                     [] {
                       const TFileBytes file = encodetest::BitmapFile(Picture, {32, false});
                       return Cut(file, file.size() - 1);
                     },
                     "ends early"},
        TBadFileCase{"bmp_header_cut", "cut.bmp", [] { return Cut(encodetest::BitmapFile(Picture), 30); },
                     "BMP header ends early"},
        TBadFileCase{"bmp_unknown_header", "odd.bmp",
                     [] {
                       TFileBytes file = encodetest::BitmapFile(Picture);
                       // Byte 14 is the lowest byte of the info header's own size, by which a
                       // reader tells the kinds of BMP header apart; 41 is the size of none of
                       // them.
                       file[14] = 41;
                       return file;
                     },
                     "41 bytes"},
        TBadFileCase{"tga_cut", "cut.tga", [] { return HalfOf(encodetest::TargaFile(Picture)); }, "ends early"},
        TBadFileCase{"tga_rle_cut", "cut.tga",
                     [] {
                       const TFileBytes file = encodetest::TargaFile(Picture, {32, true, true});
                       return Cut(file, file.size() - 1);
                     },
                     "ends early"},
        TBadFileCase{"tga_header_cut", "cut.tga", [] { return Cut(encodetest::TargaFile(Picture), 10); },
                     "TGA header ends early"},
        TBadFileCase{"unknown_kind", "notes.txt", [] { return TFileBytes{'h', 'e', 'l', 'l', 'o'}; },
                     "no PNG, JPEG or BMP file"},
        TBadFileCase{"empty", "empty.png", [] { return TFileBytes{}; }, "no PNG, JPEG or BMP file"}),
    [](const testing::TestParamInfo<TBadFileCase>& info) { return info.param.Label; });

// The limit is 4096 a side, so 4097 is the first size refused. The bitmap and Targa cases hold a
// header alone: the size must be judged before the pixels are looked for, or the message would
// speak of missing data. A negative BMP height means rows stored top down, so -4097 is reported as
// 4097, while a negative width keeps its sign.
INSTANTIATE_TEST_SUITE_P(
    Sizes, BadFiles,
    testing::Values(
        TBadFileCase{"png_too_wide", "wide.png", [] { return encodetest::PngFile(TRgbaImage(4097, 1)); },
                     "4097 x 1 pixels"},
        TBadFileCase{"jpeg_too_high", "high.jpg", [] { return encodetest::JpegFile(TRgbaImage(1, 4097)); },
                     "1 x 4097 pixels"},
        TBadFileCase{"bmp_too_large", "large.bmp", [] { return BitmapHeader(5000, 5000); }, "5000 x 5000 pixels"},
        TBadFileCase{"bmp_top_down_too_high", "high.bmp", [] { return BitmapHeader(4, -4097); }, "4 x 4097 pixels"},
        TBadFileCase{"bmp_zero_width", "thin.bmp", [] { return BitmapHeader(0, 4); }, "0 x 4 pixels"},
        TBadFileCase{"bmp_negative_width", "odd.bmp", [] { return BitmapHeader(-3, 4); }, "-3 x 4 pixels"},
        TBadFileCase{"tga_too_wide", "wide.tga", [] { return TargaHeader(4097, 2); }, "4097 x 2 pixels"},
        TBadFileCase{"tga_zero", "none.tga", [] { return TargaHeader(0, 0); }, "0 x 0 pixels"}),
    [](const testing::TestParamInfo<TBadFileCase>& info) { return info.param.Label; });

// Indices that run past the palette, as a 256 x 8 picture of one colour does when its
// indices count up to 255.
encodetest::TIndexedBitmap Indexed(std::uint16_t bits, std::size_t colours, std::uint32_t width, std::uint32_t height) {
  encodetest::TIndexedBitmap bitmap{.Width = width, .Height = height, .Bits = bits};
  for (std::size_t i = 0; i < colours; ++i)
    bitmap.Colours.push_back({static_cast<std::uint8_t>(10 + i), static_cast<std::uint8_t>(200 - i), 77});
  const std::uint32_t values = 1u << bits;
  // Counts up through the values the bits can hold, on across the rows, and then starts again.
  // With 4 bits and 5 x 3 pixels the 15 indices are 0 to 14, so a palette of 3 colours is overrun
  // from index 3 on.
  for (std::uint32_t i = 0; i < width * height; ++i) bitmap.Indices.push_back(static_cast<std::uint8_t>(i % values));
  return bitmap;
}

// Makes the file claim that its pixels start at offset. The bitmap is taken by value, so the
// caller's own stays as it was.
TFileBytes WithOffset(encodetest::TIndexedBitmap bitmap, std::uint32_t offset) {
  bitmap.Offset = offset;
  return encodetest::IndexedBitmapFile(bitmap);
}

// The colour named in a message is the first one beyond the palette that the reader meets. At 8
// bits the bottom row begins 0, 1, so that is 1; at 1 bit the bottom row of 9 x 2 begins with 9 %
// 2 = 1.
INSTANTIATE_TEST_SUITE_P(
    Palettes, BadFiles,
    testing::Values(
        TBadFileCase{"bmp8_one_colour", "short.bmp", [] { return encodetest::IndexedBitmapFile(Indexed(8, 1, 256, 8)); },
                     "its pixels use colour 1 of its palette, which holds 1 colour."},
        // Rows are stored bottom first: the bottom row, indices 10 to 14, is met first.
        TBadFileCase{"bmp4_three_colours", "short.bmp", [] { return encodetest::IndexedBitmapFile(Indexed(4, 3, 5, 3)); },
                     "its pixels use colour 10 of its palette, which holds 3 colours."},
        TBadFileCase{"bmp1_one_colour", "short.bmp", [] { return encodetest::IndexedBitmapFile(Indexed(1, 1, 9, 2)); },
                     "its pixels use colour 1 of its palette"},
        TBadFileCase{"bmp8_offset_inside_headers", "inside.bmp", [] { return WithOffset(Indexed(8, 4, 4, 2), 20); },
                     "its pixel data start at byte 20, inside its headers, which end at byte 54."},
        TBadFileCase{"bmp8_offset_at_file_header", "inside.bmp", [] { return WithOffset(Indexed(8, 4, 4, 2), 14); },
                     "inside its headers"},
        // A number stb_image takes for a negative one, read as plain rows that ran past the
        // file's end and past its palette.
        TBadFileCase{"bmp8_compression_beyond_the_kinds", "odd.bmp",
                     [] {
                       // 1078 is 14 + 40 + 256 * 4, just behind a full palette, so the offset
                       // itself is in order.
                       TFileBytes bytes = Cut(WithOffset(Indexed(8, 256, 7, 7), 1078), 57);
                       // The compression number fills bytes 30 to 33, lowest first, so this sets
                       // its top byte and gives 0xF7000000, or 4143972352. The file is also cut
                       // within its palette, and the expected message shows that the number is
                       // checked before that.
                       bytes[33] = 0xF7;
                       return bytes;
                     },
                     "its BMP compression number 4143972352 is none of the kinds BMP files use (0 to 6)"}),
    [](const testing::TestParamInfo<TBadFileCase>& info) { return info.param.Label; });

// The other side of the palette check: a palette shorter than its bits allow is sound
// while the pixels stay within it, and every pixel is then its entry's colour.
TEST(IndexedBitmaps, DecodeToTheirPaletteColours) {
  struct TCase {
    std::uint16_t Bits;
    std::size_t Colours;
    std::uint32_t Width;
  };
  // No width fills its last four-byte unit (11 pixels at 1 bit are 11 of 32 bits), so the unused
  // end of each stored row must be skipped. The last two palettes are shorter than their bits
  // allow.
  for (const TCase c : {TCase{1, 2, 11}, TCase{4, 16, 7}, TCase{8, 256, 5}, TCase{8, 3, 6}, TCase{4, 5, 3}}) {
    encodetest::TIndexedBitmap bitmap = Indexed(c.Bits, c.Colours, c.Width, 3);
    // The remainder keeps each index within the palette, and i / c.Width, the row number, shifts
    // the rows. With 3 colours and width 6 they begin 0 1 2, 1 2 0 and 2 0 1; without the shift
    // they would be alike, and rows read upside down would pass.
    for (std::size_t i = 0; i < bitmap.Indices.size(); ++i)
      bitmap.Indices[i] = static_cast<std::uint8_t>((i * 7 + i / c.Width) % c.Colours);
    const TRgbaImage image = DecodeImage(encodetest::IndexedBitmapFile(bitmap), "sound.bmp");
    // Stops the test on a wrong width, as the pixel reads below rely on it.
    ASSERT_EQ(image.Width, c.Width);
    for (std::uint32_t y = 0; y < 3; ++y)
      for (std::uint32_t x = 0; x < c.Width; ++x) {
        const auto& colour = bitmap.Colours[bitmap.Indices[y * c.Width + x]];
        const std::uint8_t* pixel = image.Pixel(x, y);
        EXPECT_EQ((std::array<std::uint8_t, 4>{pixel[0], pixel[1], pixel[2], pixel[3]}),
                  (std::array<std::uint8_t, 4>{colour[0], colour[1], colour[2], 255}))
            << c.Bits << " bits, pixel " << x << ", " << y;
      }
  }
}

// A dictionary made of many large pictures stops growing at a bound, refused with a
// message, instead of ending in an allocation failure.
TEST(TextureRoom, NoTextureIsMadeBesideTexturesBeyondTheBound) {
  constexpr std::uint64_t MiB = 1 << 20;
  TTextureDictionary dictionary;
  TTextureRecord record;
  record.Levels = {TBytes(2 * MiB, 1), TBytes(MiB / 2, 2)};
  record.Palette = TBytes(1024, 3);
  dictionary.Textures = {record, record};  // 5 MiB and 2 KiB
  EXPECT_NO_THROW(CheckRoomForTexture(dictionary, 6 * MiB));
  // Each record counts 2 MiB, 512 KiB and 1 KiB of palette, so the two go 2 KiB over this bound.
  // The message still says 5 MiB on both sides, as the sum is shown in whole MiB.
  EXPECT_THAT([&] { CheckRoomForTexture(dictionary, 5 * MiB); },
              testing::ThrowsMessage<EEncodeRefused>(
                  testing::StartsWith("The dictionary holds 5 MiB of textures, more than the 5 MiB that Quorbel makes")));
  // StructTail counts as well: it lifts the sum to 6 MiB and 2 KiB, over the bound that was wide
  // enough before.
  dictionary.Textures.back().StructTail = TBytes(MiB, 4);
  EXPECT_THROW(CheckRoomForTexture(dictionary, 6 * MiB), EEncodeRefused);
}

TEST(BadFiles, AFileBeyondTheReadersLimitIsRefusedBeforeItIsRead) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("quorbel_encode_" + std::to_string(std::random_device{}()) + ".png");
  // resize_file needs an existing file. The temporary stream closes at the end of this statement,
  // so the byte is written before the file is resized.
  std::ofstream(path, std::ios::binary).put('x');
  std::filesystem::resize_file(path, MaxImageFileBytes + 1);  // sparse where the file system allows
  // One x followed by zeros is no image either, so the 256 MiB in the message shows that the size
  // was the reason.
  EXPECT_THAT([&] { ReadImage(path.string()); },
              testing::ThrowsMessage<EImageUnreadable>(testing::AllOf(HasSubstr(path.string()), HasSubstr("256 MiB"))));
  std::filesystem::remove(path);
}

// Every file kind with bytes overwritten at random: each read either gives an image within
// the limits or is refused with the project's error, and never crashes or hangs.
TEST(BadFiles, DamagedBytesAreReadOrRefusedNeverFollowedBlindly) {
  const TRgbaImage picture = TestPicture(24, 16, 5);
  const std::vector<std::pair<const char*, TFileBytes>> files = {
      {"x.png", encodetest::PngFile(picture)},
      {"x.jpg", encodetest::JpegFile(picture)},
      {"x.bmp", encodetest::BitmapFile(picture, {32, true})},
      {"x.tga", encodetest::TargaFile(picture, {32, true, false})},
      {"y.tga", encodetest::TargaFile(picture, {24, false, true})},
  };
  // A fixed seed repeats the same damage on each run, and mt19937 gives the same numbers with
  // every standard library. The standard distributions need not, unlike the plain remainders
  // below.
  std::mt19937 random(20240601);
  for (const auto& [name, file] : files) {
    for (int round = 0; round < 300; ++round) {
      TFileBytes damaged = file;
      const int changes = 1 + static_cast<int>(random() % 4);
      for (int i = 0; i < changes; ++i) damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
      // The project's own error is the one accepted refusal. Anything else thrown, such as
      // std::bad_alloc after a damaged size, leaves the test body and fails it.
      try {
        const TRgbaImage image = DecodeImage(damaged, name);
        EXPECT_LE(image.Width, MaxImageSide);
        EXPECT_LE(image.Height, MaxImageSide);
        EXPECT_EQ(image.Rgba.size(), std::size_t{image.Width} * image.Height * 4);
      } catch (const EQuorbelError& error) {
        EXPECT_THAT(error.what(), HasSubstr(name));
      }
    }
  }
}

struct TRefusedImageCase {
  const char* Label;
  TRgbaImage Image;
  TEncodeOptions Options;
  const char* Reason;
};

void PrintTo(const TRefusedImageCase& c, std::ostream* os) { *os << c.Label; }

class RefusedImages : public testing::TestWithParam<TRefusedImageCase> {};

TEST_P(RefusedImages, AreRefusedNamingTheImage) {
  const TRefusedImageCase& c = GetParam();
  // The parameter is const, so the name is set on a copy. Cases that bring a name keep it, as
  // name_empty_file_name does with its bare folder.
  TRgbaImage image = c.Image;
  if (image.Name.empty()) image.Name = "art/wall.png";
  EXPECT_THAT([&] { EncodeTexture(TTextureDictionary{}, image, c.Options); },
              testing::ThrowsMessage<EEncodeRefused>(
                  testing::AllOf(HasSubstr("\"" + image.Name + "\""), HasSubstr(c.Reason))));
}

TEncodeOptions Format(TTextureFormat format) { return {.Format = format}; }
TEncodeOptions Named(std::string name) { return {.Format = TTextureFormat::Rgba8888, .Name = name}; }

// 4100 divides by 4, so too_wide meets the size limit and not the rule for DXT blocks. The 32-byte
// name is 26 letters and 6 digits, one over the limit. A lone E9 is a Latin-1 letter but not sound
// UTF-8, and C0 80 spells a zero in two bytes, which UTF-8 forbids. The name with a zero byte
// gives its length as 3, since a plain literal would end at the zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedImages,
    testing::Values(
        TRefusedImageCase{"no_pixels", TRgbaImage(0, 0), Format(TTextureFormat::Rgba8888), "0 x 0 pixels"},
        TRefusedImageCase{"no_rows", TRgbaImage(8, 0), Format(TTextureFormat::Rgb565), "8 x 0 pixels"},
        TRefusedImageCase{"too_wide", TRgbaImage(4100, 4), Format(TTextureFormat::Dxt1), "at most 4096 x 4096"},
        TRefusedImageCase{"dxt1_width_6", TRgbaImage(6, 8), Format(TTextureFormat::Dxt1), "multiples of 4"},
        TRefusedImageCase{"dxt5_height_6", TRgbaImage(8, 6), Format(TTextureFormat::Dxt5), "multiples of 4"},
        TRefusedImageCase{"auto_too_tall", TRgbaImage(2, 4100), Format(TTextureFormat::Auto), "at most 4096 x 4096"},
        TRefusedImageCase{"name_32_bytes", TRgbaImage(4, 4), Named("abcdefghijklmnopqrstuvwxyz012345"),
                          "at most 31"},
        TRefusedImageCase{"name_beyond_latin1", TRgbaImage(4, 4), Named("\xE5\x90\x8D\xE5\x89\x8D"), "beyond Latin-1"},
        TRefusedImageCase{"name_not_utf8", TRgbaImage(4, 4), Named("caf\xE9"), "beyond Latin-1"},
        TRefusedImageCase{"name_overlong_utf8", TRgbaImage(4, 4), Named("a\xC0\x80"), "beyond Latin-1"},
        TRefusedImageCase{"name_with_zero_byte", TRgbaImage(4, 4), Named(std::string("a\0b", 3)), "zero byte"},
        TRefusedImageCase{"name_empty_file_name", TRgbaImage(4, 4, "art/"), Format(TTextureFormat::Rgba8888),
                          "cannot be empty"}),
    [](const testing::TestParamInfo<TRefusedImageCase>& info) { return info.param.Label; });

TEST(RefusedImages, ANameTooLongFromTheFileNameIsRefusedTooNamingTheImage) {
  // Without an explicit name the texture takes the file's, less folder and extension, which is 32
  // bytes here and one over the limit.
  TRgbaImage image(4, 4, "art/the_file_name_of_thirty_two_byte.png");
  EXPECT_THAT([&] { EncodeTexture(TTextureDictionary{}, image, Format(TTextureFormat::Rgba8888)); },
              testing::ThrowsMessage<EEncodeRefused>(testing::AllOf(HasSubstr("the_file_name_of_thirty_two_byte"),
                                                                    HasSubstr("32 bytes long"))));
}

TEST(RefusedImages, APixelBufferThatDoesNotFitTheSizeIsRefused) {
  TRgbaImage image(4, 4, "short.png");
  // 4 x 4 pixels need 64 bytes, so 60 leaves the last pixel out.
  image.Rgba.resize(60);
  EXPECT_THAT([&] { EncodeTexture(TTextureDictionary{}, image, Format(TTextureFormat::Rgba8888)); },
              testing::ThrowsMessage<EEncodeRefused>(HasSubstr("\"short.png\"")));
}

}  // namespace
}  // namespace quorbel
