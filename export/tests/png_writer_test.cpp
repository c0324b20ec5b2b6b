// The PNG writer, proved by libpng's own reader: RGBA with alpha, RGB when every alpha is
// 255, every raster format decoded and written, and the errors of empty images, sinks
// and files.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "dictionary/errors.h"
#include "export/png_writer.h"
#include "png_reader.h"
#include "raster/raster_decoder.h"
#include "tests/support/dictionary_writer.h"
#include "tests/support/grid_rgba.h"
#include "tests/support/raster_writer.h"

namespace quorbel {
namespace {

using fixtures::TBytes;

// Every channel of every pixel distinct, so that a swap, a flip or a lost row shows.
TPixelGrid Picture(std::uint32_t width, std::uint32_t height, bool opaque) {
  TPixelGrid grid;
  grid.Resize(width, height);
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) {
      const TPixel alpha = opaque ? 255 : (x * 7 + y * 13) & 0xFF;
      grid.At(x, y) = alpha << 24 | ((x * 3 + y) & 0xFF) << 16 | ((y * 5 + 1) & 0xFF) << 8 | ((x ^ y) & 0xFF);
    }
  return grid;
}

void ExpectReadsBackAs(const TBytes& png, const TPixelGrid& grid, bool alphaChannel, const std::string& what) {
  const fixtures::TPngImage image = fixtures::DecodePng(png);
  EXPECT_EQ(image.Width, grid.Width()) << what;
  EXPECT_EQ(image.Height, grid.Height()) << what;
  EXPECT_EQ(image.HasAlphaChannel, alphaChannel) << what;
  EXPECT_TRUE(image.Rgba == fixtures::GridRgba(grid)) << what;
}

TEST(PngWriter, KeepsAlphaAndDropsTheChannelWhenAllOpaque) {
  struct TCase {
    std::uint32_t Width, Height;
    bool Opaque;
  };
  // 1 x 1, a small odd one, and one large enough for several compressed chunks.
  for (const TCase c : {TCase{1, 1, false}, TCase{3, 2, false}, TCase{3, 2, true}, TCase{517, 301, false},
                        TCase{517, 301, true}}) {
    const TPixelGrid grid = Picture(c.Width, c.Height, c.Opaque);
    TMemorySink sink;
    WritePngTo(sink, grid);
    ExpectReadsBackAs(sink.Bytes(), grid, !c.Opaque, std::to_string(c.Width) + " x " + std::to_string(c.Height));
    // IHDR colour type: 2 is RGB, 6 RGBA.
    EXPECT_EQ(sink.Bytes().at(25), c.Opaque ? 2 : 6);
  }
}

// A single pixel below 255 anywhere, even the last, keeps the alpha channel.
TEST(PngWriter, OneTransparentPixelKeepsTheChannel) {
  TPixelGrid grid = Picture(4, 3, true);
  grid.At(3, 2) &= 0xFEFFFFFFu;
  TMemorySink sink;
  WritePngTo(sink, grid);
  ExpectReadsBackAs(sink.Bytes(), grid, true, "last pixel 254");
}

// Every raster format, every level, decoded and written: the file holds the decoded pixels.
TEST(PngWriter, WritesEveryRasterFormatAsDecoded) {
  fixtures::TTempFolder folder;
  for (const fixtures::TTextureSpec& texture : fixtures::EveryRasterFormat()) {
    TMemoryStream stream(fixtures::TextureRecord(texture));
    const TRasterRecord record = ReadRasterRecord(stream, 0);
    TPixelGrid grid;
    for (std::size_t k = 0; k < record.Levels.size(); ++k) {
      DecodeRasterLevel(stream, record, k, grid);
      const std::string path = folder.File(texture.Name + ".png");
      WritePng(path, grid);
      const fixtures::TPngImage image = fixtures::DecodePng(fixtures::LoadFile(path));
      EXPECT_EQ(image.Width, grid.Width()) << texture.Name << " level " << k;
      EXPECT_TRUE(image.Rgba == fixtures::GridRgba(grid)) << texture.Name << " level " << k;
    }
  }
}

TEST(PngWriter, RefusesAnEmptyImage) {
  TMemorySink sink;
  TPixelGrid grid;
  grid.Resize(3, 0);
  EXPECT_THROW(WritePngTo(sink, grid), EImageRefused);
}

class TFailingSink final : public TByteSink {
public:
  void Write(const void*, std::size_t) override { throw EInOutError("Cannot write: disk full"); }
};

TEST(PngWriter, PassesOnTheSinksError) {
  TFailingSink sink;
  try {
    WritePngTo(sink, Picture(8, 8, false));
    FAIL() << "no error";
  } catch (const EInOutError& error) {
    EXPECT_STREQ(error.what(), "Cannot write: disk full");
  }
}

TEST(PngWriter, ReplacesAFileAndNamesOneItCannotCreate) {
  fixtures::TTempFolder folder;
  const std::string path = folder.File("old.png");
  fixtures::SaveFile(path, TBytes(100000, 0x77));
  WritePng(path, Picture(2, 2, true));
  ExpectReadsBackAs(fixtures::LoadFile(path), Picture(2, 2, true), false, "replaced");

  const std::string missing = folder.File("no such folder/new.png");
  try {
    WritePng(missing, Picture(2, 2, true));
    FAIL() << "no error";
  } catch (const EFileCreateError& error) {
    EXPECT_NE(std::string(error.what()).find(missing), std::string::npos) << error.what();
  }
  EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
}  // namespace quorbel
