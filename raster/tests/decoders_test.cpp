// Golden pixels, worked out by hand, for every raster kind: component widening by the
// exact quotient (not bit replication), alpha per format, palettes, PAL4 packing, both
// DXT1 modes with both alpha flags, DXT3 and DXT5 alpha, and pixel placement for sizes
// that are not whole blocks.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "dictionary/catalogue.h"
#include "raster/block_decoders.h"
#include "raster/raster_decoder.h"
#include "tests/support/dictionary_writer.h"
#include "tests/support/raster_writer.h"

namespace quorbel {
namespace {

using namespace fixtures;

// Blue, green, red, alpha as the grid holds them.
constexpr TPixel Bgra(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha) {
  return TPixel{alpha} << 24 | TPixel{red} << 16 | TPixel{green} << 8 | blue;
}

TPixelGrid DecodeLevel0(const TRasterSpec& raster) {
  TMemoryStream stream(TextureRecord(RasterTexture(raster)));
  const TRasterRecord record = ReadRasterRecord(stream, 0);
  TPixelGrid grid;
  DecodeRasterLevel(stream, record, 0, grid);
  return grid;
}

std::vector<TPixel> RowMajor(const TPixelGrid& grid) {
  std::vector<TPixel> pixels;
  for (std::uint32_t y = 0; y < grid.Height(); ++y)
    for (std::uint32_t x = 0; x < grid.Width(); ++x) pixels.push_back(grid.At(x, y));
  return pixels;
}

TBytes Words(std::initializer_list<std::uint16_t> words) {
  TBytes bytes;
  for (std::uint16_t w : words) bytes.insert(bytes.end(), {static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 8)});
  return bytes;
}

TBytes Concat(std::initializer_list<TBytes> parts) {
  TBytes bytes;
  for (const TBytes& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
  return bytes;
}

// Palette with entry i = (R 10i, G i, B 255 - i, A 16i) for i < 16. PAL4's 32 stored entries
// go on with (R 7, G 200 + i, B 9, A 100 + i), which no index reaches; PAL8's 256 have a last
// entry.
TBytes TestPalette(std::size_t entries) {
  std::vector<TRgba> colours;
  for (std::uint8_t i = 0; i < 16; ++i)
    colours.push_back({static_cast<std::uint8_t>(10 * i), i, static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(16 * i)});
  for (std::uint8_t i = 16; i < 32 && entries == Pal4StoredEntries; ++i)
    colours.push_back({7, static_cast<std::uint8_t>(200 + i), 9, static_cast<std::uint8_t>(100 + i)});
  if (entries == 256) {
    colours.resize(256);
    colours[255] = {250, 251, 252, 253};
  }
  return PackPalette(colours, entries);
}

// Rows of a DXT1 colour block (four-colour pixels with codes 0, 1, 2, 3 in each row).
constexpr std::uint8_t Codes0123 = 0xE4;

struct TGoldenCase {
  const char* Name;
  TRasterSpec Raster;
  std::vector<TPixel> Expected;  // row by row
};

void PrintTo(const TGoldenCase& c, std::ostream* out) { *out << c.Name; }

class Golden : public testing::TestWithParam<TGoldenCase> {};

TEST_P(Golden, DecodesToHandWorkedPixels) {
  const TPixelGrid grid = DecodeLevel0(GetParam().Raster);
  EXPECT_EQ(grid.Width(), GetParam().Raster.Width);
  EXPECT_EQ(grid.Height(), GetParam().Raster.Height);
  EXPECT_EQ(RowMajor(grid), GetParam().Expected);
}

// 5-bit 3, 7, 24, 28 and 6-bit 11, 48 are values where bit replication is off by one:
// 3 * 255 / 31 = 24.68 gives 25 (replication 24), 7 -> 58 (57), 24 -> 197 (198),
// 28 -> 230 (231); 11 * 255 / 63 = 44.52 gives 45 (44), 48 -> 194 (195).
INSTANTIATE_TEST_SUITE_P(
    Formats, Golden,
    testing::Values(
        TGoldenCase{"Pixels8888",
                    {.RasterFormat = Format8888, .Width = 2, .Height = 1,
                     .Levels = {{0x10, 0x20, 0x30, 0x40, 0x01, 0x02, 0x03, 0xFF}}},
                    {Bgra(0x30, 0x20, 0x10, 0x40), Bgra(0x03, 0x02, 0x01, 0xFF)}},
        // The fourth byte is unused: alpha 255 whatever it holds.
        TGoldenCase{"Pixels888",
                    {.RasterFormat = Format888, .Width = 1, .Height = 2,
                     .Levels = {{0x10, 0x20, 0x30, 0x00, 0x40, 0x50, 0x60, 0x7F}}},
                    {Bgra(0x30, 0x20, 0x10, 255), Bgra(0x60, 0x50, 0x40, 255)}},
        // A1 R3 G7 B24 and A0 R28 G0 B31.
        TGoldenCase{"Pixels1555",
                    {.RasterFormat = Format1555, .Width = 2, .Height = 1, .Levels = {Words({0x8CF8, 0x701F})}},
                    {Bgra(25, 58, 197, 255), Bgra(230, 0, 255, 0)}},
        // The top bit is unused: R3 G7 B24 with it set and clear.
        TGoldenCase{"Pixels555",
                    {.RasterFormat = Format555, .Width = 2, .Height = 1, .Levels = {Words({0x8CF8, 0x0CF8})}},
                    {Bgra(25, 58, 197, 255), Bgra(25, 58, 197, 255)}},
        // R3 G11 B28 and R24 G48 B7.
        TGoldenCase{"Pixels565",
                    {.RasterFormat = Format565, .Width = 1, .Height = 2, .Levels = {Words({0x197C, 0xC607})}},
                    {Bgra(25, 45, 230, 255), Bgra(197, 194, 58, 255)}},
        // A4 R10 G2 B15: each n becomes 17n.
        TGoldenCase{"Pixels4444",
                    {.RasterFormat = Format4444, .Width = 1, .Height = 1, .Levels = {Words({0x4A2F})}},
                    {Bgra(170, 34, 255, 68)}},
        TGoldenCase{"Lum8",
                    {.RasterFormat = FormatLum8, .Width = 3, .Height = 1, .Levels = {{0x00, 0x7F, 0xFF}}},
                    {Bgra(0, 0, 0, 255), Bgra(0x7F, 0x7F, 0x7F, 255), Bgra(255, 255, 255, 255)}},
        // Palette entries are R, G, B, A; index 255 reaches the last entry.
        TGoldenCase{"Pal8Of8888",
                    {.RasterFormat = FormatPal8 | Format8888, .Width = 2, .Height = 1, .Palette = TestPalette(256),
                     .Levels = {{255, 3}}},
                    {Bgra(250, 251, 252, 253), Bgra(30, 3, 252, 48)}},
        TGoldenCase{"Pal8Of888",
                    {.RasterFormat = FormatPal8 | Format888, .Width = 2, .Height = 1, .Palette = TestPalette(256),
                     .Levels = {{255, 3}}},
                    {Bgra(250, 251, 252, 255), Bgra(30, 3, 252, 255)}},
        // 3 x 2, two pixels per byte, low nibble first; each row starts on a new byte, and
        // the high nibbles 0xF past the odd width are not pixels.
        TGoldenCase{"Pal4Packed",
                    {.RasterFormat = FormatPal4 | Format8888, .Width = 3, .Height = 2, .Palette = TestPalette(Pal4StoredEntries),
                     .Levels = {{0x21, 0xF3, 0x54, 0xF6}}},
                    {Bgra(10, 1, 254, 16), Bgra(20, 2, 253, 32), Bgra(30, 3, 252, 48),
                     Bgra(40, 4, 251, 64), Bgra(50, 5, 250, 80), Bgra(60, 6, 249, 96)}},
        // One byte per pixel: only the low nibble indexes the 16 colours (0x13 is 3).
        TGoldenCase{"Pal4Bytes",
                    {.RasterFormat = FormatPal4 | Format888, .Width = 3, .Height = 1, .Palette = TestPalette(Pal4StoredEntries),
                     .Levels = {{1, 15, 0x13}}},
                    {Bgra(10, 1, 254, 255), Bgra(150, 15, 240, 255), Bgra(30, 3, 252, 255)}},
        // colour0 0xC607 (R24 G48 B7) > colour1 0x197C (R3 G11 B28): four colours. The thirds
        // are (2 * 24 + 3) * 255 / 93 = 139.8 -> 140, (2 * 48 + 11) * 255 / 189 = 144.4 -> 144
        // (replication first gives 145), (2 * 7 + 28) * 255 / 93 = 115.2 -> 115; then
        // 82.3 -> 82, 94.4 -> 94, 172.7 -> 173.
        TGoldenCase{"Dxt1FourColours",
                    {.RasterFormat = Format565, .Compression = Dxt1, .Width = 4, .Height = 1,
                     .Levels = {Concat({Words({0xC607, 0x197C}), {Codes0123, 0, 0, 0}})}},
                    {Bgra(197, 194, 58, 255), Bgra(25, 45, 230, 255), Bgra(140, 144, 115, 255), Bgra(82, 94, 173, 255)}},
        // colour0 0x0000 <= colour1 0xFFFF: three colours, the midpoint 31 * 255 / 62 =
        // 127.5 rounds up, and code 3 is transparent black with the alpha flag set...
        TGoldenCase{"Dxt1ThreeColoursWithAlphaFlag",
                    {.RasterFormat = Format1555, .Compression = Dxt1, .AlphaFlag = 1, .Width = 4, .Height = 1,
                     .Levels = {Concat({Words({0x0000, 0xFFFF}), {Codes0123, 0, 0, 0}})}},
                    {Bgra(0, 0, 0, 255), Bgra(255, 255, 255, 255), Bgra(128, 128, 128, 255), Bgra(0, 0, 0, 0)}},
        // ...and opaque black without it.
        TGoldenCase{"Dxt1ThreeColoursWithoutAlphaFlag",
                    {.RasterFormat = Format565, .Compression = Dxt1, .AlphaFlag = 0, .Width = 4, .Height = 1,
                     .Levels = {Concat({Words({0x0000, 0xFFFF}), {Codes0123, 0, 0, 0}})}},
                    {Bgra(0, 0, 0, 255), Bgra(255, 255, 255, 255), Bgra(128, 128, 128, 255), Bgra(0, 0, 0, 255)}},
        // Explicit alpha bytes 0xA5 0xF0: 5, 10, 0, 15 -> 85, 170, 0, 255. The colour block
        // keeps four colours although colour0 < colour1: thirds 85 and 170.
        TGoldenCase{"Dxt3",
                    {.RasterFormat = Format4444, .Compression = Dxt3, .AlphaFlag = 1, .Width = 4, .Height = 1,
                     .Levels = {Concat({{0xA5, 0xF0, 0, 0, 0, 0, 0, 0}, Words({0x0000, 0xFFFF}), {Codes0123, 0, 0, 0}})}},
                    {Bgra(0, 0, 0, 85), Bgra(255, 255, 255, 170), Bgra(85, 85, 85, 0), Bgra(170, 170, 170, 255)}},
        TGoldenCase{"Dxt2AsDxt3",
                    {.RasterFormat = Format4444, .Compression = Dxt2, .AlphaFlag = 1, .Width = 4, .Height = 1,
                     .Levels = {Concat({{0xA5, 0xF0, 0, 0, 0, 0, 0, 0}, Words({0x0000, 0xFFFF}), {Codes0123, 0, 0, 0}})}},
                    {Bgra(0, 0, 0, 85), Bgra(255, 255, 255, 170), Bgra(85, 85, 85, 0), Bgra(170, 170, 170, 255)}},
        // alpha0 255 > alpha1 0: eight values, codes 2 to 7 = 255 * 6/7 .. 255 * 1/7 =
        // 218.6, 182.1, 145.7, 109.3, 72.9, 36.4 -> 219, 182, 146, 109, 73, 36. Codes 0 to 7
        // in the first eight pixels (bytes 0x88 0xC6 0xFA), the colour white throughout.
        TGoldenCase{"Dxt5EightAlphas",
                    {.RasterFormat = Format4444, .Compression = Dxt5, .AlphaFlag = 1, .Width = 4, .Height = 2,
                     .Levels = {Concat({{255, 0, 0x88, 0xC6, 0xFA, 0, 0, 0}, Words({0xFFFF, 0x0000}), {0, 0, 0, 0}})}},
                    {Bgra(255, 255, 255, 255), Bgra(255, 255, 255, 0), Bgra(255, 255, 255, 219), Bgra(255, 255, 255, 182),
                     Bgra(255, 255, 255, 146), Bgra(255, 255, 255, 109), Bgra(255, 255, 255, 73), Bgra(255, 255, 255, 36)}},
        // alpha0 0 <= alpha1 255: six values 0, 255, 51, 102, 153, 204, then 0 and 255.
        TGoldenCase{"Dxt4AsDxt5SixAlphas",
                    {.RasterFormat = Format4444, .Compression = Dxt4, .AlphaFlag = 1, .Width = 4, .Height = 2,
                     .Levels = {Concat({{0, 255, 0x88, 0xC6, 0xFA, 0, 0, 0}, Words({0xFFFF, 0x0000}), {0, 0, 0, 0}})}},
                    {Bgra(255, 255, 255, 0), Bgra(255, 255, 255, 255), Bgra(255, 255, 255, 51), Bgra(255, 255, 255, 102),
                     Bgra(255, 255, 255, 153), Bgra(255, 255, 255, 204), Bgra(255, 255, 255, 0), Bgra(255, 255, 255, 255)}}),
    [](const auto& info) { return std::string(info.param.Name); });

// A 5 x 6 level takes 2 x 2 blocks; those at the right and bottom write only the column and
// the two rows they cover. Each block is one solid colour (code 0 throughout).
TEST(BlockPlacement, PartialBlocksWriteOnlyWhatTheyCover) {
  const std::uint16_t colours[4] = {0xF800, 0x07E0, 0x001F, 0xFFFF};  // red, green, blue, white
  TBytes blocks;
  for (std::uint16_t colour : colours) blocks = Concat({blocks, Words({colour, 0x0000}), {0, 0, 0, 0}});
  const TPixelGrid grid =
      DecodeLevel0({.RasterFormat = Format565, .Compression = Dxt1, .Width = 5, .Height = 6, .Levels = {blocks}});
  const TPixel expected[4] = {Bgra(255, 0, 0, 255), Bgra(0, 255, 0, 255), Bgra(0, 0, 255, 255), Bgra(255, 255, 255, 255)};
  ASSERT_EQ(grid.Width(), 5u);
  ASSERT_EQ(grid.Height(), 6u);
  for (std::uint32_t y = 0; y < 6; ++y)
    for (std::uint32_t x = 0; x < 5; ++x) EXPECT_EQ(grid.At(x, y), expected[(y / 4) * 2 + x / 4]) << x << ", " << y;
}

struct TSilentReceiver : TLoadReceiver {
  void Clearing() override {}
  void Title(const std::string&, std::uint32_t) override {}
  void Line(const std::string&) override {}
  void Failure(const std::string&) override {}
  void Finishing(std::uint32_t) override {}
};

// A dictionary like the game's generic ones: 64 x 64 PAL4 textures of three levels, one
// byte per pixel, each palette of 32 entries, whose last 16 no index reaches. Each level's
// size lies at palette + 128 (level 0's: 4096). Every texture decodes, every level from its
// own bytes; the same records with 16 entries are each refused, by name.
TEST(Pal4, GameLikeDictionaryOfThirtyTwoEntriesDecodesAndOfSixteenIsRefusedByName) {
  auto dictionary = [](std::size_t entries) {
    TDictionaryWriter writer;
    for (std::uint8_t t = 0; t < 4; ++t) {
      TRasterSpec raster{.Name = "radar0" + std::to_string(t), .RasterFormat = FormatPal4 | Format8888 | 0x8000,
                         .Width = 64, .Height = 64, .Palette = TestPalette(entries)};
      for (std::uint32_t side = 64; side >= 16; side /= 2) {
        TBytes level(std::size_t{side} * side);
        for (std::size_t i = 0; i < level.size(); ++i) level[i] = static_cast<std::uint8_t>((i / 3 + t + side) % 16);
        raster.Levels.push_back(level);
      }
      writer.Add(RasterTexture(raster));
    }
    return writer.Bytes();
  };
  const TBytes sound = dictionary(Pal4StoredEntries);
  TMemoryStream stream(sound);
  TCatalogue textures;
  TExportFlags flags;
  TSilentReceiver receiver;
  LoadDictionary(TMemorySource("generic.txd", sound), textures, flags, receiver);
  ASSERT_EQ(textures.size(), 4u);
  for (const TTXDImage& entry : textures) {
    SCOPED_TRACE(entry.Name);
    const std::uint8_t* size = &sound[entry.HeaderOffset + 112 + 128];
    EXPECT_EQ(size[0] | size[1] << 8 | size[2] << 16 | size[3] << 24, 4096);
    const TRasterRecord record = ReadRasterRecord(stream, entry.HeaderOffset);
    ASSERT_EQ(record.Levels.size(), 3u);
    for (std::size_t level = 0; level < 3; ++level) {
      TPixelGrid grid;
      DecodeRasterLevel(stream, record, level, grid);
      const std::uint32_t side = 64u >> level;
      ASSERT_EQ(grid.Width(), side);
      const std::uint8_t t = static_cast<std::uint8_t>(entry.Name.back() - '0');
      for (std::uint32_t i : {0u, 1u, 2u, 77u, side * side - 1}) {
        const auto index = static_cast<std::uint8_t>((i / 3 + t + side) % 16);
        EXPECT_EQ(grid.At(i % side, i / side), Bgra(10 * index, index, 255 - index, 16 * index)) << level << ", " << i;
      }
    }
  }
  const TBytes sixteen = dictionary(16);
  TMemoryStream shortStream(sixteen);
  LoadDictionary(TMemorySource("generic.txd", sixteen), textures, flags, receiver);
  ASSERT_EQ(textures.size(), 4u);
  for (const TTXDImage& entry : textures) {
    std::string message = "not refused";
    try {
      const TRasterRecord record = ReadRasterRecord(shortStream, entry.HeaderOffset);
      TPixelGrid grid;
      DecodeRasterLevel(shortStream, record, 0, grid);
    } catch (const ERasterError& e) {
      message = e.what();
    }
    EXPECT_EQ(message.rfind("Cannot decode texture \"" + entry.Name + "\": ", 0), 0u) << message;
  }
}

// The same indices in both PAL4 layouts give the same picture, odd width included.
TEST(Pal4, BothLayoutsGiveTheSamePixels) {
  const std::uint32_t width = 5, height = 3;
  std::vector<std::uint8_t> indices;
  for (std::uint32_t i = 0; i < width * height; ++i) indices.push_back(static_cast<std::uint8_t>((i * 7) % 16));
  auto decode = [&](bool packed) {
    return RowMajor(DecodeLevel0({.RasterFormat = FormatPal4 | Format8888, .Width = width, .Height = height,
                                  .Palette = TestPalette(Pal4StoredEntries), .Levels = {PackPal4(indices, width, height, packed)}}));
  };
  const std::vector<TPixel> packed = decode(true);
  EXPECT_EQ(packed, decode(false));
  EXPECT_EQ(packed[1], Bgra(70, 7, 248, 112));  // index 7
}

// The block decoders form the colours and alphas of many blocks at once. A level of 18 x 3
// blocks (a full batch and part of another in every row of blocks, a last column two
// pixels wide and a last row one pixel high) of scrambled bytes must give every pixel as
// its block's decoder gives it alone.
TEST(BlockBatches, EveryBlockOfAWideLevelDecodesAsItDoesAlone) {
  using TBlockDecoder = void (*)(const std::uint8_t*, TPixel*, std::size_t);
  struct TCase {
    const char* Kind;
    std::uint8_t Compression;
    std::uint32_t AlphaFlag;
    TBlockDecoder Alone;
  };
  const TCase cases[] = {{"DXT1 with alpha flag", Dxt1, 1, DecodeDxt1Block},
                         {"DXT1 opaque", Dxt1, 0, DecodeDxt1OpaqueBlock},
                         {"DXT3", Dxt3, 1, DecodeDxt3Block},
                         {"DXT5", Dxt5, 1, DecodeDxt5Block}};
  const std::uint32_t width = 70, height = 9, blocksAcross = 18, blocksDown = 3;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Kind);
    const std::size_t blockBytes = c.Compression == Dxt1 ? 8 : 16;
    TBytes level(blocksAcross * blocksDown * blockBytes);
    std::uint32_t state = 12345;
    for (std::uint8_t& byte : level) byte = static_cast<std::uint8_t>((state = state * 1103515245u + 12345u) >> 16);
    const TPixelGrid grid = DecodeLevel0({.RasterFormat = Format4444, .Compression = c.Compression,
                                          .AlphaFlag = c.AlphaFlag, .Width = width, .Height = height,
                                          .Levels = {level}});
    for (std::uint32_t by = 0; by < blocksDown; ++by)
      for (std::uint32_t bx = 0; bx < blocksAcross; ++bx) {
        TPixel cell[16];
        c.Alone(level.data() + (by * blocksAcross + bx) * blockBytes, cell, 4);
        for (std::uint32_t y = 4 * by; y < std::min(height, 4 * by + 4); ++y)
          for (std::uint32_t x = 4 * bx; x < std::min(width, 4 * bx + 4); ++x)
            ASSERT_EQ(grid.At(x, y), cell[4 * (y % 4) + x % 4]) << x << ", " << y;
      }
  }
}

}  // namespace
}  // namespace quorbel
