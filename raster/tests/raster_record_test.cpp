// Reading the texture record as the game does: where palette and levels lie, the real
// level sizes, the refusals of damaged records with their messages, and the texts that
// name a format.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "dictionary/catalogue.h"
#include "dictionary/limits.h"
#include "raster/raster_decoder.h"
#include "tests/support/null_receiver.h"
#include "tests/support/raster_writer.h"

namespace quorbel {
namespace {

using namespace fixtures;
using testing::HasSubstr;

TBytes Filled(std::size_t size, std::uint8_t value = 0x5A) { return TBytes(size, value); }

// The message of the first refusal, of the record at offset or of one of its levels, or
// "not refused".
std::string RefusalOf(const TBytes& bytes, std::uint32_t offset = 0) {
  TMemoryStream stream(bytes);
  try {
    const TRasterRecord record = ReadRasterRecord(stream, offset);
    TPixelGrid grid;
    for (std::size_t k = 0; k < record.Levels.size(); ++k) DecodeRasterLevel(stream, record, k, grid);
  } catch (const ERasterError& error) {
    return error.what();
  }
  return "not refused";
}

// A PAL8 texture behind another texture, found through the catalogue as the program finds it.
TEST(ReadRasterRecord, FindsPaletteAndLevelsBehindTheHeader) {
  const TBytes bytes = TDictionaryWriter()
                           .Add(RasterTexture({.Name = "first", .RasterFormat = Format8888, .Width = 1, .Height = 1,
                                               .Levels = {Filled(4)}}))
                           .Add(RasterTexture({.Name = "intro1", .RasterFormat = FormatPal8 | Format8888, .Width = 8,
                                               .Height = 2, .Palette = Filled(1024),
                                               .Levels = {Filled(16), Filled(4), Filled(2), Filled(1)}}))
                           .Bytes();
  TMemoryStream stream(bytes);
  TCatalogue textures;
  TExportFlags flags;
  TNullReceiver receiver;
  ScanDictionary(stream, "test.txd", textures, flags, receiver);
  const TRasterRecord record = ReadRasterRecord(stream, textures[1].HeaderOffset);

  EXPECT_EQ(record.Name, "intro1");
  EXPECT_EQ(record.Kind, TRasterKind::Pal8);
  EXPECT_EQ(record.Format.Palette, TPaletteKind::Pal8);
  const std::uint32_t first = textures[1].HeaderOffset + 112 + 1024 + 4;
  const std::vector<TMipmapInfo> expected = {
      {first, 16, 8, 2}, {first + 20, 4, 4, 1}, {first + 28, 2, 2, 1}, {first + 34, 1, 1, 1}};
  EXPECT_EQ(record.Levels, expected);
}

// Level i is max(1, W >> i) by max(1, H >> i), also past the point where both are 1, and
// a DXT level below one block still holds a whole block.
TEST(ReadRasterRecord, LevelSizesAreTheGamesOwn) {
  TMemoryStream stream(TextureRecord(RasterTexture(
      {.RasterFormat = Format565, .Compression = Dxt1, .Width = 8, .Height = 2,
       .Levels = {Filled(16), Filled(8), Filled(8), Filled(8), Filled(8)}})));
  const TRasterRecord record = ReadRasterRecord(stream, 0);
  ASSERT_EQ(record.Levels.size(), 5u);
  const std::uint16_t widths[] = {8, 4, 2, 1, 1}, heights[] = {2, 1, 1, 1, 1};
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(record.Levels[k].Width, widths[k]) << k;
    EXPECT_EQ(record.Levels[k].Height, heights[k]) << k;
  }
}

// Every level of every format decodes to its real size.
TEST(DecodeRasterLevel, EveryFormatDecodesEveryLevelToItsSize) {
  for (const TTextureSpec& texture : EveryRasterFormat()) {
    TMemoryStream stream(TextureRecord(texture));
    const TRasterRecord record = ReadRasterRecord(stream, 0);
    ASSERT_EQ(record.Levels.size(), texture.Levels.size()) << texture.Name;
    TPixelGrid grid;
    for (std::size_t k = 0; k < record.Levels.size(); ++k) {
      DecodeRasterLevel(stream, record, k, grid);
      EXPECT_EQ(grid.Width(), LevelSide(texture.Width, static_cast<std::uint32_t>(k))) << texture.Name << " " << k;
      EXPECT_EQ(grid.Height(), LevelSide(texture.Height, static_cast<std::uint32_t>(k))) << texture.Name << " " << k;
    }
  }
}

struct TRefusalCase {
  const char* Name;
  TBytes Bytes;          // the record, read at offset 0
  const char* Message;   // what the refusal must say after the texture's name
};

void PrintTo(const TRefusalCase& c, std::ostream* out) { *out << c.Name; }

TTextureSpec Sound8888() {
  return RasterTexture({.Name = "wall", .RasterFormat = Format8888, .Width = 2, .Height = 2,
                        .Levels = {Filled(16), Filled(4)}});
}

TBytes With(TTextureSpec texture, void (*change)(TTextureSpec&)) {
  change(texture);
  return TextureRecord(texture);
}

TBytes Cut(TBytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

class Refusal : public testing::TestWithParam<TRefusalCase> {};

TEST_P(Refusal, NamesTheTextureAndTheFault) {
  EXPECT_EQ(RefusalOf(GetParam().Bytes), std::string("Cannot decode texture \"wall\": ") + GetParam().Message);
}

INSTANTIATE_TEST_SUITE_P(
    DamagedRecords, Refusal,
    testing::Values(
        TRefusalCase{"HeaderCutShort", Cut(TextureRecord(Sound8888()), 100),
                     "its header ends early: it needs 112 bytes from byte 0, and the file ends at byte 100."},
        TRefusalCase{"RecordShorterThanHeader", With(Sound8888(), [](TTextureSpec& t) { t.RecordLength = 99; }),
                     "its record length 99 is shorter than its header."},
        TRefusalCase{"UnknownPixelFormat", With(Sound8888(), [](TTextureSpec& t) { t.RasterFormat = 0x0700; }),
                     "its raster format 0x0700 names no pixel format that Quorbel knows."},
        TRefusalCase{"UnknownCompression", With(Sound8888(), [](TTextureSpec& t) { t.Compression = 6; }),
                     "its compression 6 is not one Quorbel knows (0 to 5)."},
        TRefusalCase{"TwoPalettes", With(Sound8888(), [](TTextureSpec& t) { t.RasterFormat = 0x6500; }),
                     "its raster format 0x6500 asks for an 8-bit and a 4-bit palette at once."},
        TRefusalCase{"PaletteOf565", With(Sound8888(), [](TTextureSpec& t) { t.RasterFormat = 0x2200; }),
                     "its raster format 0x2200 asks for a palette of 565 colours, where palettes hold 8888 or 888 colours."},
        TRefusalCase{"PaletteAndCompression",
                     With(Sound8888(), [](TTextureSpec& t) { t.RasterFormat = 0x2500, t.Compression = 1; }),
                     "its raster format 0x2500 asks for a palette, but the texture is DXT1 compressed."},
        TRefusalCase{"NoPixels", With(Sound8888(), [](TTextureSpec& t) { t.Height = 0; }),
                     "its size 2 x 0 has no pixels."},
        TRefusalCase{"PaletteCutShort",
                     Cut(TextureRecord(RasterTexture({.Name = "wall", .RasterFormat = FormatPal8 | Format8888,
                                                      .Width = 1, .Height = 1, .Palette = Filled(1024),
                                                      .Levels = {Filled(1)}})),
                         112 + 1000),
                     "its palette ends early: it needs 1024 bytes from byte 112, and the file ends at byte 1112."},
        TRefusalCase{"LevelTooSmall", With(Sound8888(), [](TTextureSpec& t) { t.Levels[1] = Filled(3); }),
                     "level 1 holds 3 bytes, where its 1 x 1 pixels need 4."},
        TRefusalCase{"Pal4LevelTooSmall",
                     TextureRecord(RasterTexture({.Name = "wall", .RasterFormat = FormatPal4 | Format8888, .Width = 3,
                                                  .Height = 2, .Palette = Filled(128), .Levels = {Filled(3)}})),
                     "level 0 holds 3 bytes, where its 3 x 2 pixels need 6 or 4."},
        // A PAL4 palette of 16 entries, as no file of the game's holds one: the 32 entries
        // read take in the level's size and pixels, and the next size lies in the pixels.
        TRefusalCase{"Pal4OfSixteenEntries",
                     TextureRecord(RasterTexture({.Name = "wall", .RasterFormat = FormatPal4 | Format8888, .Width = 8,
                                                  .Height = 8, .Palette = Filled(64),
                                                  .Levels = {Filled(64, 1), Filled(16, 2), Filled(4, 3)}})),
                     "level 0 ends early: it needs 16843009 bytes from byte 244, and the file ends at byte 272."},
        TRefusalCase{"LevelCutShort", Cut(TextureRecord(Sound8888()), 112 + 4 + 16 + 4 + 2),
                     "level 1 ends early: it needs 4 bytes from byte 136, and the file ends at byte 138."},
        TRefusalCase{"LevelSizeCutShort", Cut(TextureRecord(Sound8888()), 112 + 4 + 16 + 2),
                     "the size of level 1 ends early: it needs 4 bytes from byte 132, and the file ends at byte 134."},
        TRefusalCase{"LevelPastRecord", With(Sound8888(), [](TTextureSpec& t) { t.RecordLength = 100 + 20 + 6; }),
                     "level 1 runs past the end of the record at byte 138."}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Refusal, NamesTextureInUtf8OrByItsPlace) {
  TTextureSpec texture = Sound8888();
  texture.Name = "caf\xE9";
  texture.RasterFormat = 0x0700;
  EXPECT_THAT(RefusalOf(TextureRecord(texture)), testing::StartsWith("Cannot decode texture \"caf\xC3\xA9\": "));
  texture.Name = "";
  TBytes bytes = Filled(40, 0);
  const TBytes record = TextureRecord(texture);
  bytes.insert(bytes.end(), record.begin(), record.end());
  EXPECT_THAT(RefusalOf(bytes, 40), testing::StartsWith("Cannot decode the texture at byte 40: its raster format"));
}

// Damage in one level refuses that level alone, by the texture's name and the level's
// number: the levels before it decode, and so do those behind it wherever they can still
// be found.
TEST(DamagedLevel, RefusesThatLevelAlone) {
  // 4 x 4, 2 x 2 and 1 x 1 pixels of 8888: 64, 16 and 4 bytes; level 1 starts at byte 184.
  const TTextureSpec sound = RasterTexture(
      {.Name = "wall", .RasterFormat = Format8888, .Width = 4, .Height = 4, .Levels = {Filled(64), Filled(16), Filled(4)}});
  struct TCase {
    const char* Name;
    TBytes Bytes;
    std::vector<std::string> Refusals;  // per level, "" for one that decodes
  };
  const TCase cases[] = {
      {"level 1 too small", With(sound, [](TTextureSpec& t) { t.Levels[1] = Filled(15); }),
       {"", "level 1 holds 15 bytes, where its 2 x 2 pixels need 16.", ""}},
      {"size of level 1 cut", Cut(TextureRecord(sound), 182),
       {"", "the size of level 1 ends early: it needs 4 bytes from byte 180, and the file ends at byte 182.",
        "level 2 lies behind level 1, whose size cannot be read."}},
      {"level 1 cut", Cut(TextureRecord(sound), 190),
       {"", "level 1 ends early: it needs 16 bytes from byte 184, and the file ends at byte 190.",
        "the size of level 2 ends early: it needs 4 bytes from byte 200, and the file ends at byte 190."}},
  };
  for (const TCase& c : cases) {
    TMemoryStream stream(c.Bytes);
    const TRasterRecord record = ReadRasterRecord(stream, 0);
    ASSERT_EQ(record.Levels.size(), 3u) << c.Name;
    for (std::size_t k = 0; k < 3; ++k) {
      TPixelGrid grid;
      try {
        DecodeRasterLevel(stream, record, k, grid);
        EXPECT_EQ(c.Refusals[k], "") << c.Name << ", level " << k;
        EXPECT_EQ(grid.Width(), 4u >> k) << c.Name << ", level " << k;
      } catch (const ERasterError& error) {
        EXPECT_EQ(error.what(), "Cannot decode texture \"wall\": " + c.Refusals[k]) << c.Name << ", level " << k;
        EXPECT_EQ(LevelError(record, k), error.what()) << c.Name << ", level " << k;
      }
    }
  }
}

TPixelGrid DecodedLevel(const TBytes& record, std::size_t level) {
  TMemoryStream stream(record);
  TPixelGrid grid;
  DecodeRasterLevel(stream, ReadRasterRecord(stream, 0), level, grid);
  return grid;
}

std::vector<TPixel> SizeAndPixels(const TPixelGrid& grid) {
  std::vector<TPixel> cells{grid.Width(), grid.Height()};
  for (std::uint32_t y = 0; y < grid.Height(); ++y) cells.insert(cells.end(), grid.Row(y), grid.Row(y) + grid.Width());
  return cells;
}

// A level that holds more bytes than its pixels need decodes from the bytes it needs, as
// without the rest, and the next level is found behind all it holds.
TEST(ExcessBytes, LevelDecodesFromTheBytesItNeeds) {
  for (const TTextureSpec& texture : EveryRasterFormat()) {
    TTextureSpec padded = texture;
    for (TBytes& level : padded.Levels) level.push_back(0xEE);
    for (std::size_t k = 0; k < texture.Levels.size(); ++k)
      EXPECT_EQ(SizeAndPixels(DecodedLevel(TextureRecord(padded), k)),
                SizeAndPixels(DecodedLevel(TextureRecord(texture), k)))
          << texture.Name << ", level " << k;
  }
  // GTA III stores 8 bytes for the 2 x 2 level of a PAL8 texture.
  std::vector<TRgba> colours;
  for (std::uint8_t i = 0; i < 6; ++i) colours.push_back({static_cast<std::uint8_t>(40 * i), 1, 2, 255});
  const TBytes gta3 = TextureRecord(RasterTexture({.RasterFormat = FormatPal8 | Format8888, .Width = 2, .Height = 2,
                                                   .Palette = PackPalette(colours, 256),
                                                   .Levels = {{1, 2, 3, 4, 0, 0, 0, 0}, {5, 0, 0, 0}}}));
  const TPixelGrid level0 = DecodedLevel(gta3, 0), level1 = DecodedLevel(gta3, 1);
  EXPECT_EQ(level0.At(0, 0) >> 16 & 0xFF, 40u);
  EXPECT_EQ(level0.At(1, 1) >> 16 & 0xFF, 160u);
  EXPECT_EQ(level1.At(0, 0) >> 16 & 0xFF, 200u);
}

// A PAL4 level is read one byte per pixel whenever it holds that many bytes, two pixels
// per byte when it holds fewer.
TEST(ExcessBytes, Pal4LevelIsOneBytePerPixelWhenItHoldsThatMany) {
  std::vector<TRgba> colours;
  for (std::uint8_t i = 0; i < 16; ++i) colours.push_back({static_cast<std::uint8_t>(16 * i), 0, 0, 255});
  const struct {
    TBytes Level;  // 3 x 2 pixels
    std::uint32_t Reds[6];
  } cases[] = {
      {{0x21, 0x03, 0x54, 0x06}, {16, 32, 48, 64, 80, 96}},                       // two per byte
      {{0x21, 0x03, 0x54, 0x06, 0xFF}, {16, 32, 48, 64, 80, 96}},                 // two per byte and one more
      {{0x21, 0x03, 0x54, 0x06, 0xFF, 0x07}, {16, 48, 64, 96, 240, 112}},         // one per pixel (low nibble)
      {{0x21, 0x03, 0x54, 0x06, 0xFF, 0x07, 0x08}, {16, 48, 64, 96, 240, 112}},  // one per pixel and one more
  };
  for (const auto& c : cases) {
    const TPixelGrid grid = DecodedLevel(
        TextureRecord(RasterTexture({.RasterFormat = FormatPal4 | Format8888, .Width = 3, .Height = 2,
                                     .Palette = PackPalette(colours, Pal4StoredEntries), .Levels = {c.Level}})),
        0);
    for (std::uint32_t i = 0; i < 6; ++i) EXPECT_EQ(grid.At(i % 3, i / 3) >> 16 & 0xFF, c.Reds[i]) << c.Level.size() << " bytes, pixel " << i;
  }
}

// What goes wrong only when a level is decoded leaves the grid empty: nothing stale.
TEST(DecodeRasterLevel, RefusalLeavesTheGridEmpty) {
  const TBytes bytes = TextureRecord(Sound8888());
  TMemoryStream stream(bytes);
  const TRasterRecord record = ReadRasterRecord(stream, 0);
  TPixelGrid grid;
  grid.Resize(3, 3);

  EXPECT_THROW(DecodeRasterLevel(stream, record, 2, grid), ERasterError);  // no level 2
  EXPECT_EQ(grid.Width(), 0u);

  grid.Resize(3, 3);
  TMemoryStream shortened(Cut(bytes, bytes.size() - 1));  // the file lost its last byte since
  try {
    DecodeRasterLevel(shortened, record, 1, grid);
    FAIL() << "not refused";
  } catch (const ERasterError& error) {
    EXPECT_THAT(error.what(), HasSubstr("\"wall\": level 1 ends early: the file no longer holds its 4 bytes from byte 136."));
  }
  EXPECT_EQ(grid.Width(), 0u);

  // A level beyond the grid limit is refused before anything is read or allocated.
  TRasterRecord huge = record;
  huge.Kind = TRasterKind::Dxt1;
  huge.Levels = {{0, 8192u * 8192u / 2, 8192, 8192}};
  grid.Resize(3, 3);
  try {
    DecodeRasterLevel(stream, huge, 0, grid);
    FAIL() << "not refused";
  } catch (const ERasterError& error) {
    EXPECT_THAT(error.what(), HasSubstr("level 0 of 8192 x 8192 pixels is outside the 1 to " +
                                        std::to_string(MaxGridPixels) + " pixels that Quorbel decodes."));
  }
  EXPECT_EQ(grid.Width(), 0u);
}

struct TLabelCase {
  std::uint32_t Word;
  std::uint8_t Compression;
  std::uint8_t Depth;
  bool AlphaFlag;
  const char* Label;
  const char* PixelFormat;
  const char* Palette;
  bool HasAlpha;
};

TEST(Texts, LabelNamesAndAlphaOfEveryKind) {
  const TLabelCase cases[] = {
      {0x2500, 0, 8, false, "8bit; Palette 8888", "8888", "PAL8", true},
      {0x2600, 0, 8, false, "8bit; Palette 888", "888", "PAL8", false},
      {0x4500, 0, 4, false, "4bit; Palette 8888 (16 colours)", "8888", "PAL4", true},
      {0x0500, 0, 32, true, "32bit; 8888", "8888", "None", true},
      {0x8600, 0, 32, false, "32bit; 888", "888", "None", false},
      {0x0100, 0, 16, false, "16bit; 1555", "1555", "None", true},
      {0x0200, 0, 16, false, "16bit; 565", "565", "None", false},
      {0x0A00, 0, 16, false, "16bit; 555", "555", "None", false},
      {0x0300, 0, 16, false, "16bit; 4444", "4444", "None", true},
      {0x0400, 0, 8, false, "8bit; LUM8", "LUM8", "None", false},
      {0x0200, 1, 16, false, "16bit; DXT1 Compressed", "DXT1", "None", false},
      {0x0100, 1, 16, true, "16bit; DXT1 Compressed", "DXT1", "None", true},
      {0x0300, 2, 16, true, "16bit; DXT2 Compressed", "DXT2", "None", true},
      {0x0300, 3, 16, false, "16bit; DXT3 Compressed", "DXT3", "None", true},
      {0x0300, 4, 16, true, "16bit; DXT4 Compressed", "DXT4", "None", true},
      {0x0000, 5, 16, true, "16bit; DXT5 Compressed", "DXT5", "None", true},
  };
  for (const TLabelCase& c : cases) {
    TRasterRecord record;
    record.Format = ParseRasterFormat(c.Word, c.Compression);
    ASSERT_TRUE(RasterKindOf(record.Format)) << c.Label;
    record.Kind = *RasterKindOf(record.Format);
    record.Depth = c.Depth;
    record.AlphaFlag = c.AlphaFlag;
    EXPECT_EQ(RasterFormatLabel(record), c.Label);
    EXPECT_EQ(PixelFormatName(record.Format), c.PixelFormat) << c.Label;
    EXPECT_EQ(PaletteKindText(record.Format.Palette), c.Palette) << c.Label;
    EXPECT_EQ(RasterHasAlpha(record), c.HasAlpha) << c.Label;
  }
  EXPECT_EQ(RasterFormatText(ParseRasterFormat(0x0700, 0)), "Unknown");
}

}  // namespace
}  // namespace quorbel
