// quorbel-cli edit and build: dictionaries changed or made, written whole or not at all.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <set>
#include <nlohmann/json.hpp>

#include "cli/tests/run_program.h"
#include "export/tests/png_reader.h"
#include "tests/support/archive_writer.h"
#include "tests/support/dictionary_writer.h"

namespace quorbel::cli {
namespace {

using fixtures::TBytes;
using nlohmann::json;

TRunResult RunCli(const std::vector<std::string>& arguments) { return RunProgram(QUORBEL_CLI, arguments); }

// Three textures, the middle one with an alpha name, and a closing extension chunk as the
// game's files have.
TBytes ThreeTextures() {
  return fixtures::TDictionaryWriter()
      .Add({.Name = "grass", .Width = 4, .Height = 4, .Compression = 1, .Levels = {TBytes(8, 1)}})
      .Add({.Name = "Fence", .AlphaName = "fencem", .Width = 4, .Height = 4, .Compression = 3, .Levels = {TBytes(16, 2)}})
      .Add({.Name = "sky", .Width = 4, .Height = 4, .Compression = 1, .Levels = {TBytes(8, 3)}})
      .Bytes();
}

std::vector<std::string> Names(const std::string& path) {
  const TRunResult listed = RunCli({"list", "--json", path});
  EXPECT_EQ(listed.Status, 0) << listed.Err;
  const json document = json::parse(listed.Out);
  std::vector<std::string> names;
  for (const json& texture : document["textures"]) names.push_back(texture["Name"]);
  return names;
}

class EditCli : public ::testing::Test {
protected:
  void SetUp() override { fixtures::SaveFile(Input, ThreeTextures()); }
  fixtures::TTempFolder Folder;
  const std::string Input = Folder.File("in.txd");
  const std::string Output = Folder.File("out.txd");
};

TEST_F(EditCli, NoChangeWritesTheSameBytes) {
  const TRunResult result = RunCli({"edit", Input, "-o", Output});
  ASSERT_EQ(result.Status, 0) << result.Err;
  EXPECT_EQ(fixtures::LoadFile(Output), ThreeTextures());
}

TEST_F(EditCli, RenamesAndRemovesIgnoringCaseAndTheResultListsCompletely) {
  const TRunResult result =
      RunCli({"edit", Input, "-o", Output, "--remove", "GRASS", "--rename", "fence=Gate", "--rename", "sky=Caf\xC3\xA9"});
  ASSERT_EQ(result.Status, 0) << result.Err;
  EXPECT_EQ(Names(Output), (std::vector<std::string>{"Gate", "Caf\xC3\xA9"}));
  EXPECT_EQ(fixtures::LoadFile(Input), ThreeTextures());  // the input is never touched
}

TEST_F(EditCli, InPlaceReplacesTheFileItself) {
  ASSERT_EQ(RunCli({"edit", Input, "--in-place", "--remove", "sky"}).Status, 0);
  EXPECT_EQ(Names(Input), (std::vector<std::string>{"grass", "Fence"}));
}

// A refused change leaves the input as it was and writes no output at all.
TEST_F(EditCli, RefusedChangesWriteNothing) {
  const struct {
    std::vector<std::string> Change;
    int Status;
    const char* Message;
  } cases[] = {
      {{"--remove", "nothing"}, 1, "No texture is named \"nothing\"."},
      {{"--rename", "grass=SKY"}, 1, "sky"},
      {{"--rename", "grass=" + std::string(32, 'n')}, 1, "31"},
      {{"--rename", "grass=\xE2\x82\xAC"}, 1, "Latin-1"},
      {{"--rename", "grass"}, 2, "OLD=NEW"},
      {{"--format", "dxt2"}, 2, "dxt2"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments{"edit", Input, "-o", Output};
    arguments.insert(arguments.end(), c.Change.begin(), c.Change.end());
    const TRunResult result = RunCli(arguments);
    SCOPED_TRACE(c.Message);
    EXPECT_EQ(result.Status, c.Status);
    EXPECT_NE(result.Err.find(c.Message), std::string::npos) << result.Err;
    EXPECT_FALSE(std::filesystem::exists(Output));
    EXPECT_EQ(fixtures::LoadFile(Input), ThreeTextures());
  }
}

TEST_F(EditCli, WhereToWriteMustBeSaidOnceAndAnArchiveMemberIsNotChangedInPlace) {
  EXPECT_EQ(RunCli({"edit", Input}).Status, 2);
  EXPECT_EQ(RunCli({"edit", Input, "-o", Output, "--in-place"}).Status, 2);
  const std::string archive = Folder.File("pack.img");
  fixtures::TArchiveWriter().Add({.Name = "in.txd", .Data = ThreeTextures()}).SaveV2(archive);
  const TRunResult member = RunCli({"edit", archive + "/in.txd", "--in-place", "--remove", "sky"});
  EXPECT_EQ(member.Status, 1);
  EXPECT_NE(member.Err.find("img --replace"), std::string::npos) << member.Err;
  // Read from the archive, written to a file of its own.
  ASSERT_EQ(RunCli({"edit", archive + "/in.txd", "-o", Output, "--remove", "sky"}).Status, 0);
  EXPECT_EQ(Names(Output), (std::vector<std::string>{"grass", "Fence"}));
}

TEST_F(EditCli, ADamagedDictionaryIsRefusedAsDamaged) {
  TBytes damaged = ThreeTextures();
  damaged.resize(damaged.size() - 5);
  fixtures::SaveFile(Input, damaged);
  const TRunResult result = RunCli({"edit", Input, "-o", Output});
  EXPECT_EQ(result.Status, 3);
  EXPECT_NE(result.Err.find("Damaged dictionary: "), std::string::npos) << result.Err;
  EXPECT_FALSE(std::filesystem::exists(Output));
}

// A record whose level runs past its chunk, which list reads whole, is kept as found: the
// other textures take edits, and only an edit of it is refused, naming it.
TEST_F(EditCli, ADamagedRecordBlocksOnlyItsOwnEdits) {
  fixtures::SaveFile(Input, fixtures::TDictionaryWriter()
                                .Add({.Name = "grass", .Levels = {TBytes(8, 1)}})
                                .Add({.Name = "broken", .Levels = {TBytes(8, 2)}, .StoredSizes = {100000}})
                                .Add({.Name = "sky", .Levels = {TBytes(8, 3)}})
                                .Bytes());
  const TRunResult edited = RunCli({"edit", Input, "-o", Output, "--remove", "grass", "--rename", "sky=cloud"});
  EXPECT_EQ(edited.Status, 0) << edited.Err;
  EXPECT_EQ(Names(Output), (std::vector<std::string>{"broken", "cloud"}));

  const std::string refusedOutput = Folder.File("refused.txd");
  const TRunResult refused = RunCli({"edit", Input, "-o", refusedOutput, "--rename", "broken=fixed"});
  EXPECT_EQ(refused.Status, 1);
  EXPECT_NE(refused.Err.find("The texture \"broken\" cannot be changed: its record is damaged"), std::string::npos)
      << refused.Err;
  EXPECT_FALSE(std::filesystem::exists(refusedOutput));
}

// An uncompressed 32-bit Targa image, rows from the top: what every image reader takes.
void SaveTarga(const std::string& path, std::uint32_t width, std::uint32_t height,
               const std::function<std::array<std::uint8_t, 4>(std::uint32_t, std::uint32_t)>& rgbaAt) {
  TBytes bytes(18, 0);
  bytes[2] = 2;  // true colour
  bytes[12] = static_cast<std::uint8_t>(width);
  bytes[13] = static_cast<std::uint8_t>(width >> 8);
  bytes[14] = static_cast<std::uint8_t>(height);
  bytes[15] = static_cast<std::uint8_t>(height >> 8);
  bytes[16] = 32;
  bytes[17] = 0x28;  // 8 alpha bits, top row first
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) {
      const auto [r, g, b, a] = rgbaAt(x, y);
      bytes.insert(bytes.end(), {b, g, r, a});
    }
  fixtures::SaveFile(path, bytes);
}

std::array<std::uint8_t, 4> Gradient(std::uint32_t x, std::uint32_t y) {
  return {static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 16), 200, static_cast<std::uint8_t>(255 - x * y)};
}

// A new dictionary from images: each a texture named after its file, and an 8888 one
// decodes to the image itself.
TEST_F(EditCli, BuildMakesATextureOfEachImage) {
  SaveTarga(Folder.File("wall.tga"), 8, 4, Gradient);
  SaveTarga(Folder.File("Caf\xC3\xA9.tga"), 4, 4, [](std::uint32_t, std::uint32_t) { return std::array<std::uint8_t, 4>{9, 9, 9, 255}; });
  const TRunResult built = RunCli({"build", Output, Folder.File("wall.tga"), Folder.File("Caf\xC3\xA9.tga"),
                                   "--format", "8888", "--mipmaps", "none"});
  ASSERT_EQ(built.Status, 0) << built.Err;
  EXPECT_EQ(Names(Output), (std::vector<std::string>{"wall", "Caf\xC3\xA9"}));
  const std::string png = Folder.File("wall.png");
  ASSERT_EQ(RunCli({"level", "--all-formats", Output, "0", "0", png}).Status, 0);
  const fixtures::TPngImage image = fixtures::DecodePng(fixtures::LoadFile(png));
  ASSERT_EQ(image.Width, 8u);
  ASSERT_EQ(image.Height, 4u);
  for (std::uint32_t y = 0; y < 4; ++y)
    for (std::uint32_t x = 0; x < 8; ++x) {
      const auto expected = Gradient(x, y);
      EXPECT_EQ(std::vector<std::uint8_t>(image.Rgba.begin() + (y * 8 + x) * 4, image.Rgba.begin() + (y * 8 + x + 1) * 4),
                std::vector<std::uint8_t>(expected.begin(), expected.end())) << x << ", " << y;
    }
}

// A replaced texture keeps its format and alpha name; an added one with a name already
// there, or an image that cannot be read, changes nothing.
TEST_F(EditCli, ReplaceKeepsFormatAndAlphaNameAndRefusalsWriteNothing) {
  SaveTarga(Folder.File("gate.tga"), 8, 8, Gradient);
  const TRunResult replaced = RunCli({"edit", Input, "-o", Output, "--replace", "fence=" + Folder.File("gate.tga")});
  ASSERT_EQ(replaced.Status, 0) << replaced.Err;
  const TRunResult listed = RunCli({"list", "--json", "--all-formats", Output});
  const json document = json::parse(listed.Out);
  const json& fence = document["textures"][1];
  EXPECT_EQ(fence["Name"], "Fence");
  EXPECT_EQ(fence["AlphaName"], "fencem");
  EXPECT_EQ(fence["Width"], 8);
  EXPECT_EQ(fence["Raster"]["PixelFormat"], "DXT3");
  EXPECT_EQ(fence["Raster"]["Levels"].size(), 1u);  // one level, as it had

  fixtures::SaveFile(Folder.File("broken.png"), TBytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0});
  SaveTarga(Folder.File("sky.tga"), 4, 4, Gradient);
  SaveTarga(Folder.File("odd.tga"), 6, 4, Gradient);
  const struct {
    std::vector<std::string> Change;
    const char* Message;
  } cases[] = {
      {{"--add", Folder.File("sky.tga")}, "sky"},
      {{"--add", Folder.File("broken.png")}, "broken.png"},
      {{"--add", Folder.File("odd.tga"), "--format", "dxt1"}, "odd.tga"},
      {{"--add", Folder.File("missing.tga")}, "missing.tga"},
  };
  const std::string refused = Folder.File("refused.txd");
  for (const auto& c : cases) {
    std::vector<std::string> arguments{"edit", Input, "-o", refused};
    arguments.insert(arguments.end(), c.Change.begin(), c.Change.end());
    const TRunResult result = RunCli(arguments);
    SCOPED_TRACE(c.Message);
    EXPECT_EQ(result.Status, 1);
    EXPECT_NE(result.Err.find(c.Message), std::string::npos) << result.Err;
    EXPECT_FALSE(std::filesystem::exists(refused));
  }
}

// Each replacement may choose its own format and mipmaps behind its image; one that does
// not keeps the texture's, and where that cannot hold the image's alpha standard error
// says what it became, or --strict refuses. A ":" not followed by choices is the path's.
TEST_F(EditCli, ReplacementsTakeTheirOwnChoicesAndAlphaChangesTheFormatOnlyWithANote) {
  SaveTarga(Folder.File("half.tga"), 8, 8, Gradient);
  SaveTarga(Folder.File("c:opaque.tga"), 8, 8, [](std::uint32_t, std::uint32_t) { return std::array<std::uint8_t, 4>{9, 9, 9, 255}; });
  const TRunResult replaced =
      RunCli({"edit", Input, "-o", Output, "--replace", "grass=" + Folder.File("half.tga") + ":DXT5,mipmaps=full",
              "--replace", "sky=" + Folder.File("half.tga"), "--replace", "fence=" + Folder.File("c:opaque.tga")});
  ASSERT_EQ(replaced.Status, 0) << replaced.Err;
  EXPECT_EQ(replaced.Err, "quorbel-cli: Texture \"sky\" is DXT1, which cannot hold the alpha between 0 and 255 of "
                          "image \"" + Folder.File("half.tga") + "\"; it is now DXT3.\n");
  const json document = json::parse(RunCli({"list", "--json", "--all-formats", Output}).Out);
  const struct {
    const char* Name;
    const char* Format;
    std::size_t Levels;
  } expected[] = {{"grass", "DXT5", 4}, {"Fence", "DXT3", 1}, {"sky", "DXT3", 1}};
  for (std::size_t i = 0; i < 3; ++i) {
    const json& texture = document["textures"][i];
    SCOPED_TRACE(expected[i].Name);
    EXPECT_EQ(texture["Name"], expected[i].Name);
    EXPECT_EQ(texture["Raster"]["PixelFormat"], expected[i].Format);
    EXPECT_EQ(texture["Raster"]["Levels"].size(), expected[i].Levels);
  }

  const std::string refused = Folder.File("refused.txd");
  const TRunResult strict = RunCli({"edit", Input, "-o", refused, "--strict", "--replace", "sky=" + Folder.File("half.tga")});
  EXPECT_EQ(strict.Status, 1);
  EXPECT_NE(strict.Err.find("without --strict it would become DXT3"), std::string::npos) << strict.Err;
  EXPECT_FALSE(std::filesystem::exists(refused));
}

// The default export writes a texture with alpha as NAME.bmp and its alpha as grey in
// ALPHANAME.bmp; the pair put back gives the texture the alpha it had.
TEST_F(EditCli, AnExportedBitmapPairPutBackKeepsItsAlpha) {
  TBytes blocks;
  for (std::uint8_t block = 0; block < 4; ++block) {
    for (int i = 0; i < 8; ++i)  // every 4-bit alpha once per block, in another order in each
      blocks.push_back(static_cast<std::uint8_t>(((2 * i + 1 + block) & 15) << 4 | ((2 * i + block) & 15)));
    for (std::uint8_t byte : {0x1F, 0xF8, 0xE0, 0x07, 0x1B, 0x6C, 0xB1, 0xC6}) blocks.push_back(byte);
  }
  fixtures::SaveFile(Input, fixtures::TDictionaryWriter()
                                .Add({.Name = "fence", .AlphaName = "fencem", .AlphaFlag = 1, .Width = 8, .Height = 8,
                                      .Compression = 3, .Levels = {blocks}, .RasterFormat = 0x0300})
                                .Bytes());
  const std::string bitmaps = Folder.File("bitmaps");
  ASSERT_EQ(RunCli({"extract", Input, bitmaps}).Status, 0);
  ASSERT_TRUE(std::filesystem::exists(bitmaps + "/fencem.bmp"));
  const TRunResult replaced = RunCli({"edit", Input, "-o", Output, "--replace", "fence=" + bitmaps + "/fence.bmp"});
  ASSERT_EQ(replaced.Status, 0) << replaced.Err;
  EXPECT_NE(replaced.Err.find("takes its alpha from \"" + bitmaps + "/fencem.bmp\""), std::string::npos) << replaced.Err;

  const auto alphas = [this](const std::string& dictionary, const std::string& folder) {
    EXPECT_EQ(RunCli({"extract", "--format", "png", dictionary, folder}).Status, 0);
    const fixtures::TPngImage image = fixtures::DecodePng(fixtures::LoadFile(folder + "/fence.png"));
    std::vector<std::uint8_t> alpha;
    for (std::size_t i = 3; i < image.Rgba.size(); i += 4) alpha.push_back(image.Rgba[i]);
    return alpha;
  };
  const std::vector<std::uint8_t> before = alphas(Input, Folder.File("before"));
  EXPECT_EQ(std::set<std::uint8_t>(before.begin(), before.end()).size(), 16u);  // every 4-bit step
  EXPECT_EQ(alphas(Output, Folder.File("after")), before);
}

// `build *.png` puts the first picture where the dictionary goes: an OUT that is no
// dictionary's name, or a file that is no dictionary, is refused unless --force is given.
TEST_F(EditCli, BuildRefusesAnOutputThatIsNoDictionaryUnlessForced) {
  SaveTarga(Folder.File("floor.tga"), 4, 4, Gradient);
  SaveTarga(Folder.File("wall.tga"), 4, 4, Gradient);
  fixtures::SaveFile(Folder.File("notes.txd"), TBytes{'h', 'e', 'l', 'l', 'o'});
  fixtures::SaveFile(Output, ThreeTextures());
  const struct {
    std::string Out;
    bool Force;
    int Status;
    std::string Message;
  } cases[] = {
      {Folder.File("floor.tga"), false, 1,
       "The output \"" + Folder.File("floor.tga") + "\" does not end in .txd; give --force to write a dictionary there all the same."},
      {Folder.File("notes.txd"), false, 1,
       "The output \"" + Folder.File("notes.txd") + "\" exists and is no texture dictionary; give --force to replace it."},
      {Output, false, 0, ""},  // a dictionary is replaced as before
      {Folder.File("NEW.TXD"), false, 0, ""},
      {Folder.File("notes.txd"), true, 0, ""},
      {Folder.File("floor.tga"), true, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Out + (c.Force ? " --force" : ""));
    const TBytes before = std::filesystem::exists(c.Out) ? fixtures::LoadFile(c.Out) : TBytes{};
    std::vector<std::string> arguments{"build", c.Out, Folder.File("wall.tga")};
    if (c.Force) arguments.push_back("--force");
    const TRunResult run = RunCli(arguments);
    EXPECT_EQ(run.Status, c.Status);
    if (c.Status != 0) {
      EXPECT_EQ(run.Err, "quorbel-cli: " + c.Message + "\n");
      EXPECT_EQ(fixtures::LoadFile(c.Out), before);
    } else {
      EXPECT_EQ(run.Err, "");
      EXPECT_EQ(Names(c.Out), std::vector<std::string>{"wall"});
    }
  }
}

// Names are made and found as list shows them, blanks at their ends left out; a name that
// holds "=" is reached by splitting NAME=IMAGE and OLD=NEW at their last "=".
TEST_F(EditCli, NamesAreMadeAndFoundAsTheyList) {
  SaveTarga(Folder.File(" wall .tga"), 4, 4, Gradient);
  SaveTarga(Folder.File("a=b.tga"), 4, 4, Gradient);
  SaveTarga(Folder.File("new.tga"), 8, 8, Gradient);
  ASSERT_EQ(RunCli({"build", Output, Folder.File(" wall .tga"), Folder.File("a=b.tga")}).Status, 0);
  EXPECT_EQ(Names(Output), (std::vector<std::string>{"wall", "a=b"}));
  // A stored name with blanks, made by another program, is found by what lists.
  fixtures::SaveFile(Input, fixtures::TDictionaryWriter()
                                .Add({.Name = " sky\t", .Width = 4, .Height = 4, .Compression = 1, .Levels = {TBytes(8, 1)}})
                                .Add({.Name = "grass", .Width = 4, .Height = 4, .Compression = 1, .Levels = {TBytes(8, 2)}})
                                .Bytes());
  const struct {
    std::string File;
    std::vector<std::string> Change;
    std::vector<std::string> Names;
  } cases[] = {
      {Output, {"--remove", "wall"}, {"a=b"}},
      {Output, {"--rename", "a=b= cd "}, {"wall", "cd"}},
      {Output, {"--replace", "a=b=" + Folder.File("new.tga")}, {"wall", "a=b"}},
      {Input, {"--remove", "SKY"}, {"grass"}},
      {Input, {"--rename", "sky=blue"}, {"blue", "grass"}},
      {Input, {"--add", Folder.File(" wall .tga"), "--rename", " grass =sky"}, {}},  // " sky\t" holds the name
  };
  const std::string written = Folder.File("written.txd");
  for (const auto& c : cases) {
    std::vector<std::string> arguments{"edit", c.File, "-o", written};
    arguments.insert(arguments.end(), c.Change.begin(), c.Change.end());
    SCOPED_TRACE(c.Change[0] + " " + c.Change[1]);
    const TRunResult run = RunCli(arguments);
    if (c.Names.empty()) {
      EXPECT_EQ(run.Status, 1);
      EXPECT_NE(run.Err.find("already holds a texture named"), std::string::npos) << run.Err;
      continue;
    }
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(Names(written), c.Names);
  }
}

// "-" as OUT is standard output, as for level, not a file of that name.
TEST_F(EditCli, ADashAsOutputIsStandardOutput) {
  const TBytes original = ThreeTextures();
  const TRunResult copied = RunProgram(QUORBEL_CLI, {"edit", "-", "-o", "-"}, {.Input = std::string(original.begin(), original.end())});
  EXPECT_EQ(copied.Status, 0) << copied.Err;
  EXPECT_EQ(copied.Out, std::string(original.begin(), original.end()));
  SaveTarga(Folder.File("wall.tga"), 4, 4, Gradient);
  const TRunResult built = RunCli({"build", "-", Folder.File("wall.tga")});
  EXPECT_EQ(built.Status, 0) << built.Err;
  const TRunResult listed = RunProgram(QUORBEL_CLI, {"list", "-"}, {.Input = built.Out});
  EXPECT_EQ(listed.Status, 0) << listed.Err;
  EXPECT_NE(listed.Out.find("wall"), std::string::npos) << listed.Out;
  EXPECT_FALSE(std::filesystem::exists("-"));
}

}  // namespace
}  // namespace quorbel::cli
