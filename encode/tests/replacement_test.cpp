// A texture replaced by an image keeps what the user did not change: its layout, level
// count, filtering, alpha name and format family; its format changes only for alpha it
// cannot hold, and says so.
#include <gtest/gtest.h>

#include "encode/encode_errors.h"
#include "encode/texture_encoder.h"
#include "encode/texture_replacement.h"
#include "image_files.h"
#include "model/model_reader.h"
#include "model/texture_names.h"
#include "raster/record_layout.h"
#include "tests/support/raster_writer.h"

namespace quorbel {
namespace {

using namespace fixtures;
using encodetest::GridRgba;
using TRgbaImage = quorbel::TRgbaImage;  // not the fixtures' own

// The low byte is the filter mode and the bits above it are the addressing; the level tests below
// split the word at ~0xFFu for that reason.
constexpr std::uint32_t OddFilter = 0x3303;  // mipmaps nearest, mirrored and clamped: no encoder default

// The contents do not matter, because the tests look at the record made from the image. Only the
// size has to suit the spec: 16 x 16 in DXT1 is 16 blocks of 8 bytes, so 128, and 16 x 16 in 565
// is 256 pixels of 2 bytes, so 512.
TBytes Levels(std::size_t bytes) { return Scrambled(bytes, static_cast<std::uint32_t>(bytes)); }

// An 8 x 8 image whose left half is red, right half blue; alpha as given per half.
TRgbaImage Halves(std::uint8_t leftAlpha, std::uint8_t rightAlpha) {
  TRgbaImage image(8, 8, "halves.png");
  for (std::uint32_t y = 0; y < 8; ++y)
    for (std::uint32_t x = 0; x < 8; ++x) {
      std::uint8_t* p = image.Pixel(x, y);
      // The colour and alpha change at x = 4, on a block boundary, so each 4 x 4 block of the
      // full-size level holds a single colour and a single alpha. That is what lets the DXT cases
      // compare decoded pixels for equality.
      p[0] = x < 4 ? 255 : 0, p[1] = 0, p[2] = x < 4 ? 0 : 255, p[3] = x < 4 ? leftAlpha : rightAlpha;
    }
  return image;
}

// Each test calls Read first, then Replace, which always replaces texture 0; until Read has run
// the dictionary holds no texture to replace. A second Read starts over with a new dictionary, so
// one test can go through many records.
class Replacement : public ::testing::Test {
protected:
  // The dictionary of the given textures, the first of them given an odd filter and the
  // alpha name "keptm", as a file of the game would hold them.
  void Read(const std::vector<TTextureSpec>& textures) {
    TDictionaryWriter writer;
    for (const TTextureSpec& texture : textures) writer.Add(texture);
    // The specs go through the writer and the reader, so the replacement starts from a record in
    // the form that reading a file gives.
    Dictionary = ReadTextureDictionary(writer.Bytes());
    // Set after reading, so texture 0 has this filter and alpha name whatever its spec says. At
    // least one texture must be given, or there is no element 0.
    Dictionary.Textures[0].Fields.FilterAndAddressing = OddFilter;
    SetAlphaName(Dictionary.Textures[0], "keptm");
  }
  TReplacement Replace(const TRgbaImage& image, const TImageChoice& choice = {}) {
    // The image goes through a PNG file on disk, and each call writes the same path again. Notes
    // and refusals therefore name Path, not the name the image was constructed with.
    SaveFile(Path, encodetest::PngFile(image));
    return ReplacementFromImage(Dictionary, 0, Path, choice);
  }
  TTempFolder Folder;
  // Built from Folder, so it must stay declared after it: members are initialised in the order of
  // their declaration.
  const std::string Path = Folder.File("halves.png");
  TTextureDictionary Dictionary;
};

// One texture to replace and the record expected once the opaque 8 x 8 image has taken its place.
// The expected values describe the new record, so they may differ from the counts in the spec.
struct TKeptCase {
  const char* Case;
  TTextureSpec Replaced;
  // As the cases show, 0 is the older Direct3D 8 layout, 8 is Direct3D 8, 9 is Direct3D 9 and 5 is
  // Xbox.
  std::uint32_t Platform;
  std::uint32_t AlphaOrFormat;  // Direct3D 9: the Direct3D format
  std::uint8_t Compression;
  std::uint8_t LevelCount;  // of the 8 x 8 image
  // Entries in Record.Levels, which need not equal LevelCount: an Xbox record keeps its whole
  // chain in one entry, so four levels are stored as 1.
  std::size_t StoredLevels;
  const char* Format;
};

// A full chain stays full instead of keeping its number: three levels of a 4 x 4 texture become
// four for the 8 x 8 image (8, 4, 2, 1). A partial chain keeps its number, so two levels of 16 x
// 16 become two of 8 x 8, and a single level stays single.
TEST_F(Replacement, KeepsTheRecordsLayoutLevelCountFilterAndAlphaName) {
  // The rows cover each layout with formats that it names in different ways: by the compression
  // byte, by a FourCC, by a Direct3D format number, or by the raster format word alone. In the
  // Xbox chain the 2 x 2 and 1 x 1 levels still take 8 bytes each, since a DXT1 level is never
  // smaller than one block.
  const TKeptCase cases[] = {
      {"Direct3D 8 DXT1, one level",
       {.Name = "a", .Width = 16, .Height = 16, .Compression = Dxt1, .Levels = {Levels(128)}, .RasterFormat = Format565,
        .Platform = PlatformDirect3D8},
       8, 0, Dxt1, 1, 1, "DXT1"},
      {"older Direct3D 8 8888, full chain of 4 x 4",
       {.Name = "a", .Width = 4, .Height = 4, .Depth = 32, .Compression = 0,
        .Levels = {Levels(64), Levels(16), Levels(4)}, .RasterFormat = Format8888 | FormatMipmaps},
       0, 0, 0, 4, 4, "8888"},
      {"Direct3D 8 565, two levels of 16 x 16",
       {.Name = "a", .Width = 16, .Height = 16, .Compression = 0, .Levels = {Levels(512), Levels(128)},
        .RasterFormat = Format565 | FormatMipmaps, .Platform = PlatformDirect3D8},
       8, 0, 0, 2, 2, "565"},
      {"Direct3D 8 DXT4", RasterTexture({.Name = "a", .RasterFormat = Format4444, .Compression = Dxt4, .Width = 4,
                                         .Height = 4, .Levels = {Levels(16)}}),
       0, 0, Dxt4, 1, 1, "DXT4"},
      {"Direct3D 9 DXT5 by its FourCC",
       D3D9Texture({.Name = "a", .RasterFormat = Format4444, .D3DFormat = D3DDxt('5'), .Flags = D3D9Compressed,
                    .Depth = 16, .Width = 4, .Height = 4, .Levels = {Levels(16)}}),
       9, D3DDxt('5'), D3D9Compressed, 1, 1, "DXT5"},
      {"Direct3D 9 565 by its number",
       D3D9Texture({.Name = "a", .RasterFormat = Format565, .D3DFormat = D3DR5G6B5, .Depth = 16, .Levels = {Levels(2)}}),
       9, D3DR5G6B5, 0, 1, 1, "565"},
      {"Xbox DXT1, full chain of 4 x 4",
       XboxTexture({.Name = "a", .RasterFormat = Format565 | FormatMipmaps, .Compression = XboxDxt1,
                    .Levels = {Levels(8), Levels(8), Levels(8)}}),
       5, 0, XboxDxt1, 4, 1, "DXT1"},
      {"Xbox DXT4", XboxTexture({.Name = "a", .RasterFormat = Format4444, .Compression = XboxDxt4, .Levels = {Levels(16)}}),
       5, 0, XboxDxt4, 1, 1, "DXT4"},
  };
  // Opaque, so every format in the table can hold it and nothing gives a reason to change the
  // format or write a note.
  const TRgbaImage image = Halves(255, 255);
  for (const TKeptCase& c : cases) {
    SCOPED_TRACE(c.Case);
    Read({c.Replaced});
    const TReplacement replacement = Replace(image);
    const TTextureFields& fields = replacement.Record.Fields;
    EXPECT_EQ(fields.Platform, c.Platform);
    EXPECT_EQ(fields.AlphaOrFormat, c.AlphaOrFormat);
    EXPECT_EQ(fields.Compression, c.Compression);
    EXPECT_EQ(fields.LevelCount, c.LevelCount);
    EXPECT_EQ(replacement.Record.Levels.size(), c.StoredLevels);
    EXPECT_EQ(fields.FilterAndAddressing, OddFilter);
    EXPECT_EQ(AlphaName(replacement.Record), "keptm");
    EXPECT_EQ(TextureName(replacement.Record), "a");
    EXPECT_EQ(replacement.FormatBefore, c.Format);
    EXPECT_EQ(replacement.FormatAfter, c.Format);
    EXPECT_TRUE(replacement.Notes.empty());
    // Pure red and blue survive every one of these formats exactly.
    EXPECT_EQ(GridRgba(encodetest::DecodeRecordLevel(replacement.Record, 0)), image.Rgba);
    // The reader finds the last level where the layout puts it (Xbox: behind the others).
    EXPECT_EQ(encodetest::DecodeRecordLevel(replacement.Record, c.LevelCount - 1u).Width(), 8u >> (c.LevelCount - 1u));
  }
}

// A choice made by the user overrides the level count of the replaced texture. The low byte of the
// filter word then has to match the new count, 6 with a chain and 2 without, while the addressing
// is carried over: 0x3303 becomes 0x3306 or 0x3302.
TEST_F(Replacement, LevelsFollowTheUsersChoiceAndTheFilterModeFollowsThem) {
  // The source has a single level, so the four levels below can come only from the choice.
  Read({{.Name = "a", .Width = 8, .Height = 8, .Compression = Dxt1, .Levels = {Levels(32)}, .RasterFormat = Format565}});
  const TReplacement full = Replace(Halves(255, 255), {.Mipmaps = TMipmaps::Full});
  EXPECT_EQ(full.Record.Fields.LevelCount, 4);
  EXPECT_EQ(full.Record.Fields.FilterAndAddressing, (OddFilter & ~0xFFu) | 6u);  // the addressing stays
  // The raster format word has its own mipmap bit, which must agree with LevelCount; the replaced
  // record did not have it.
  EXPECT_NE(full.Record.Fields.RasterFormat & FormatMipmaps, 0u);

  // The opposite direction: this source has a full chain and the mipmap bit, so the bit must be
  // cleared and not just left unset.
  Read({{.Name = "a", .Width = 4, .Height = 4, .Compression = Dxt1, .Levels = {Levels(8), Levels(8), Levels(8)},
         .RasterFormat = Format565 | FormatMipmaps}});
  const TReplacement single = Replace(Halves(255, 255), {.Mipmaps = TMipmaps::None});
  EXPECT_EQ(single.Record.Fields.LevelCount, 1);
  EXPECT_EQ(single.Record.Fields.FilterAndAddressing, (OddFilter & ~0xFFu) | 2u);
  EXPECT_EQ(single.Record.Fields.RasterFormat & FormatMipmaps, 0u);
}

// A texture, the alpha of the image's two halves, and the format and flag expected from them. The
// two alpha values pick the kind of image: 255 and 255 is opaque, 0 and 255 is cut-out, and
// anything in between is graded.
struct TAlphaCase {
  const char* Case;
  TTextureSpec Replaced;
  std::uint8_t LeftAlpha, RightAlpha;
  // The alpha flag, 1 or 0, except in a Direct3D 9 record, where this word holds the format and
  // the flag is a bit of Compression. AlphaFlag below states the expected flag for either layout.
  std::uint32_t AlphaOrFormat;
  std::uint8_t Compression;
  const char* FormatAfter;
  bool AlphaFlag;
  // A part of the note, not its whole text.
  const char* Note;  // "" for none
};

// A DXT5 texture beside the one replaced, so that DXT1 gives way to DXT5 rather than DXT3.
TTextureSpec Dxt5Neighbour() {
  return {.Name = "neighbour", .Compression = Dxt5, .Levels = {Levels(16)}, .RasterFormat = Format4444};
}

// The pixels decide, not the old alpha flag. Cut-out alpha needs one bit, which DXT1 has and 565
// lacks, so DXT1 stays and 565 becomes 1555. Graded alpha needs more: DXT1 becomes DXT3, 565
// becomes 4444 and 888 becomes 8888.
TEST_F(Replacement, AlphaTheFormatCannotHoldTakesTheNearestFormatThatCanAndSaysSo) {
  const TTextureSpec dxt1{.Name = "a", .Width = 8, .Height = 8, .Compression = Dxt1, .Levels = {Levels(32)},
                          .RasterFormat = Format565};
  const TTextureSpec dxt5{.Name = "a", .Width = 8, .Height = 8, .Compression = Dxt5, .Levels = {Levels(64)},
                          .RasterFormat = Format4444, .Platform = PlatformDirect3D8};
  const TTextureSpec p565{.Name = "a", .Compression = 0, .Levels = {Levels(32)}, .RasterFormat = Format565};
  const TTextureSpec p888{.Name = "a", .Depth = 32, .Compression = 0, .Levels = {Levels(64)}, .RasterFormat = Format888};
  // Xbox and Direct3D 9 take the same step from DXT1 to DXT3 within their own layouts, so the
  // record stays on its platform and only its way of naming the format differs.
  const TTextureSpec xbox = XboxTexture({.Name = "a", .Compression = XboxDxt1, .Levels = {Levels(8)}});
  const TTextureSpec d3d9 = D3D9Texture({.Name = "a", .RasterFormat = Format565, .D3DFormat = D3DDxt('1'),
                                         .Flags = D3D9Compressed, .Depth = 16, .Width = 4, .Height = 4,
                                         .Levels = {Levels(8)}});
  const TAlphaCase cases[] = {
      {"DXT1 with graded alpha", dxt1, 128, 255, 1, Dxt3, "DXT3", true, "is DXT1, which cannot hold the alpha between"},
      {"DXT1 and cut-out alpha", dxt1, 0, 255, 1, Dxt1, "DXT1", true, ""},
      {"DXT1 opaque", dxt1, 255, 255, 0, Dxt1, "DXT1", false, ""},
      {"DXT5 opaque: the flag follows the pixels", dxt5, 255, 255, 0, Dxt5, "DXT5", false, ""},
      {"565 with cut-out alpha", p565, 0, 255, 1, 0, "1555", true, "is 565, which cannot hold the transparent pixels"},
      {"565 with graded alpha", p565, 100, 255, 1, 0, "4444", true, "now 4444"},
      {"888 with graded alpha", p888, 100, 255, 1, 0, "8888", true, "now 8888"},
      {"Xbox DXT1", xbox, 128, 255, 1, XboxDxt3, "DXT3", true, "now DXT3"},
      {"Direct3D 9 DXT1", d3d9, 128, 255, D3DDxt('3'), D3D9Compressed | D3D9Alpha, "DXT3", true, "now DXT3"},
  };
  for (const TAlphaCase& c : cases) {
    SCOPED_TRACE(c.Case);
    Read({c.Replaced});
    const TReplacement replacement = Replace(Halves(c.LeftAlpha, c.RightAlpha));
    const TTextureFields& fields = replacement.Record.Fields;
    EXPECT_EQ(fields.AlphaOrFormat, c.AlphaOrFormat);
    EXPECT_EQ(fields.Compression, c.Compression);
    EXPECT_EQ(replacement.FormatAfter, c.FormatAfter);
    const TRasterPlatform platform = *RecordPlatform(fields);
    // Read through the helper because the place of the flag depends on the platform; comparing
    // AlphaOrFormat with 1 would fail for the Direct3D 9 case, which holds a FourCC there.
    EXPECT_EQ(RecordAlphaFlag(platform, fields), c.AlphaFlag);
    if (*c.Note == '\0') {
      EXPECT_TRUE(replacement.Notes.empty());
    } else {
      // ASSERT and not EXPECT, because the next lines index Notes[0].
      ASSERT_EQ(replacement.Notes.size(), 1u);
      EXPECT_NE(replacement.Notes[0].find(c.Note), std::string::npos) << replacement.Notes[0];
      // A note must also name the texture and the image file, so that it can be understood on its
      // own when many textures are replaced.
      EXPECT_NE(replacement.Notes[0].find("Texture \"a\""), std::string::npos) << replacement.Notes[0];
      EXPECT_NE(replacement.Notes[0].find(Path), std::string::npos) << replacement.Notes[0];
    }
  }

  // The texture to replace has to come first, since Replace works on index 0. The neighbour alone
  // turns the answer from DXT3, as in the first case above, into DXT5.
  Read({dxt1, Dxt5Neighbour()});
  EXPECT_EQ(Replace(Halves(128, 255)).FormatAfter, "DXT5");
}

// Strict turns the note of a format change into a refusal. It concerns only formats the encoder
// would change by itself: a format the user names is no such change, so it passes under strict
// without a note.
TEST_F(Replacement, StrictRefusesAFormatChangeAndAGivenFormatIsTakenAsGiven) {
  Read({{.Name = "a", .Width = 8, .Height = 8, .Compression = Dxt1, .Levels = {Levels(32)}, .RasterFormat = Format565}});
  try {
    Replace(Halves(128, 255), {.Strict = true});
    // Reached only if nothing was thrown. Without it the test would pass silently when the
    // replacement is accepted; an exception of another type is not caught here and fails the test
    // as well.
    ADD_FAILURE() << "accepted";
  } catch (const EEncodeRefused& refusal) {
    const std::string message = refusal.what();
    // The full sentence is checked because it has to give the texture, the file, the reason and
    // the format that would have been used without strict.
    EXPECT_NE(message.find("Cannot replace texture \"a\" with image \"" + Path +
                           "\": it is DXT1, which cannot hold the alpha between 0 and 255 of the image; without "
                           "--strict it would become DXT3."),
              std::string::npos)
        << message;
  }
  // Asked for, DXT1 cuts the alpha as the user wants, strict or not.
  const TReplacement asked = Replace(Halves(128, 255), {.Format = "dxt1", .Strict = true});
  EXPECT_EQ(asked.Record.Fields.Compression, Dxt1);
  EXPECT_TRUE(asked.Notes.empty());
}

// Two stored forms that are not written back: a palette, and an Xbox texture that is not DXT. Both
// images are opaque, so the automatic choice is DXT1, in the layout the record already had.
TEST_F(Replacement, APaletteOrASwizzledTextureBecomesWhatAutoPicksWithANote) {
  // The sizes fit a PAL8 texture: 256 palette entries of 4 bytes make 1024, and 4 x 4 pixels of
  // one index byte make 16.
  Read({RasterTexture({.Name = "a", .RasterFormat = Format8888 | FormatPal8, .Width = 4, .Height = 4,
                       .Palette = TBytes(1024, 7), .Levels = {TBytes(16, 1)}})});
  const TReplacement replacement = Replace(Halves(255, 255));
  EXPECT_EQ(replacement.FormatBefore, "PAL8");
  EXPECT_EQ(replacement.FormatAfter, "DXT1");
  // The old palette must not be carried over with the other kept fields, as a DXT1 record has no
  // indices to look up in it.
  EXPECT_TRUE(replacement.Record.Palette.empty());
  ASSERT_EQ(replacement.Notes.size(), 1u);
  EXPECT_NE(replacement.Notes[0].find("Texture \"a\" was PAL8. Quorbel writes no palettes. It is now DXT1"),
            std::string::npos)
      << replacement.Notes[0];

  // An Xbox texture stored swizzled is read by no one here; it becomes Xbox DXT.
  Read({XboxTexture({.Name = "a", .Compression = 0, .Levels = {Levels(64)}})});
  const TReplacement swizzled = Replace(Halves(255, 255));
  // The Xbox code for DXT1 and not the Direct3D 8 one, which shows that the record kept its layout
  // although its storage changed.
  EXPECT_EQ(swizzled.Record.Fields.Compression, XboxDxt1);
  ASSERT_EQ(swizzled.Notes.size(), 1u);
  EXPECT_NE(swizzled.Notes[0].find("was not kept as it was stored: it is an Xbox texture stored swizzled"),
            std::string::npos)
      << swizzled.Notes[0];
}

// A format given by the user is not swapped for another, and the record is not moved to another
// layout to make room for it. The call does not ask for strict, so the refusal comes from the
// layout alone.
TEST_F(Replacement, AnXboxRecordRefusesUncompressedPixelsByName) {
  Read({XboxTexture({.Name = "a", .Compression = XboxDxt1, .Levels = {Levels(8)}})});
  try {
    Replace(Halves(255, 255), {.Format = "8888"});
    ADD_FAILURE() << "accepted";
  } catch (const EEncodeRefused& refusal) {
    EXPECT_NE(std::string(refusal.what()).find("it is an Xbox record, and an Xbox record keeps pixels other than DXT"),
              std::string::npos)
        << refusal.what();
  }
}

// DXT's blocks of 4 x 4 cannot tile a 2 x 2 or a 6 x 4 image: a kept DXT format becomes 8888
// with a note, strict refuses, and an Xbox record, which holds DXT alone, refuses by the blocks.
TEST_F(Replacement, AnImageDxtBlocksCannotTileKeepsItsPixelsWholeIn8888) {
  const TTextureSpec dxt1{.Name = "a", .Width = 8, .Height = 8, .Compression = Dxt1, .Levels = {Levels(32)},
                          .RasterFormat = Format565};
  // 2 x 2 is smaller than a block both ways; 6 x 4 fits in height and fails only by its width, so
  // both sides have to be checked.
  for (const auto& [width, height] : {std::pair{2u, 2u}, std::pair{6u, 4u}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    TRgbaImage odd(width, height, "halves.png");
    // The fourth byte, the alpha, is 255 in every pixel, so the change of format can come only
    // from the size of the image.
    for (std::uint32_t i = 0; i < width * height; ++i) std::copy_n("\x10\x80\xF0\xFF", 4, &odd.Rgba[i * 4]);
    Read({dxt1});
    const TReplacement replacement = Replace(odd);
    EXPECT_EQ(replacement.FormatAfter, "8888");
    EXPECT_EQ(replacement.Record.Fields.Compression, 0);
    ASSERT_FALSE(replacement.Record.Levels.empty());
    // 16 bytes for 2 x 2 and 96 for 6 x 4: no padding up to whole blocks.
    EXPECT_EQ(replacement.Record.Levels[0].size(), std::size_t{width} * height * 4);  // every pixel, whole
    ASSERT_EQ(replacement.Notes.size(), 1u);
    EXPECT_NE(replacement.Notes[0].find("Texture \"a\" would be DXT1, whose blocks of 4 x 4 cannot tile the " +
                                        std::to_string(width) + " x " + std::to_string(height) + " pixels of image \"" +
                                        Path + "\"; it is now 8888."),
              std::string::npos)
        << replacement.Notes[0];
    // The same image that was accepted with a note above, so strict is the only difference.
    EXPECT_THROW(Replace(odd, {.Strict = true}), EEncodeRefused);
  }
  // There is no 8888 to fall back on here, so the replacement is refused even without strict.
  Read({XboxTexture({.Name = "a", .Compression = XboxDxt1, .Levels = {Levels(8)}})});
  TRgbaImage small(2, 2, "halves.png");
  try {
    Replace(small);
    ADD_FAILURE() << "accepted";
  } catch (const EEncodeRefused& refusal) {
    EXPECT_NE(std::string(refusal.what()).find("stores blocks of 4 x 4"), std::string::npos) << refusal.what();
  }
}

// An 8 x 8 image of the colour and alpha that rgbaAt gives each pixel.
template <class TRgbaAt>
TRgbaImage Painted(TRgbaAt rgbaAt) {
  TRgbaImage image(8, 8, "halves.png");
  for (std::uint32_t y = 0; y < 8; ++y)
    for (std::uint32_t x = 0; x < 8; ++x) {
      // The fixed array makes every painter return exactly the four bytes of one pixel, in the
      // order red, green, blue, alpha.
      const std::array<std::uint8_t, 4> rgba = rgbaAt(x, y);
      std::copy(rgba.begin(), rgba.end(), image.Pixel(x, y));
    }
  return image;
}

// A Direct3D 9 texture, the image put in its place and the format expected. The test compares the
// decoded pixels with Image exactly, so a new row needs an image that its written format holds
// without loss.
struct TGreyCase {
  const char* Case;
  std::uint32_t D3DFormat;  // of the replaced Direct3D 9 texture
  TRgbaImage Image;
  TImageChoice Choice;
  std::uint32_t Written;  // the Direct3D format written
  std::uint8_t Depth;
  const char* Note;  // "" for none
};

// Direct3D 9's grey formats stay when the image is what they hold, or when asked for.
TEST_F(Replacement, GreyFormatsOfDirect3D9StayForGreyImagesOrWhenAsked) {
  // The largest grey is 30 * 7 + 7 = 217, so the cast to a byte loses nothing. Alpha falls from
  // 255 to 115 down the rows, so it is graded and a format without alpha cannot hold it.
  const auto grey = [](std::uint32_t x, std::uint32_t y) {
    const auto v = static_cast<std::uint8_t>(30 * x + y);
    return std::array<std::uint8_t, 4>{v, v, v, static_cast<std::uint8_t>(255 - 20 * y)};
  };
  const auto opaqueGrey = [](std::uint32_t x, std::uint32_t y) {
    const auto v = static_cast<std::uint8_t>(30 * x + y);
    return std::array<std::uint8_t, 4>{v, v, v, 255};
  };
  // Black everywhere, with alpha from 0 to 210. A8 stores the alpha alone and decodes as black, so
  // this image comes back whole.
  const auto shadow = [](std::uint32_t x, std::uint32_t) {
    return std::array<std::uint8_t, 4>{0, 0, 0, static_cast<std::uint8_t>(x * 30)};
  };
  const auto colour = [](std::uint32_t x, std::uint32_t) {
    return std::array<std::uint8_t, 4>{static_cast<std::uint8_t>(x * 30), 9, 200, 255};
  };
  // A format that falls short gives way to one that holds what is missing: A8 lacks the grey and
  // LUM8 the alpha, so both become A8L8, while colours need the 32-bit format. The last row goes
  // the other way, from DXT1 to A8L8, and has no note because the user asked for it.
  const TGreyCase cases[] = {
      {"A8L8, grey", D3DA8L8, Painted(grey), {}, D3DA8L8, 16, ""},
      {"A8L8, colours", D3DA8L8, Painted(colour), {}, D3DA8R8G8B8, 32, "is A8L8, which cannot hold the colours"},
      {"A8, black", D3DA8, Painted(shadow), {}, D3DA8, 8, ""},
      {"A8, grey", D3DA8, Painted(grey), {}, D3DA8L8, 16, "is A8, which cannot hold the grey"},
      {"LUM8, grey", D3DL8, Painted(opaqueGrey), {}, D3DL8, 8, ""},
      {"LUM8, grey with alpha", D3DL8, Painted(grey), {}, D3DA8L8, 16, "is LUM8, which cannot hold the alpha between"},
      {"DXT1, A8L8 asked", D3DDxt('1'), Painted(grey), {.Format = "a8l8"}, D3DA8L8, 16, ""},
  };
  for (const TGreyCase& c : cases) {
    SCOPED_TRACE(c.Case);
    // Only the DXT1 row needs the compressed flag, and its 8 x 8 level is four blocks of 8 bytes,
    // 32 in all.
    const bool dxt = c.D3DFormat == D3DDxt('1');
    Read({D3D9Texture({.Name = "a", .RasterFormat = 0, .D3DFormat = c.D3DFormat,
                       .Flags = static_cast<std::uint8_t>(dxt ? D3D9Compressed : 0), .Depth = 8, .Width = 8, .Height = 8,
                       .Levels = {Levels(dxt ? 32 : 64)}})});
    const TReplacement replacement = Replace(c.Image, c.Choice);
    const TTextureFields& fields = replacement.Record.Fields;
    EXPECT_EQ(fields.Platform, 9u);
    EXPECT_EQ(fields.AlphaOrFormat, c.Written);
    EXPECT_EQ(fields.Depth, c.Depth);
    EXPECT_EQ(GridRgba(encodetest::DecodeRecordLevel(replacement.Record, 0)), c.Image.Rgba);
    if (*c.Note == '\0') {
      EXPECT_TRUE(replacement.Notes.empty());
    } else {
      ASSERT_EQ(replacement.Notes.size(), 1u);
      EXPECT_NE(replacement.Notes[0].find(c.Note), std::string::npos) << replacement.Notes[0];
    }
  }

  // A Direct3D 8 record has no word for A8L8, a new texture included.
  Read({{.Name = "a", .Width = 8, .Height = 8, .Compression = Dxt1, .Levels = {Levels(32)}, .RasterFormat = Format565}});
  EXPECT_THROW(Replace(Painted(grey), {.Format = "a8l8"}), EEncodeRefused);
  try {
    // A new texture has no replaced record to take a Direct3D 9 layout from, so a format that only
    // that layout can name is refused even though the image is grey.
    EncodeTexture(TTextureDictionary{}, Painted(grey), {.Format = TTextureFormat::A8});
    ADD_FAILURE() << "accepted";
  } catch (const EEncodeRefused& refusal) {
    EXPECT_NE(std::string(refusal.what()).find("in a8: a new texture is a Direct3D 8 record"), std::string::npos)
        << refusal.what();
  }
}

// The bitmap export of a texture with alpha writes NAME.bmp and ALPHANAME.bmp, its alpha as
// grey; the pair put back gives the texture its alpha again.
TEST_F(Replacement, ABitmapTakesItsAlphaFromTheAlphaFileBesideIt) {
  Read({{.Name = "a", .Width = 8, .Height = 8, .Compression = Dxt3, .Levels = {Levels(64)}, .RasterFormat = Format4444}});
  const std::string bitmap = Folder.File("a.bmp");
  SaveFile(bitmap, encodetest::BitmapFile(Halves(255, 255)));
  // Called directly, because Replace would write a PNG to Path. No alpha file exists yet, so the
  // bitmap counts as opaque and the flag is off, although the replaced texture was DXT3.
  const TReplacement opaque = ReplacementFromImage(Dictionary, 0, bitmap, {});
  EXPECT_FALSE(RecordAlphaFlag(TRasterPlatform::Direct3D8, opaque.Record.Fields));

  // Every pixel keeps alpha 255 and only its colour becomes grey, so the alpha expected below can
  // come only from the grey values of the file.
  TRgbaImage grey = Halves(255, 255);
  for (std::uint32_t y = 0; y < 8; ++y)
    for (std::uint32_t x = 0; x < 8; ++x) std::fill_n(grey.Pixel(x, y), 3, static_cast<std::uint8_t>(x < 4 ? 0x33 : 0xFF));
  // The file is named after the alpha name that Read gave the texture, "keptm", and lies in the
  // bitmap's folder.
  SaveFile(Folder.File("keptm.bmp"), encodetest::BitmapFile(grey));
  const TReplacement paired = ReplacementFromImage(Dictionary, 0, bitmap, {});
  EXPECT_TRUE(RecordAlphaFlag(TRasterPlatform::Direct3D8, paired.Record.Fields));
  // 0x33 is 3 * 17 and 0xFF is 15 * 17, both exact steps of DXT3's four-bit alpha, so the values
  // return unchanged.
  EXPECT_EQ(GridRgba(encodetest::DecodeRecordLevel(paired.Record, 0)), Halves(0x33, 0xFF).Rgba);
  ASSERT_EQ(paired.Notes.size(), 1u);
  EXPECT_NE(paired.Notes[0].find("takes its alpha from \"" + Folder.File("keptm.bmp") + "\""), std::string::npos);

  // 4 x 8 does not match the 8 x 8 bitmap, so there is no alpha for each pixel; the pair is
  // refused and the alpha file is not ignored.
  SaveFile(Folder.File("keptm.bmp"), encodetest::BitmapFile(TRgbaImage(4, 8)));
  EXPECT_THROW(ReplacementFromImage(Dictionary, 0, bitmap, {}), EEncodeRefused);
}

}  // namespace
}  // namespace quorbel
