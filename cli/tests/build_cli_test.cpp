// What build and edit make of images: the game a new dictionary is for, the stamp an
// edited one keeps, images DXT cannot tile, and sides that are no powers of two.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "cli/tests/run_program.h"
#include "export/tests/png_reader.h"
#include "tests/support/dictionary_writer.h"

namespace quorbel::cli {
namespace {

using fixtures::TBytes;
using nlohmann::json;

TRunResult RunCli(const std::vector<std::string>& arguments) { return RunProgram(QUORBEL_CLI, arguments); }

std::uint32_t Le32(const TBytes& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t{bytes[at + 3]} << 24;
}

// Calls visit with the offset of every chunk header from at to end, walking into the
// dictionary (0x16) and its textures (0x15); structs and extensions are not looked into.
void ForEachChunkHeader(const TBytes& bytes, std::size_t at, std::size_t end,
                        const std::function<void(std::size_t)>& visit) {
  while (at + 12 <= end) {
    const std::uint32_t id = Le32(bytes, at), length = Le32(bytes, at + 4);
    ASSERT_LE(at + 12 + length, end) << "chunk at " << at;
    visit(at);
    if (id == 0x16 || id == 0x15) ForEachChunkHeader(bytes, at + 12, at + 12 + length, visit);
    at += 12 + length;
  }
}

// Every stamp of the file, header by header.
std::vector<std::uint32_t> Stamps(const TBytes& bytes) {
  std::vector<std::uint32_t> stamps;
  ForEachChunkHeader(bytes, 0, bytes.size(), [&](std::size_t at) { stamps.push_back(Le32(bytes, at + 8)); });
  return stamps;
}

TBytes Restamped(TBytes bytes, std::uint32_t stamp) {
  ForEachChunkHeader(bytes, 0, bytes.size(), [&](std::size_t at) { fixtures::PutLe32(bytes, at + 8, stamp); });
  return bytes;
}

using TRgbaAt = std::function<std::array<std::uint8_t, 4>(std::uint32_t, std::uint32_t)>;

// An uncompressed 32-bit Targa image, rows from the top.
void SaveTarga(const std::string& path, std::uint32_t width, std::uint32_t height, const TRgbaAt& rgbaAt) {
  TBytes bytes(18, 0);
  bytes[2] = 2;  // true colour
  fixtures::PutLe16(bytes, 12, static_cast<std::uint16_t>(width));
  fixtures::PutLe16(bytes, 14, static_cast<std::uint16_t>(height));
  bytes[16] = 32;
  bytes[17] = 0x28;  // 8 alpha bits, top row first
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) {
      const auto [r, g, b, a] = rgbaAt(x, y);
      bytes.insert(bytes.end(), {b, g, r, a});
    }
  fixtures::SaveFile(path, bytes);
}

// Distinct in every channel and position, with alpha between 0 and 255.
std::array<std::uint8_t, 4> Distinct(std::uint32_t x, std::uint32_t y) {
  return {static_cast<std::uint8_t>(40 + x * 50), static_cast<std::uint8_t>(10 + y * 70), 222,
          static_cast<std::uint8_t>(100 + x + 3 * y)};
}

std::array<std::uint8_t, 4> Opaque(std::uint32_t x, std::uint32_t y) {
  return {90, 30, static_cast<std::uint8_t>(x * 20 + y), 255};
}

json Textures(const std::string& path) {
  const TRunResult listed = RunCli({"list", "--json", "--all-formats", path});
  EXPECT_EQ(listed.Status, 0) << listed.Err;
  return json::parse(listed.Out)["textures"];
}

TBytes ThreeTextures() {
  return fixtures::TDictionaryWriter()
      .Add({.Name = "grass", .Width = 4, .Height = 4, .Compression = 1, .Levels = {TBytes(8, 1)}})
      .Add({.Name = "Fence", .AlphaName = "fencem", .Width = 4, .Height = 4, .Compression = 3, .Levels = {TBytes(16, 2)}})
      .Add({.Name = "sky", .Width = 4, .Height = 4, .Compression = 1, .Levels = {TBytes(8, 3)}})
      .Bytes();
}

class BuildCli : public ::testing::Test {
protected:
  fixtures::TTempFolder Folder;
  const std::string Input = Folder.File("in.txd");
  const std::string Output = Folder.File("out.txd");
};

// Every chunk header carries the game's stamp; San Andreas takes Direct3D 9 records, the
// layout of its own files, and each decodes to its image.
TEST_F(BuildCli, TheGameSetsEveryStampAndTheRecordLayout) {
  SaveTarga(Folder.File("wall.tga"), 4, 4, Opaque);
  SaveTarga(Folder.File("glass.tga"), 4, 2, Distinct);
  const struct {
    std::vector<std::string> Game;
    std::uint32_t Stamp;
    const char* Platform;
  } cases[] = {
      {{}, 0x0C02FFFF, "Direct3D 8"},
      {{"--game", "gta3"}, 0x0401FFFF, "Direct3D 8"},
      {{"--game", "vc"}, 0x0C02FFFF, "Direct3D 8"},
      {{"--game", "SA"}, 0x1803FFFF, "Direct3D 9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Platform + std::string(c.Game.empty() ? "" : " " + c.Game[1]));
    std::vector<std::string> arguments{"build", Output, Folder.File("wall.tga"), Folder.File("glass.tga")};
    arguments.insert(arguments.end(), c.Game.begin(), c.Game.end());
    const TRunResult built = RunCli(arguments);
    ASSERT_EQ(built.Status, 0) << built.Err;
    const std::vector<std::uint32_t> stamps = Stamps(fixtures::LoadFile(Output));
    // The dictionary, its struct, two textures of three chunks each, its extension.
    EXPECT_EQ(stamps, std::vector<std::uint32_t>(9, c.Stamp));
    const json textures = Textures(Output);
    ASSERT_EQ(textures.size(), 2u);
    EXPECT_EQ(textures[0]["Raster"]["Platform"], c.Platform);
    EXPECT_EQ(textures[0]["Raster"]["PixelFormat"], "DXT1");
    EXPECT_EQ(textures[1]["Raster"]["Platform"], c.Platform);
    EXPECT_EQ(textures[1]["Raster"]["PixelFormat"], "8888");
    const std::string png = Folder.File("glass.png");
    ASSERT_EQ(RunCli({"level", "--all-formats", Output, "1", "0", png}).Status, 0);
    const fixtures::TPngImage image = fixtures::DecodePng(fixtures::LoadFile(png));
    ASSERT_EQ(image.Rgba.size(), 4u * 2 * 4);
    for (std::uint32_t i = 0; i < 8; ++i) {
      const auto expected = Distinct(i % 4, i / 4);
      EXPECT_EQ(std::vector<std::uint8_t>(image.Rgba.begin() + i * 4, image.Rgba.begin() + i * 4 + 4),
                std::vector<std::uint8_t>(expected.begin(), expected.end())) << i;
    }
  }
  EXPECT_EQ(RunCli({"build", Output, Folder.File("wall.tga"), "--game", "gta4"}).Status, 2);
}

// Every header an edit writes, the new textures' and their extensions' included, keeps
// the stamp the file carries.
TEST_F(BuildCli, EditKeepsTheStampOfTheFileItEdits) {
  SaveTarga(Folder.File("new.tga"), 4, 4, Opaque);
  SaveTarga(Folder.File("gate.tga"), 4, 4, Distinct);
  for (const std::uint32_t stamp : {0x0401FFFFu, 0x1803FFFFu, 0x0C02FFFFu}) {
    SCOPED_TRACE(stamp);
    fixtures::SaveFile(Input, Restamped(ThreeTextures(), stamp));
    const TRunResult edited = RunCli({"edit", Input, "-o", Output, "--add", Folder.File("new.tga"), "--replace",
                                      "sky=" + Folder.File("gate.tga"), "--remove", "grass"});
    ASSERT_EQ(edited.Status, 0) << edited.Err;
    // The dictionary and its struct; Fence's and the replaced sky's chunk and struct (a
    // replacement keeps its record's chunks); the added texture's chunk, struct and extension.
    EXPECT_EQ(Stamps(fixtures::LoadFile(Output)), std::vector<std::uint32_t>(9, stamp));
  }
}

// DXT's blocks cannot tile these images: auto keeps their pixels whole instead of
// refusing them, for a new texture and a replacement, whether it keeps its DXT format or is
// asked to take auto.
TEST_F(BuildCli, ImagesDxtCannotTileAreStoredAs8888) {
  fixtures::SaveFile(Input, ThreeTextures());
  SaveTarga(Folder.File("dot.tga"), 1, 1, Distinct);
  SaveTarga(Folder.File("tiny.tga"), 2, 2, Distinct);
  SaveTarga(Folder.File("strip.tga"), 3, 1, Opaque);
  const struct {
    std::vector<std::string> Arguments;
    std::size_t Texture;
    std::uint32_t Width, Height;
    TRgbaAt RgbaAt;
  } cases[] = {
      {{"build", Output, Folder.File("dot.tga")}, 0, 1, 1, Distinct},
      {{"build", Output, Folder.File("strip.tga"), "--game", "sa"}, 0, 3, 1, Opaque},
      {{"edit", Input, "-o", Output, "--add", Folder.File("tiny.tga")}, 3, 2, 2, Distinct},
      {{"edit", Input, "-o", Output, "--replace", "grass=" + Folder.File("tiny.tga")}, 0, 2, 2, Distinct},
      {{"edit", Input, "-o", Output, "--replace", "Fence=" + Folder.File("dot.tga"), "--format", "auto"}, 1, 1, 1,
       Distinct},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Arguments[0] + " " + c.Arguments.back());
    const TRunResult run = RunCli(c.Arguments);
    ASSERT_EQ(run.Status, 0) << run.Err;
    const json texture = Textures(Output).at(c.Texture);
    EXPECT_EQ(texture["Raster"]["PixelFormat"], "8888");
    const std::string png = Folder.File("level.png");
    ASSERT_EQ(RunCli({"level", "--all-formats", Output, std::to_string(c.Texture), "0", png}).Status, 0);
    const fixtures::TPngImage image = fixtures::DecodePng(fixtures::LoadFile(png));
    ASSERT_EQ(image.Rgba.size(), std::size_t{c.Width} * c.Height * 4);
    for (std::uint32_t i = 0; i < c.Width * c.Height; ++i) {
      const auto expected = c.RgbaAt(i % c.Width, i / c.Width);
      EXPECT_EQ(std::vector<std::uint8_t>(image.Rgba.begin() + i * 4, image.Rgba.begin() + i * 4 + 4),
                std::vector<std::uint8_t>(expected.begin(), expected.end())) << i;
    }
  }
}

// A side that is no power of two is said on standard error and gets no mipmaps unless
// --mipmaps asks for them; powers of two get their chain and no word.
TEST_F(BuildCli, SidesNotPowersOfTwoAreWarnedOfAndGetNoMipmapsUnlessAsked) {
  SaveTarga(Folder.File("wide.tga"), 12, 8, Opaque);
  SaveTarga(Folder.File("square.tga"), 8, 8, Opaque);
  const std::string warning = "quorbel-cli: warning: " + Folder.File("wide.tga") +
                              " is 12 x 8 pixels, a side not a power of two, which the game may draw badly";
  const struct {
    std::vector<std::string> Options;
    const char* Image;
    std::size_t Levels;
    std::string Err;
  } cases[] = {
      {{}, "wide.tga", 1, warning + "; it has no mipmaps (--mipmaps full makes them).\n"},
      {{"--mipmaps", "full"}, "wide.tga", 4, warning + ".\n"},
      {{"--mipmaps", "none"}, "wide.tga", 1, warning + ".\n"},
      {{}, "square.tga", 4, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Image + std::string(c.Options.empty() ? "" : " " + c.Options[1]));
    std::vector<std::string> arguments{"build", Output, Folder.File(c.Image)};
    arguments.insert(arguments.end(), c.Options.begin(), c.Options.end());
    const TRunResult run = RunCli(arguments);
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, c.Err);
    EXPECT_EQ(Textures(Output).at(0)["Raster"]["Levels"].size(), c.Levels);
  }
  fixtures::SaveFile(Input, ThreeTextures());
  const TRunResult added = RunCli({"edit", Input, "-o", Output, "--add", Folder.File("wide.tga")});
  ASSERT_EQ(added.Status, 0) << added.Err;
  EXPECT_NE(added.Err.find(warning), std::string::npos) << added.Err;
  EXPECT_EQ(Textures(Output).at(3)["Raster"]["Levels"].size(), 1u);
}

}  // namespace
}  // namespace quorbel::cli
