// DDS files into texture records: hostile files refused by name, and the blocks and
// levels of a sound one kept as they are.
#include <gtest/gtest.h>

#include "encode/dds_reader.h"
#include "encode/dds_textures.h"
#include "encode/encode_errors.h"
#include "encode/image_textures.h"
#include "model/model_reader.h"
#include "model/texture_names.h"
#include "raster/record_layout.h"
#include "tests/support/dds_file.h"
#include "tests/support/raster_writer.h"

namespace quorbel {
namespace {

using namespace fixtures;

// Block data that is not all one value.
TBytes Blocks(std::size_t size, std::uint8_t seed) {
  TBytes bytes(size);
  // 37 is odd, so the values repeat only after 256 bytes, and different seeds give different data:
  // Blocks(8, 1) begins 1, 38, 75, 112.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 37);
  return bytes;
}

// Opaque DXT1 blocks: colour 0 above colour 1 gives the four-colour mode whatever the indices.
TBytes OpaqueDxt1(std::size_t blocks, std::uint8_t seed) {
  TBytes bytes = Blocks(8 * blocks, seed);
  // A DXT1 block is 8 bytes: two 16-bit colours, lowest byte first, then four bytes of 2-bit
  // indices. Only the colours are set here; the indices keep the pattern, so blocks of different
  // seeds can still be told apart.
  for (std::size_t b = 0; b < blocks; ++b) {
    bytes[8 * b] = 0xFF, bytes[8 * b + 1] = 0xFF;  // colour 0: white
    bytes[8 * b + 2] = 0x00, bytes[8 * b + 3] = 0x00;  // colour 1: black
  }
  return bytes;
}

// One DXT1 block in the three-colour mode with a pixel of index 3: black, transparent when
// the alpha flag is set.
TBytes ThreeColourBlock(std::uint8_t seed) {
  TBytes block = OpaqueDxt1(1, seed);
  block[0] = 0x00, block[1] = 0x00, block[2] = 0xFF, block[3] = 0xFF;  // colour 0 below colour 1
  // The lowest two bits belong to the block's first pixel, which gets index 3. Bytes 5 to 7 still
  // follow the seed, so blocks of seeds 1 and 2 differ.
  block[4] = 0x03;
  return block;
}

// A DXT1 file of 8 x 8 with three levels whose small ones are no downsampling of the first:
// custom mipmaps, as an artist draws them.
TDdsFixture CustomMipmaps() {
  // The 8 x 8 level takes 4 blocks, the 4 x 4 and 2 x 2 ones take 1 each. The chain stops before 1
  // x 1, so a kept count of 3 also shows that no level was added.
  return {.Width = 8, .Height = 8, .Levels = {OpaqueDxt1(4, 1), OpaqueDxt1(1, 90), OpaqueDxt1(1, 200)}};
}

TDdsFixture Pixels8888(std::uint32_t width, std::uint32_t height, TBytes level) {
  // The masks apply to a 32-bit number stored lowest byte first, so a pixel's bytes are blue,
  // green, red, alpha. The level must hold width * height * 4 of them.
  return {.Width = width, .Height = height, .PixelFlags = DdsRgbFlag | DdsAlphaPixelsFlag, .FourCc = 0, .BitCount = 32,
          .Masks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, .Levels = {std::move(level)}};
}

TEST(DdsReader, RefusesHostileFilesByName) {
  // One DXT1 block of 4 x 4 pixels: 128 bytes of header and 8 of data make the 136 that the cases
  // with a byte less or more are measured against.
  const TBytes sound = DdsFile({.Levels = {Blocks(8, 1)}});
  auto with = [](TDdsFixture layout) { return DdsFile(layout); };
  TBytes noMagic = sound;
  noMagic[3] = 'X';
  TBytes trailing = sound;
  trailing.push_back(0);
  // MipCountOverride sets the header's count apart from the levels stored; 4 x 4 allows 3, with
  // sides of 4, 2 and 1. The 24-bit case holds its full 4 * 4 * 3 = 48 bytes, so its format is the
  // reason and not its length. The large case claims 1024 * 1024 blocks of 8 bytes, 8388736 bytes
  // with the header.
  const struct {
    const char* Case;
    TBytes Bytes;
    const char* Reason;
  } cases[] = {
      {"empty", {}, "does not begin with \"DDS \""},
      {"wrong magic", noMagic, "does not begin with \"DDS \""},
      {"short header", TBytes(sound.begin(), sound.begin() + 100), "ends after 100 bytes, within the 128 bytes"},
      {"header size", with({.Levels = {Blocks(8, 1)}, .HeaderSize = 0}), "gives its size as 0, where a DDS header has 124"},
      {"pixel format size", with({.Levels = {Blocks(8, 1)}, .PixelFormatSize = 8}), "pixel format gives its size as 8"},
      {"cube map", with({.Levels = {Blocks(8, 1)}, .Caps2 = 0xFE00}), "cube map"},
      {"volume", with({.Levels = {Blocks(8, 1)}, .Depth = 4, .ExtraFlags = 0x800000}), "volume texture"},
      {"extension header", with({.FourCc = 'D' | 'X' << 8 | '1' << 16 | '0' << 24, .Levels = {Blocks(8, 1)}}),
       "FourCC \"DX10\""},
      {"other FourCC", with({.FourCc = 'A' | 'T' << 8 | 'I' << 16 | '2' << 24, .Levels = {Blocks(8, 1)}}), "FourCC \"ATI2\""},
      {"24-bit pixels", with({.PixelFlags = DdsRgbFlag, .FourCc = 0, .BitCount = 24, .Masks = {0xFF0000, 0xFF00, 0xFF},
                              .Levels = {Blocks(48, 1)}}),
       "24-bit RGB"},
      {"zero width", with({.Width = 0, .Levels = {Blocks(8, 1)}}), "it is 0 x 4 pixels"},
      {"too wide", with({.Width = 8192, .Levels = {Blocks(8, 1)}}), "it is 8192 x 4 pixels"},
      {"too many levels", with({.Levels = {Blocks(8, 1)}, .MipCountOverride = 4}),
       "gives 4 mipmap levels, where a 4 x 4 texture has at most 3"},
      {"absurd level count", with({.Levels = {Blocks(8, 1)}, .MipCountOverride = 0xFFFFFFFF}), "4294967295 mipmap levels"},
      {"cut short", TBytes(sound.begin(), sound.end() - 1), "holds 135 bytes, where its header and its 1 level(s) take 136"},
      {"bytes behind the levels", trailing, "holds 137 bytes"},
      {"large and empty", with({.Width = 4096, .Height = 4096, .Levels = {Blocks(8, 1)}}), "take 8388736"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    try {
      DecodeDds(c.Bytes, "bad.dds");
      ADD_FAILURE() << "accepted";
    } catch (const EImageUnreadable& refusal) {
      const std::string message = refusal.what();
      EXPECT_EQ(message.rfind("Cannot read image \"bad.dds\": ", 0), 0u) << message;
      EXPECT_NE(message.find(c.Reason), std::string::npos) << message;
    }
  }
}

TEST(DdsReader, KeepsEveryLevelAsStored) {
  const TDdsFixture layout = CustomMipmaps();
  const TDdsTexture texture = DecodeDds(DdsFile(layout), "mips.dds");
  EXPECT_EQ(texture.Format.Compression, 1);
  EXPECT_EQ(texture.Width, 8u);
  EXPECT_EQ(texture.Height, 8u);
  EXPECT_EQ(texture.Levels, layout.Levels);
  EXPECT_FALSE(texture.AlphaFlag);
  // Odd sizes store partial blocks, each level max(1, side >> i).
  const TDdsTexture odd = DecodeDds(DdsFile({.Width = 6, .Height = 3, .FourCc = DdsDxt('5'),
                                             .Levels = {Blocks(32, 1), Blocks(16, 2), Blocks(16, 3)}}),
                                    "odd.dds");
  // 6 x 3 takes two blocks of 16 bytes, 3 x 1 and 1 x 1 take one each, which gives the 32, 16 and
  // 16 above.
  EXPECT_EQ(odd.Levels.size(), 3u);
}

class DdsTexture : public ::testing::Test {
protected:
  // Writes the DDS file and makes it a texture through the path every front end takes.
  TTextureRecord Make(const TDdsFixture& layout, const TImageChoice& choice = {}, const TTextureRecord* replaced = nullptr) {
    // Each call writes over the same path, so a test can make several files in turn. A null
    // replaced asks for a new texture.
    SaveFile(Path, DdsFile(layout));
    return TextureFromImage(Dictionary, Path, "wall", choice, replaced);
  }
  // A dictionary holding the one record.
  TTextureRecord Record(const TTextureSpec& layout) {
    return ReadTextureDictionary(TDictionaryWriter().Add(layout).Bytes()).Textures.at(0);
  }
  // Folder must stay above Path, which is initialised from it: members are built in the order they
  // are declared.
  TTempFolder Folder;
  const std::string Path = Folder.File("wall.dds");
  TTextureDictionary Dictionary;
};

TEST_F(DdsTexture, ANewTextureKeepsCustomMipmapsAsStored) {
  const TDdsFixture layout = CustomMipmaps();
  const TTextureRecord record = Make(layout);
  EXPECT_EQ(record.Levels, layout.Levels);
  const TTextureFields& fields = record.Fields;
  EXPECT_EQ(fields.Platform, TTextureFields::Direct3D8);
  EXPECT_EQ(fields.Compression, 1);
  EXPECT_EQ(fields.RasterFormat, 0x8200u);  // mipmaps, 565 as opaque DXT1 names it
  EXPECT_EQ(fields.LevelCount, 3);
  EXPECT_EQ(fields.Depth, 16);
  EXPECT_EQ(fields.FilterAndAddressing, 0x1106u);
  EXPECT_EQ(fields.AlphaOrFormat, 0u);
  EXPECT_EQ(TextureName(record), "wall");
  EXPECT_EQ(AlphaName(record), "");

  // Without mipmaps the first level alone is kept, the 0x8000 bit leaves the raster format, and
  // the low byte of the filter word is 02 instead of 06.
  const TTextureRecord single = Make(layout, {.Mipmaps = TMipmaps::None});
  EXPECT_EQ(single.Levels, std::vector<TBytes>{layout.Levels[0]});
  EXPECT_EQ(single.Fields.RasterFormat, 0x0200u);
  EXPECT_EQ(single.Fields.FilterAndAddressing, 0x1102u);
}

// The alpha flag follows what level 0 stores; a new texture with alpha gets an alpha name.
TEST_F(DdsTexture, SetsTheAlphaFlagWhereLevelZeroKeepsTransparency) {
  const TBytes threeColour = ThreeColourBlock(5);
  TBytes opaque8888(16, 0xFF), seeThrough8888(16, 0xFF);
  // Byte 7 is the alpha of the second pixel; one step below 255 is enough to count as
  // transparency.
  seeThrough8888[7] = 254;
  // Alpha changes the word of a DXT1 record from 0x0200 to 0x0100, while 8888 keeps 0x0500. The
  // case marked by its tool has opaque blocks, so its header flag alone sets the alpha flag.
  const struct {
    const char* Case;
    TDdsFixture Layout;
    bool Alpha;
    std::uint32_t Word;
  } cases[] = {
      {"opaque DXT1", {.Levels = {OpaqueDxt1(1, 5)}}, false, 0x0200},
      {"DXT1 with transparent black", {.Levels = {threeColour}}, true, 0x0100},
      {"DXT1 marked by its tool", {.PixelFlags = DdsFourCcFlag | DdsAlphaPixelsFlag, .Levels = {OpaqueDxt1(1, 5)}}, true,
       0x0100},
      {"opaque 8888", Pixels8888(2, 2, opaque8888), false, 0x0500},
      {"8888 with one alpha below full", Pixels8888(2, 2, seeThrough8888), true, 0x0500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    const TTextureRecord record = Make(c.Layout);
    EXPECT_EQ(record.Fields.AlphaOrFormat, c.Alpha ? 1u : 0u);
    EXPECT_EQ(record.Fields.RasterFormat, c.Word);
    EXPECT_EQ(AlphaName(record), c.Alpha ? "wallm" : "");
  }
}

// The game draws a texture without its alpha flag opaque, whatever it stores; put back
// unchanged, it must stay so. Edited pixels take the flag from what they store.
TEST_F(DdsTexture, ALevelPutBackUnchangedKeepsItsAlphaFlag) {
  TBytes opaque8888(16, 0xFF), edited8888(16, 0xFF);
  // Byte 0 is the blue of the first pixel, so the data differ while each alpha stays at 255.
  edited8888[0] = 0;
  // The cases come in pairs that differ only in the data of the new file. Unchanged bytes keep the
  // replaced record's flag although their content says the opposite; edited bytes get the flag
  // their content calls for.
  const struct {
    const char* Case;
    TRasterSpec Replaced;
    TDdsFixture Layout;
    bool Alpha;
  } cases[] = {
      {"DXT1 drawn opaque, unchanged",
       {.RasterFormat = Format565, .Compression = Dxt1, .Width = 4, .Height = 4, .Levels = {ThreeColourBlock(1)}},
       {.Levels = {ThreeColourBlock(1)}}, false},
      {"DXT1 drawn opaque, edited",
       {.RasterFormat = Format565, .Compression = Dxt1, .Width = 4, .Height = 4, .Levels = {ThreeColourBlock(1)}},
       {.Levels = {ThreeColourBlock(2)}}, true},
      {"opaque 8888 with the flag, unchanged",
       {.RasterFormat = Format8888, .AlphaFlag = 1, .Width = 2, .Height = 2, .Levels = {opaque8888}},
       Pixels8888(2, 2, opaque8888), true},
      {"opaque 8888 with the flag, edited",
       {.RasterFormat = Format8888, .AlphaFlag = 1, .Width = 2, .Height = 2, .Levels = {opaque8888}},
       Pixels8888(2, 2, edited8888), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    TRasterSpec layout = c.Replaced;
    layout.Name = "wall";
    const TTextureRecord replaced = Record(RasterTexture(layout));
    EXPECT_EQ(Make(c.Layout, {}, &replaced).Fields.AlphaOrFormat, c.Alpha ? 1u : 0u);
  }
}

TEST_F(DdsTexture, RefusesAFormatOtherThanTheFilesOwn) {
  // The format of a DDS file can be named but not changed: its own name and auto are accepted, and
  // the refusal must quote the file, its format and the one asked for.
  const TDdsFixture dxt5{.FourCc = DdsDxt('5'), .Levels = {Blocks(16, 1)}};
  try {
    Make(dxt5, {.Format = "dxt1"});
    ADD_FAILURE() << "accepted";
  } catch (const EEncodeRefused& refusal) {
    const std::string message = refusal.what();
    EXPECT_NE(message.find("\"" + Path + "\""), std::string::npos) << message;
    EXPECT_NE(message.find("DXT5"), std::string::npos) << message;
    EXPECT_NE(message.find("dxt1"), std::string::npos) << message;
  }
  EXPECT_EQ(Make(dxt5, {.Format = "dxt5"}).Fields.Compression, 5);
  EXPECT_EQ(Make(dxt5, {.Format = "auto"}).Fields.Compression, 5);
}

// A replaced texture keeps its layout; the file's format goes in where the layout holds it.
TEST_F(DdsTexture, AReplacedTextureKeepsItsLayoutWhereItHoldsTheFormat) {
  const TTextureRecord xbox = Record(XboxTexture({.Name = "wall", .Levels = {Blocks(8, 1)}}));
  // The old record gives its layout; level count and format come from the file. 8 x 4 in DXT5
  // takes 2 blocks, and 4 x 2, 2 x 1 and 1 x 1 take 1 each.
  const TTextureRecord replaced = Make({.Width = 8, .Height = 4, .FourCc = DdsDxt('5'),
                                        .Levels = {Blocks(32, 7), Blocks(16, 8), Blocks(16, 9), Blocks(16, 10)}},
                                       {}, &xbox);
  EXPECT_EQ(replaced.Fields.Platform, TTextureFields::Xbox);
  EXPECT_EQ(replaced.Fields.Compression, XboxDxt5);
  EXPECT_EQ(replaced.Fields.LevelCount, 4);
  // An Xbox record holds its levels in one buffer, largest first with nothing between them, here
  // 32 + 3 * 16 = 80 bytes.
  TBytes backToBack = Blocks(32, 7);
  for (std::uint8_t seed : {8, 9, 10}) {
    const TBytes level = Blocks(16, seed);
    backToBack.insert(backToBack.end(), level.begin(), level.end());
  }
  EXPECT_EQ(replaced.Levels, std::vector<TBytes>{backToBack});

  const TTextureRecord d3d9 = Record(D3D9Texture({.Name = "wall", .Levels = {TBytes(4)}}));
  const TTextureRecord a8 = Make({.PixelFlags = DdsAlphaFlag, .FourCc = 0, .BitCount = 8, .Masks = {0, 0, 0, 0xFF},
                                  .Levels = {Blocks(16, 3)}},
                                 {}, &d3d9);
  // In a Direct3D 9 record AlphaOrFormat holds the Direct3D format, where a Direct3D 8 record has
  // the 0 or 1 of the alpha flag.
  EXPECT_EQ(a8.Fields.AlphaOrFormat, D3DA8);
  EXPECT_EQ(a8.Levels, std::vector<TBytes>{Blocks(16, 3)});

  // A null Replaced means a new texture, made as a Direct3D 8 record. The A8 file accepted above
  // is refused there, so the outcome depends on the layout and not on the file.
  const struct {
    const char* Case;
    TDdsFixture Layout;
    const TTextureRecord* Replaced;
    const char* Reason;
  } refused[] = {
      {"8888 into Xbox", Pixels8888(1, 1, TBytes(4, 9)), &xbox, "Xbox records cannot hold its 8888 texture"},
      {"A8 as a new texture",
       {.PixelFlags = DdsAlphaFlag, .FourCc = 0, .BitCount = 8, .Masks = {0, 0, 0, 0xFF}, .Levels = {Blocks(16, 3)}},
       nullptr, "Direct3D 8 records cannot hold its A8 texture"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.Case);
    try {
      Make(c.Layout, {}, c.Replaced);
      ADD_FAILURE() << "accepted";
    } catch (const EEncodeRefused& refusal) {
      EXPECT_NE(std::string(refusal.what()).find(c.Reason), std::string::npos) << refusal.what();
    }
  }
}

}  // namespace
}  // namespace quorbel
