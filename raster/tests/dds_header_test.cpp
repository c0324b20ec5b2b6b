// The DDS header and the pixel formats it names for each raster format a record stores.
#include <gtest/gtest.h>

#include "raster/dds_header.h"
#include "tests/support/dds_file.h"

namespace quorbel {
namespace {

using namespace fixtures;

TRasterFormat Uncompressed(TPixelFormat format) {
  TRasterFormat raster;
  raster.PixelFormat = format;
  return raster;
}

TRasterFormat Compressed(std::uint8_t compression) {
  TRasterFormat raster;
  raster.Compression = compression;
  return raster;
}

// Each format against the DDS pixel format that other programs read the same bytes by:
// flags, FourCC, bit count, masks red, green, blue, alpha.
TEST(DdsHeader, EachStoredFormatHasTheDdsPixelFormatOfItsBytesAndReadsBack) {
  const struct {
    TRasterFormat Format;
    TDdsPixelFormat Dds;
  } cases[] = {
      {Compressed(1), {32, DdsFourCcFlag, DdsDxt('1'), 0, 0, 0, 0, 0}},
      {Compressed(2), {32, DdsFourCcFlag, DdsDxt('2'), 0, 0, 0, 0, 0}},
      {Compressed(3), {32, DdsFourCcFlag, DdsDxt('3'), 0, 0, 0, 0, 0}},
      {Compressed(4), {32, DdsFourCcFlag, DdsDxt('4'), 0, 0, 0, 0, 0}},
      {Compressed(5), {32, DdsFourCcFlag, DdsDxt('5'), 0, 0, 0, 0, 0}},
      {Uncompressed(TPixelFormat::Format8888),
       {32, DdsRgbFlag | DdsAlphaPixelsFlag, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000}},
      {Uncompressed(TPixelFormat::Format888), {32, DdsRgbFlag, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0}},
      {Uncompressed(TPixelFormat::Format565), {32, DdsRgbFlag, 0, 16, 0xF800, 0x7E0, 0x1F, 0}},
      {Uncompressed(TPixelFormat::Format555), {32, DdsRgbFlag, 0, 16, 0x7C00, 0x3E0, 0x1F, 0}},
      {Uncompressed(TPixelFormat::Format1555), {32, DdsRgbFlag | DdsAlphaPixelsFlag, 0, 16, 0x7C00, 0x3E0, 0x1F, 0x8000}},
      {Uncompressed(TPixelFormat::Format4444), {32, DdsRgbFlag | DdsAlphaPixelsFlag, 0, 16, 0xF00, 0xF0, 0xF, 0xF000}},
      {Uncompressed(TPixelFormat::Lum8), {32, DdsLuminanceFlag, 0, 8, 0xFF, 0, 0, 0}},
      {Uncompressed(TPixelFormat::A8), {32, DdsAlphaFlag, 0, 8, 0, 0, 0, 0xFF}},
      {Uncompressed(TPixelFormat::A8L8), {32, DdsLuminanceFlag | DdsAlphaPixelsFlag, 0, 16, 0xFF, 0, 0, 0xFF00}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(PixelFormatName(c.Format));
    EXPECT_EQ(DdsPixelFormatOf(c.Format, false), c.Dds);
    const std::optional<TRasterFormat> back = RasterFormatOfDds(c.Dds);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Compression, c.Format.Compression);
    EXPECT_EQ(back->PixelFormat, c.Format.PixelFormat);
    EXPECT_EQ(back->Palette, TPaletteKind::None);
  }
}

TEST(DdsHeader, DxtOneWithAlphaSaysSoAndOtherFormatsDoNotChange) {
  EXPECT_EQ(DdsPixelFormatOf(Compressed(1), true)->Flags, DdsFourCcFlag | DdsAlphaPixelsFlag);
  EXPECT_EQ(DdsPixelFormatOf(Compressed(5), true)->Flags, DdsFourCcFlag);
  EXPECT_EQ(DdsPixelFormatOf(Uncompressed(TPixelFormat::Format565), true)->AlphaMask, 0u);
  // A DXT1 file marked so by another tool is still DXT1.
  EXPECT_EQ(RasterFormatOfDds({32, DdsFourCcFlag | DdsAlphaPixelsFlag, DdsDxt('1')})->Compression, 1);
}

TEST(DdsHeader, PalettesAndUnknownLayoutsHaveNoCounterpart) {
  EXPECT_FALSE(DdsPixelFormatOf(ParseRasterFormat(0x2500, 0), false));  // PAL8 of 8888 colours
  EXPECT_FALSE(DdsPixelFormatOf(ParseRasterFormat(0x0700, 0), false));  // no such pixel format
  const TDdsPixelFormat refused[] = {
      {32, DdsFourCcFlag, 'A' | 'T' << 8 | 'I' << 16 | '2' << 24},
      {32, DdsFourCcFlag, 'D' | 'X' << 8 | '1' << 16 | '0' << 24},
      {32, DdsRgbFlag | DdsAlphaPixelsFlag, 0, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000},  // red and blue swapped
      {32, DdsRgbFlag, 0, 24, 0xFF0000, 0xFF00, 0xFF, 0},                                 // three bytes a pixel
      {32, DdsRgbFlag, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000},                        // a mask without its flag
  };
  for (const TDdsPixelFormat& format : refused) EXPECT_FALSE(RasterFormatOfDds(format)) << DdsPixelFormatText(format);
}

// Every byte of the header matters to the programs that read it.
TEST(DdsHeader, WritesTheHeaderOfMipmappedBlocksByteForByte) {
  const TDdsHeader header = MakeDdsHeader(*DdsPixelFormatOf(Compressed(5), false), 8, 4, 3, 32);
  const auto bytes = DdsHeaderBytesOf(header);
  TBytes expected = DdsFile({.Width = 8, .Height = 4, .FourCc = DdsDxt('5'), .Levels = {{}, {}, {}}});
  PutLe32(expected, 8, 0x1 | 0x2 | 0x4 | 0x1000 | 0x20000 | 0x80000);  // with the linear size
  PutLe32(expected, 20, 32);
  EXPECT_EQ(TBytes(bytes.begin(), bytes.end()), expected);
  EXPECT_EQ(ParseDdsHeader(bytes.data()), header);

  const TDdsHeader pixels = MakeDdsHeader(*DdsPixelFormatOf(Uncompressed(TPixelFormat::Format565), false), 5, 3, 1, 30);
  EXPECT_EQ(pixels.Flags, 0x1u | 0x2 | 0x4 | 0x1000 | 0x8);  // a pitch, no mipmap count
  EXPECT_EQ(pixels.PitchOrLinearSize, 10u);
  EXPECT_EQ(pixels.MipMapCount, 0u);
  EXPECT_EQ(pixels.Caps, 0x1000u);
}

}  // namespace
}  // namespace quorbel
