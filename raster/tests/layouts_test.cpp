// Records of the other layouts: Direct3D 9 (San Andreas PC), whose Direct3D format picks
// the decoder, and Xbox, whose levels lie back to back after one size. Every expected
// pixel is worked out by hand from the stored bytes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "raster/raster_decoder.h"
#include "tests/support/raster_writer.h"

namespace quorbel {
namespace {

using namespace fixtures;
using testing::HasSubstr;

// One DXT1 block of a single 565 colour (colour1 0, every code 0).
TBytes SolidDxt1(std::uint16_t colour) { return {static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(colour >> 8), 0, 0, 0, 0, 0, 0}; }

// The first record of a dictionary of one texture.
TRasterRecord ReadFirst(TMemoryStream& stream) {
  constexpr std::uint32_t FirstRecord = 28;  // behind the dictionary and struct chunk headers
  return ReadRasterRecord(stream, FirstRecord);
}

struct TD3D9Case {
  const char* Label;  // also the case's name in failures
  std::uint32_t D3DFormat;
  std::uint32_t Word;
  std::uint8_t Flags;
  std::uint8_t Depth;
  std::uint16_t Width;
  TBytes Palette;
  TBytes Level;
  std::vector<TPixel> Expected;  // the first pixels of row 0
  const char* PixelFormat;
};

std::ostream& operator<<(std::ostream& out, const TD3D9Case& c) { return out << c.Label; }

// Palette entry 1 of a PAL8 palette: R 0x11, G 0x22, B 0x33, A 0x44.
TBytes PaletteWithEntry1() {
  TBytes palette(1024, 0);
  palette[4] = 0x11, palette[5] = 0x22, palette[6] = 0x33, palette[7] = 0x44;
  return palette;
}

// Four-colour DXT1 block: red 0xF800 and blue 0x001F; row 0 codes 0, 1, 2, 3 (0xE4).
const TBytes RedBlueBlock = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0, 0, 0};
// Three-colour DXT1 block (colour0 < colour1); row 0 pixel 3 has code 3 (0xC0).
const TBytes ThreeColourBlock = {0x1F, 0x00, 0x00, 0xF8, 0xC0, 0, 0, 0};

TBytes Dxt3Block() {  // pixel 0 alpha nibble 8 (136 = 0x88), colour red
  TBytes block(16, 0);
  block[0] = 0x08;
  block[9] = 0xF8;
  return block;
}

TBytes Dxt5Block() {  // alpha0 0x80, alpha1 0, every alpha code 0; colour red
  TBytes block(16, 0);
  block[0] = 0x80;
  block[9] = 0xF8;
  return block;
}

class Direct3D9Formats : public testing::TestWithParam<TD3D9Case> {};

TEST_P(Direct3D9Formats, DecodeAsTheirDirect3DFormatSays) {
  const TD3D9Case& c = GetParam();
  const bool blocks = c.Width == 4;
  const TBytes bytes = TDictionaryWriter()
                           .Add(D3D9Texture({.Name = "sa", .RasterFormat = c.Word, .D3DFormat = c.D3DFormat,
                                             .Flags = c.Flags, .Depth = c.Depth, .Width = c.Width,
                                             .Height = static_cast<std::uint16_t>(blocks ? 4 : 1),
                                             .Palette = c.Palette, .Levels = {c.Level}}))
                           .Bytes();
  TMemoryStream stream(bytes);
  const TRasterRecord record = ReadFirst(stream);
  EXPECT_EQ(record.Platform, TRasterPlatform::Direct3D9);
  EXPECT_EQ(RasterFormatLabel(record), c.Label);
  EXPECT_EQ(PixelFormatName(record.Format), c.PixelFormat);
  TPixelGrid grid;
  DecodeRasterLevel(stream, record, 0, grid);
  for (std::size_t x = 0; x < c.Expected.size(); ++x) EXPECT_EQ(grid.Row(0)[x], c.Expected[x]) << "pixel " << x;
}

INSTANTIATE_TEST_SUITE_P(
    RasterLayouts, Direct3D9Formats,
    testing::Values(
        TD3D9Case{"32bit; 8888 (Direct3D 9)", D3DA8R8G8B8, Format8888, 1, 32, 1, {}, {0x10, 0x20, 0x30, 0x40}, {0x40302010}, "8888"},
        TD3D9Case{"32bit; 888 (Direct3D 9)", D3DX8R8G8B8, Format888, 0, 32, 1, {}, {0x10, 0x20, 0x30, 0x00}, {0xFF302010}, "888"},
        TD3D9Case{"16bit; 565 (Direct3D 9)", D3DR5G6B5, Format565, 0, 16, 2, {}, {0x00, 0xF8, 0xE0, 0x07}, {0xFFFF0000, 0xFF00FF00}, "565"},
        TD3D9Case{"16bit; 555 (Direct3D 9)", D3DX1R5G5B5, Format555, 0, 16, 1, {}, {0x1F, 0x00}, {0xFF0000FF}, "555"},
        TD3D9Case{"16bit; 1555 (Direct3D 9)", D3DA1R5G5B5, Format1555, 1, 16, 2, {}, {0x00, 0xFC, 0x00, 0x7C}, {0xFFFF0000, 0x00FF0000}, "1555"},
        TD3D9Case{"16bit; 4444 (Direct3D 9)", D3DA4R4G4B4, Format4444, 1, 16, 1, {}, {0x21, 0x43}, {0x44332211}, "4444"},
        TD3D9Case{"8bit; A8 (Direct3D 9)", D3DA8, 0, 1, 8, 3, {}, {0x00, 0x7F, 0xFF}, {0x00000000, 0x7F000000, 0xFF000000}, "A8"},
        TD3D9Case{"8bit; LUM8 (Direct3D 9)", D3DL8, FormatLum8, 0, 8, 1, {}, {0x80}, {0xFF808080}, "LUM8"},
        TD3D9Case{"16bit; A8L8 (Direct3D 9)", D3DA8L8, 0, 1, 16, 2, {}, {0x40, 0x80, 0xC8, 0x10}, {0x80404040, 0x10C8C8C8}, "A8L8"},
        TD3D9Case{"8bit; Palette 8888 (Direct3D 9)", D3DP8, FormatPal8 | Format8888, 1, 8, 2, PaletteWithEntry1(), {1, 0}, {0x44112233, 0}, "8888"},
        TD3D9Case{"16bit; DXT1 Compressed (Direct3D 9)", D3DDxt('1'), Format565, 8, 16, 4, {}, RedBlueBlock,
                  {0xFFFF0000, 0xFF0000FF, 0xFFAA0055, 0xFF5500AA}, "DXT1"},
        // Flag bit 0 makes code 3 of the three-colour mode transparent, as the Direct3D 8 alpha flag does.
        TD3D9Case{"16bit; DXT1 Compressed (Direct3D 9)", D3DDxt('1'), Format1555, 9, 16, 4, {}, ThreeColourBlock,
                  {0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0x00000000}, "DXT1"},
        TD3D9Case{"16bit; DXT3 Compressed (Direct3D 9)", D3DDxt('3'), Format4444, 9, 16, 4, {}, Dxt3Block(), {0x88FF0000}, "DXT3"},
        TD3D9Case{"16bit; DXT5 Compressed (Direct3D 9)", D3DDxt('5'), Format4444, 9, 16, 4, {}, Dxt5Block(), {0x80FF0000}, "DXT5"}));

// The same three-colour block without flag bit 0: code 3 is opaque black.
TEST(Direct3D9Record, Dxt1WithoutTheAlphaFlagIsOpaque) {
  const TBytes bytes = TDictionaryWriter()
                           .Add(D3D9Texture({.D3DFormat = D3DDxt('1'), .Flags = D3D9Compressed, .Depth = 16,
                                             .Width = 4, .Height = 4, .Levels = {ThreeColourBlock}}))
                           .Bytes();
  TMemoryStream stream(bytes);
  const TRasterRecord record = ReadFirst(stream);
  EXPECT_FALSE(RasterHasAlpha(record));
  TPixelGrid grid;
  DecodeRasterLevel(stream, record, 0, grid);
  EXPECT_EQ(grid.Row(0)[3], 0xFF000000u);
}

// Six faces of one 1 x 1 level each: the first face is the one shown.
TEST(Direct3D9Record, CubeMapShowsItsFirstFace) {
  const TBytes bytes = TDictionaryWriter()
                           .Add(D3D9Texture({.Name = "sky", .RasterFormat = 0, .D3DFormat = D3DA8,
                                             .Flags = D3D9CubeMap | D3D9Alpha, .Depth = 8,
                                             .Levels = {{0x10}, {0x20}, {0x30}, {0x40}, {0x50}, {0x60}},
                                             .MipCount = 1}))
                           .Bytes();
  TMemoryStream stream(bytes);
  const TRasterRecord record = ReadFirst(stream);
  EXPECT_TRUE(record.CubeMap);
  ASSERT_EQ(record.Levels.size(), 1u);
  EXPECT_EQ(RasterFormatLabel(record), "8bit; A8 (Direct3D 9, cube map: first face)");
  TPixelGrid grid;
  DecodeRasterLevel(stream, record, 0, grid);
  EXPECT_EQ(grid.Row(0)[0], 0x10000000u);
}

// Three levels back to back: red 4 x 4, green 2 x 2, blue 1 x 1, one DXT1 block each.
TBytes XboxChain(std::uint8_t compression, std::optional<std::uint32_t> dataSize = std::nullopt) {
  const bool dxt1 = compression == XboxDxt1;
  auto level = [&](std::uint16_t colour) {
    if (dxt1) return SolidDxt1(colour);
    // DXT3: every alpha 15 (255). DXT5: alpha0 = alpha1 = 255, every code 7, which is 255
    // in the six-value mode.
    TBytes block(8, 0xFF);
    const TBytes colourBlock = SolidDxt1(colour);
    block.insert(block.end(), colourBlock.begin(), colourBlock.end());
    return block;
  };
  return TDictionaryWriter()
      .Add(XboxTexture({.Name = "xb", .Compression = compression, .Width = 4, .Height = 4,
                        .Levels = {level(0xF800), level(0x07E0), level(0x001F)}, .DataSize = dataSize}))
      .Bytes();
}

TEST(XboxRecord, LevelsLieBackToBackAfterOneSize) {
  struct {
    std::uint8_t Compression;
    TRasterKind Kind;
    const char* Label;
  } const cases[] = {
      {XboxDxt1, TRasterKind::Dxt1, "16bit; DXT1 Compressed (Xbox)"},
      {XboxDxt2, TRasterKind::Dxt3, "16bit; DXT2 Compressed (Xbox)"},
      {XboxDxt3, TRasterKind::Dxt3, "16bit; DXT3 Compressed (Xbox)"},
      {XboxDxt4, TRasterKind::Dxt5, "16bit; DXT4 Compressed (Xbox)"},
      {XboxDxt5, TRasterKind::Dxt5, "16bit; DXT5 Compressed (Xbox)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    const TBytes bytes = XboxChain(c.Compression);
    TMemoryStream stream(bytes);
    const TRasterRecord record = ReadFirst(stream);
    EXPECT_EQ(record.Platform, TRasterPlatform::Xbox);
    EXPECT_EQ(record.Kind, c.Kind);
    EXPECT_EQ(RasterFormatLabel(record), c.Label);
    const std::uint32_t blockBytes = c.Compression == XboxDxt1 ? 8 : 16;
    const std::uint32_t first = 28 + 112 + 4;
    const std::vector<TMipmapInfo> levels = {
        {first, blockBytes, 4, 4}, {first + blockBytes, blockBytes, 2, 2}, {first + 2 * blockBytes, blockBytes, 1, 1}};
    EXPECT_EQ(record.Levels, levels);
    const TPixel colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    TPixelGrid grid;
    for (std::size_t k = 0; k < 3; ++k) {
      DecodeRasterLevel(stream, record, k, grid);
      EXPECT_EQ(grid.Row(0)[0], colours[k]) << "level " << k;
    }
  }
}

// A data size that holds two of three levels: the third alone is refused.
TEST(XboxRecord, LevelBeyondTheDataSizeIsRefusedAlone) {
  const TBytes bytes = XboxChain(XboxDxt1, 16);
  TMemoryStream stream(bytes);
  const TRasterRecord record = ReadFirst(stream);
  TPixelGrid grid;
  DecodeRasterLevel(stream, record, 1, grid);
  EXPECT_EQ(grid.Row(0)[0], 0xFF00FF00u);
  EXPECT_EQ(LevelError(record, 2),
            "Cannot decode texture \"xb\": level 2 runs past the 16 bytes of level data the record holds.");
  EXPECT_THROW(DecodeRasterLevel(stream, record, 2, grid), ERasterError);
  EXPECT_EQ(grid.Width(), 0u);
}

TEST(RasterLayouts, RecordsQuorbelCannotShowAreRefusedByName) {
  TTextureSpec ps2 = RasterTexture({.Name = "ps2", .Levels = {{1, 2, 3, 4}}});
  ps2.Platform = PlatformPs2;
  TTextureSpec cube = ps2;
  cube.Platform = 6;
  const struct {
    TTextureSpec Texture;
    const char* Message;
  } cases[] = {
      {XboxTexture({.Name = "swz", .RasterFormat = Format8888, .Compression = 0, .Width = 1, .Height = 1,
                    .Levels = {{1, 2, 3, 4}}}),
       "\"swz\": it is an Xbox texture stored swizzled, which Quorbel does not decode."},
      {XboxTexture({.Name = "xc", .Compression = 3, .Levels = {SolidDxt1(0)}}),
       "\"xc\": its Xbox compression 3 is not one Quorbel knows (12 to 16, DXT1 to DXT5)."},
      {ps2, "\"ps2\": its platform is PS2, where Quorbel decodes Direct3D 8 (8), Direct3D 9 (9) and Xbox (5) textures."},
      {cube, "its platform is 6 (0x00000006), where"},
      {D3D9Texture({.Name = "odd", .D3DFormat = 99, .Levels = {{0}}}),
       "\"odd\": its Direct3D format 99 (0x00000063) is not one Quorbel decodes."},
      {D3D9Texture({.Name = "p8", .RasterFormat = Format8888, .D3DFormat = D3DP8, .Levels = {{0}}}),
       "\"p8\": its Direct3D format is P8, but its raster format 0x0500 has no palette bit."},
  };
  for (const auto& c : cases) {
    const TBytes bytes = TDictionaryWriter().Add(c.Texture).Bytes();
    TMemoryStream stream(bytes);
    try {
      ReadFirst(stream);
      ADD_FAILURE() << "not refused: " << c.Message;
    } catch (const ERasterError& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.Message));
    }
  }
}

// Platform 8 is Direct3D 8 as much as the 0 of older files: same pixels, same label.
TEST(RasterLayouts, Direct3D8RecordsKeepTheirLabel) {
  for (const std::uint32_t platform : {0u, PlatformDirect3D8}) {
    TTextureSpec texture = RasterTexture({.RasterFormat = Format565, .Levels = {{0x00, 0xF8}}});
    texture.Platform = platform;
    const TBytes bytes = TDictionaryWriter().Add(texture).Bytes();
    TMemoryStream stream(bytes);
    const TRasterRecord record = ReadFirst(stream);
    EXPECT_EQ(record.Platform, TRasterPlatform::Direct3D8);
    EXPECT_EQ(RasterFormatLabel(record), "16bit; 565");
    TPixelGrid grid;
    DecodeRasterLevel(stream, record, 0, grid);
    EXPECT_EQ(grid.Row(0)[0], 0xFFFF0000u);
  }
}

}  // namespace
}  // namespace quorbel
