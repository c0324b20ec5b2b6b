// quorbel-cli with --all-formats and PNG output: list --json, level and extract.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "cli/tests/run_program.h"
#include "export/tests/png_reader.h"
#include "tests/support/dictionary_writer.h"
#include "tests/support/raster_writer.h"

namespace quorbel::cli {
namespace {

using fixtures::TBytes;
using nlohmann::json;

TRunResult RunCli(const std::vector<std::string>& arguments) { return RunProgram(QUORBEL_CLI, arguments); }

// colour0 white, colour1 black, every row coded 0, 1, 2, 3: the default decoder gives 248, 0, 165,
// 82 in red, the exact rounding 255, 0, 170, 85.
const TBytes GreyRampBlock = {0xFF, 0xFF, 0x00, 0x00, 0xE4, 0xE4, 0xE4, 0xE4};

// 0: a 2 x 1 PAL8 (indices 1, 0), 1: a 4 x 4 DXT1 ramp, 2: an 8888 level a byte short.
fixtures::TDictionaryWriter Textures() {
  // The row's indices are 1, 0, so pixel 0 takes the second colour and pixel 1 the first. A
  // decoder that took the colours in palette order would swap the two, and the alpha of 40 shows
  // whether the palette's alpha comes through.
  const std::vector<fixtures::TRgba> colours{{10, 20, 30, 40}, {50, 60, 70, 255}};
  fixtures::TDictionaryWriter writer;
  writer.Add(fixtures::RasterTexture({.Name = "pal", .RasterFormat = fixtures::Format8888 | fixtures::FormatPal8,
                                      .Width = 2, .Height = 1, .Palette = fixtures::PackPalette(colours, 256),
                                      .Levels = {{1, 0}}}));
  writer.Add({.Name = "ramp", .Width = 4, .Height = 4, .Compression = 1, .Levels = {GreyRampBlock}});
  // Two pixels of 4 bytes need 8 and the level has 7: the record around it can be read, but the
  // pixels cannot be decoded.
  writer.Add(fixtures::RasterTexture(
      {.Name = "short", .RasterFormat = fixtures::Format8888, .Width = 2, .Height = 1, .Levels = {TBytes(7, 9)}}));
  return writer;
}

class AllFormatsCli : public ::testing::Test {
protected:
  void SetUp() override { fixtures::SaveFile(Dictionary, Textures().Bytes()); }
  // Declared before Dictionary, whose initialiser asks it for a path: members are made in the
  // order of their declaration. Both exist by the time SetUp writes the file.
  fixtures::TTempFolder Folder;
  const std::string Dictionary = Folder.File("mixed.txd");
};

// The option adds "Raster" to each entry and changes nothing else.
TEST_F(AllFormatsCli, ListJsonAddsTheRecordAsTheGameReadsIt) {
  const TRunResult plain = RunCli({"list", "--json", Dictionary});
  const TRunResult all = RunCli({"list", "--json", "--all-formats", Dictionary});
  ASSERT_EQ(plain.Status, 0) << plain.Err;
  ASSERT_EQ(all.Status, 0) << all.Err;
  EXPECT_EQ(plain.Out.find("Raster"), std::string::npos);
  // Raster is taken out of each entry and kept aside, so that what remains can be compared whole
  // with the plain listing. Both go through a parser whose objects are sorted by key, so the order
  // of the keys is not tested here.
  json withRaster = json::parse(all.Out);
  ASSERT_EQ(withRaster["textures"].size(), 3u);
  std::vector<json> rasters;
  for (json& texture : withRaster["textures"]) {
    rasters.push_back(texture["Raster"]);
    texture.erase("Raster");
  }
  EXPECT_EQ(withRaster, json::parse(plain.Out));

  // The data of pal lies behind its palette: 256 colours of 4 bytes are the 1024 in the sum. The
  // entry short has no palette, and its sum further down lacks that term.
  const std::uint32_t palOffset = withRaster["textures"][0]["HeaderOffset"];
  const json pal = {{"Platform", "Direct3D 8"},
                    {"PixelFormat", "8888"},
                    {"Palette", "PAL8"},
                    {"Levels", {{{"DataOffset", palOffset + 112 + 1024 + 4}, {"DataSize", 2}, {"Width", 2}, {"Height", 1}}}}};
  // The whole object is compared, so a further key would fail as well: a level that can be decoded
  // must have no Error. The extra braces around the level make Levels an array of one object.
  EXPECT_EQ(rasters[0], pal);
  EXPECT_EQ(rasters[1]["PixelFormat"], "DXT1");
  EXPECT_EQ(rasters[1]["Palette"], "None");
  EXPECT_EQ(rasters[1]["Levels"][0]["DataSize"], 8);
  // A level that cannot be decoded carries its error; the record around it is read.
  const std::uint32_t shortOffset = withRaster["textures"][2]["HeaderOffset"];
  const json shortLevel = {{"DataOffset", shortOffset + 112 + 4}, {"DataSize", 7}, {"Width", 2}, {"Height", 1},
                           {"Error", "Cannot decode texture \"short\": level 0 holds 7 bytes, where its 2 x 1 pixels need 8."}};
  EXPECT_EQ(rasters[2], (json{{"Platform", "Direct3D 8"}, {"PixelFormat", "8888"}, {"Palette", "None"}, {"Levels", {shortLevel}}}));
}

std::array<std::uint8_t, 4> PngPixel(const std::string& path, std::uint32_t x) {
  const fixtures::TPngImage image = fixtures::DecodePng(fixtures::LoadFile(path));
  const std::uint8_t* p = &image.Rgba[std::size_t{x} * 4];
  return {p[0], p[1], p[2], p[3]};
}

// Pixel x of row 0 of a Targa file (stored bottom row first), as R, G, B, A.
std::array<std::uint8_t, 4> TargaPixel(const std::string& path, std::uint32_t x) {
  const TBytes bytes = fixtures::LoadFile(path);
  // Width and height are 16 bits with the low byte first. Behind the 18 header bytes the top row
  // comes last: for pixel 1 of a 4 x 4 image the offset is 18 + (3 * 4 + 1) * 4 = 70. The bytes
  // there run B, G, R, A and are put in order on return.
  const std::uint32_t width = bytes[12] | bytes[13] << 8, height = bytes[14] | bytes[15] << 8;
  const std::uint8_t* p = &bytes[18 + (std::size_t{height - 1} * width + x) * 4];
  return {p[2], p[1], p[0], p[3]};
}

TEST_F(AllFormatsCli, LevelDecodesEveryFormatIntoTargaOrPng) {
  using TPixel = std::array<std::uint8_t, 4>;
  // Pixel 1 of the ramp is black in both decodings, so these cases check the file format and the
  // choice of texture; the checks behind the loop tell the decoders apart. The entry pal is
  // written or refused depending on the option, as it is not block-compressed.
  const struct {
    std::vector<std::string> Options;
    const char* Index;
    const char* Level;
    const char* Output;
    int Status;
    TPixel Pixel;        // pixel 1 of row 0, when written
    const char* Stderr;  // a part of the message, when refused
  } cases[] = {
      {{"--all-formats"}, "0", "0", "pal.png", 0, {10, 20, 30, 40}, ""},
      {{"--all-formats"}, "1", "0", "ramp.tga", 0, {0, 0, 0, 255}, ""},
      {{"--all-formats"}, "1", "0", "ramp.PNG", 0, {0, 0, 0, 255}, ""},
      {{}, "1", "0", "design.png", 0, {0, 0, 0, 255}, ""},
      {{"--all-formats"}, "2", "0", "short.png", 1, {}, "Cannot decode texture \"short\": "},
      {{"--all-formats"}, "0", "1", "none.png", 1, {}, "Texture 0 (pal) has no level 1: it has 1 levels"},
      {{}, "0", "0", "pal.tga", 1, {}, "is not block-compressed"},
  };
  for (const auto& c : cases) {
    const std::string output = Folder.File(c.Output);
    std::vector<std::string> arguments{"level"};
    arguments.insert(arguments.end(), c.Options.begin(), c.Options.end());
    arguments.insert(arguments.end(), {Dictionary, c.Index, c.Level, output});
    const TRunResult result = RunCli(arguments);
    SCOPED_TRACE(std::string(c.Output) + ": " + result.Err);
    ASSERT_EQ(result.Status, c.Status);
    if (c.Status != 0) {
      EXPECT_NE(result.Err.find(c.Stderr), std::string::npos);
      // A refused level must leave no file under the output name, not even an empty one.
      EXPECT_FALSE(std::filesystem::exists(output));
      continue;
    }
    // The extension tells the file's format, in upper or lower case: ramp.PNG must be a PNG.
    const bool png = std::string(c.Output).ends_with(".png") || std::string(c.Output).ends_with(".PNG");
    EXPECT_EQ(png ? PngPixel(output, 1) : TargaPixel(output, 1), c.Pixel);
  }
  // Column 2 of the ramp tells the two decodings apart: 165 by the default decoder, 170 exactly.
  EXPECT_EQ(PngPixel(Folder.File("design.png"), 2), (std::array<std::uint8_t, 4>{165, 168, 165, 255}));
  // Code 2 lies two thirds of the way to white: 170 from 255 here. In the check above it is 165
  // from 248 and, for green with its sixth bit, 168 from 252.
  EXPECT_EQ(PngPixel(Folder.File("ramp.PNG"), 2), (std::array<std::uint8_t, 4>{170, 170, 170, 255}));
  EXPECT_EQ(PngPixel(Folder.File("pal.png"), 0), (std::array<std::uint8_t, 4>{50, 60, 70, 255}));
}

TEST_F(AllFormatsCli, ExtractWritesPngAndNamesWhatItCannotDecode) {
  // Without the option pal and short are left out and the status stays 0. With it short is tried,
  // fails and makes the status 1, while the other files are still written.
  const struct {
    std::vector<std::string> Options;
    int Status;
    std::vector<std::string> Files;
    const char* Summary;
  } cases[] = {
      {{"--format", "png"}, 0, {"ramp.png"}, "1 of 3 "},
      {{"--format", "PNG", "--all-formats"}, 1, {"pal.png", "ramp.png"}, "2 of 3 "},
      {{"--format", "bmp", "--all-formats"}, 1, {"pal.bmp", "ramp.bmp"}, "2 of 3 "},  // pal's palette alpha: no alpha name
  };
  int run = 0;
  for (const auto& c : cases) {
    const std::string out = Folder.File("out" + std::to_string(run++));
    std::vector<std::string> arguments{"extract", Dictionary, out};
    arguments.insert(arguments.end(), c.Options.begin(), c.Options.end());
    const TRunResult result = RunCli(arguments);
    SCOPED_TRACE(result.Err);
    EXPECT_EQ(result.Status, c.Status);
    // With position 0 rfind can match at the start alone, so the output must begin with the
    // summary.
    EXPECT_EQ(result.Out.rfind(c.Summary, 0), 0u) << result.Out;
    std::vector<std::string> files;
    for (const auto& item : std::filesystem::directory_iterator(out)) files.push_back(item.path().filename().string());
    std::sort(files.begin(), files.end());
    // An empty alpha name gives a file named by the extension alone; it is not listed here.
    std::erase_if(files, [](const std::string& name) { return name.starts_with("."); });
    EXPECT_EQ(files, c.Files);
    EXPECT_EQ(result.Err.find("Cannot decode texture \"short\": ") != std::string::npos, c.Status == 1);
  }
  // Many dictionaries at once: each into its own folder, the refusal still named and counted.
  const std::string many = Folder.File("many");
  // The same file twice gives two dictionaries of one name. The second folder becomes mixed_2, so
  // neither overwrites the other's files.
  const TRunResult result = RunCli({"extract", Dictionary, Dictionary, many, "--all-formats", "--format", "png"});
  EXPECT_EQ(result.Status, 1) << result.Err;
  EXPECT_TRUE(std::filesystem::exists(many + "/mixed/pal.png"));
  EXPECT_TRUE(std::filesystem::exists(many + "/mixed_2/pal.png"));
  EXPECT_NE(result.Err.find("Cannot decode texture \"short\": "), std::string::npos) << result.Err;
}

// Without --all-formats every texture the run leaves out is named once, with what it holds;
// the status stays as it was, and a run that decodes it names none.
TEST_F(AllFormatsCli, ExtractNamesEachTextureItLeavesOut) {
  // One texture the default decoder takes, then three it does not, each for a reason of its own:
  // the compression, the 32-bit depth beside DXT1, no compression at all. The messages in named
  // follow that order.
  fixtures::TDictionaryWriter writer;
  writer.Add({.Name = "ramp", .Width = 4, .Height = 4, .Compression = 1, .Levels = {GreyRampBlock}});
  writer.Add({.Name = "white64", .Width = 4, .Height = 4, .Compression = 5, .Levels = {TBytes(16, 0xFF)}});
  writer.Add({.Name = "deep", .Width = 4, .Height = 4, .Depth = 32, .Compression = 1, .Levels = {GreyRampBlock}});
  writer.Add(fixtures::RasterTexture(
      {.Name = "plain", .RasterFormat = fixtures::Format8888, .Width = 1, .Height = 1, .Levels = {TBytes(4, 9)}}));
  const std::string dictionary = Folder.File("left_out.txd");
  fixtures::SaveFile(dictionary, writer.Bytes());
  const std::vector<std::string> named = {"white64: DXT5, shown with --all-formats\n",
                                          "deep: DXT1 at 32 bits, shown with --all-formats\n",
                                          "plain: uncompressed, 32 bits, shown with --all-formats\n"};
  // Counts the occurrences, since a test for presence would miss a line printed twice.
  const auto countOf = [](const std::string& text, const std::string& line) {
    std::size_t count = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++count;
    return count;
  };
  const TRunResult one = RunCli({"extract", dictionary, Folder.File("one")});
  EXPECT_EQ(one.Status, 0) << one.Err;
  EXPECT_EQ(one.Out.rfind("1 of 4 ", 0), 0u) << one.Out;
  for (const std::string& line : named) EXPECT_EQ(countOf(one.Err, line), 1u) << line << one.Err;
  EXPECT_EQ(one.Err.find("ramp"), std::string::npos) << one.Err;

  const TRunResult many = RunCli({"extract", dictionary, dictionary, Folder.File("many")});
  EXPECT_EQ(many.Status, 0) << many.Err;
  // The dictionary is given twice and its textures are named for each, hence 2. The status is
  // still 0, as leaving a texture out is no failure.
  for (const std::string& line : named) EXPECT_EQ(countOf(many.Err, line), 2u) << line << many.Err;

  const TRunResult all = RunCli({"extract", dictionary, Folder.File("all"), "--all-formats"});
  EXPECT_EQ(all.Err.find("shown with --all-formats"), std::string::npos) << all.Err;
}

TEST_F(AllFormatsCli, OptionsAreCheckedAndHelpNamesThem) {
  // FILE and DIR need not exist: the arguments are refused, or the help is printed, before a
  // command opens anything. Status 2 is that of a usage error.
  const struct {
    std::vector<std::string> Arguments;
    int Status;
    const char* Text;  // in standard output for help, in standard error otherwise
  } cases[] = {
      {{"list", "--all-formats", "FILE"}, 2, "--all-formats requires --json"},
      {{"extract", "FILE", "DIR", "--format", "gif"}, 2, "gif"},
      {{"extract", "--help"}, 0, "--format TEXT:{bmp,jpg,tga,png,dds}"},
      {{"extract", "--help"}, 0, "--all-formats"},
      {{"level", "--help"}, 0, "--all-formats"},
      {{"list", "--help"}, 0, "--all-formats"},
  };
  for (const auto& c : cases) {
    const TRunResult result = RunCli(c.Arguments);
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(result.Status, c.Status);
    const std::string& text = c.Status == 0 ? result.Out : result.Err;
    EXPECT_NE(text.find(c.Text), std::string::npos) << text;
    // Here find is given a character, so a zero byte is looked for like the rest and does not end
    // the text.
    for (const char control : {'\0', '\1', '\2', '\3'}) EXPECT_EQ(text.find(control), std::string::npos);
  }
}

// A San Andreas dictionary keeps a device id beside its 2-byte count. With the option every
// command walks it as the game does: two textures, each exported; without it the design's
// walk reads 131,074 and runs past the file's end.
TEST_F(AllFormatsCli, DeviceIdDictionaryIsWalkedAsTheGameDoes) {
  // Both colours are F800, low byte first: the five red bits set, the rest clear. Each code is 0
  // and picks the first colour, so every pixel is 255, 0, 0 and opaque.
  const TBytes redBlock = {0x00, 0xF8, 0x00, 0xF8, 0, 0, 0, 0};
  fixtures::TDictionaryWriter writer;
  writer.Add(fixtures::D3D9Texture({.Name = "sa", .RasterFormat = fixtures::Format565, .D3DFormat = fixtures::D3DDxt('1'),
                                    .Flags = fixtures::D3D9Compressed, .Depth = 16, .Width = 4, .Height = 4,
                                    .Levels = {redBlock}}));
  writer.Add(fixtures::XboxTexture({.Name = "box", .Levels = {redBlock}}));
  // Sets the four count bytes to 2 + 2 * 65536 = 131074. Read as two 16-bit numbers they are the
  // count 2 and the device id 2.
  writer.Count(2 | 2 << 16);
  const std::string path = Folder.File("sa.txd");
  fixtures::SaveFile(path, writer.Bytes());

  const TRunResult all = RunCli({"list", "--json", "--all-formats", path});
  ASSERT_EQ(all.Status, 0) << all.Err;
  const json listed = json::parse(all.Out);
  ASSERT_EQ(listed["textures"].size(), 2u);
  EXPECT_EQ(listed["textures"][0]["Raster"]["Platform"], "Direct3D 9");
  EXPECT_EQ(listed["textures"][1]["Raster"]["Platform"], "Xbox");
  const TRunResult design = RunCli({"list", "--json", path});
  EXPECT_EQ(design.Status, 3);  // damaged: it ends before its last record
  // The damaged load still gives a whole JSON document, which can be parsed and has the count as
  // the header's four bytes say.
  EXPECT_EQ(json::parse(design.Out)["count"], 131074);

  const std::string out = Folder.File("sa-out");
  const TRunResult extract = RunCli({"extract", path, out, "--all-formats", "--format", "png"});
  EXPECT_EQ(extract.Status, 0) << extract.Err;
  for (const char* name : {"/sa.png", "/box.png"}) {
    const fixtures::TPngImage image = fixtures::DecodePng(fixtures::LoadFile(out + name));
    ASSERT_EQ(image.Width, 4u) << name;
    EXPECT_EQ(std::vector<std::uint8_t>(image.Rgba.begin(), image.Rgba.begin() + 4),
              (std::vector<std::uint8_t>{255, 0, 0, 255})) << name;
  }
}

}  // namespace
}  // namespace quorbel::cli
