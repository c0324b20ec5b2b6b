// DDS exchange from the command line: extract --format dds writes every texture's stored
// levels, and edit --replace and build put them back unchanged.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/tests/run_program.h"
#include "tests/support/dictionary_writer.h"
#include "tests/support/raster_writer.h"

namespace quorbel::cli {
namespace {

using namespace fixtures;

TRunResult RunCli(const std::vector<std::string>& arguments) { return RunProgram(QUORBEL_CLI, arguments); }

TBytes Blocks(std::size_t size, std::uint8_t seed) { return Scrambled(size, seed); }

// A DXT1 block in the three-colour mode with black at index 3, which the game draws opaque
// in a texture without its alpha flag.
TBytes ThreeColourBlock() { return {0x00, 0x00, 0xFF, 0xFF, 0x03, 0xC0, 0x30, 0x0C}; }

TBytes Joined(std::vector<TBytes> parts) {
  TBytes all;
  for (const TBytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Each layout and the formats DDS holds, with levels that are no downsampling of level 0,
// and a paletted texture that DDS cannot hold.
TBytes Exchange() {
  return TDictionaryWriter()
      .Add(RasterTexture({.Name = "dxt1", .RasterFormat = Format565, .Compression = Dxt1, .Width = 8, .Height = 8,
                          .Levels = {Joined({Blocks(24, 1), ThreeColourBlock()}), Blocks(8, 2), Blocks(8, 3),
                                     Blocks(8, 4)}}))
      .Add(RasterTexture({.Name = "dxt1a", .RasterFormat = Format1555, .Compression = Dxt1, .AlphaFlag = 1,
                          .Width = 4, .Height = 4, .Levels = {Blocks(8, 5)}}))
      .Add(RasterTexture({.Name = "dxt3", .RasterFormat = Format4444, .Compression = Dxt3, .AlphaFlag = 1, .Width = 8,
                          .Height = 4, .Levels = {Blocks(32, 6), Blocks(16, 7), Blocks(16, 8), Blocks(16, 9)}}))
      .Add(RasterTexture({.Name = "dxt5", .RasterFormat = Format4444, .Compression = Dxt5, .Width = 4, .Height = 4,
                          .Levels = {Blocks(16, 10), Blocks(16, 11), Blocks(16, 12)}}))
      .Add(RasterTexture({.Name = "rgba", .RasterFormat = Format8888, .AlphaFlag = 1, .Width = 3, .Height = 2,
                          .Levels = {Blocks(24, 13), Blocks(4, 14)}}))
      .Add(RasterTexture({.Name = "rgb565", .RasterFormat = Format565, .Width = 5, .Height = 3,
                          .Levels = {Blocks(30, 15), Blocks(4, 16), Blocks(2, 17)}}))
      .Add(D3D9Texture({.Name = "sa", .RasterFormat = Format4444, .D3DFormat = D3DDxt('5'),
                        .Flags = D3D9Compressed | D3D9Alpha, .Depth = 16, .Width = 4, .Height = 4,
                        .Levels = {Blocks(16, 18)}}))
      .Add(XboxTexture({.Name = "box", .Width = 8, .Height = 8, .Levels = {Blocks(32, 19), Blocks(8, 20), Blocks(8, 21),
                                                                         Blocks(8, 22)}}))
      .Add(RasterTexture({.Name = "pal", .RasterFormat = FormatPal8 | Format8888, .Width = 2, .Height = 1,
                          .Palette = TBytes(1024, 7), .Levels = {{0, 1}}}))
      .Bytes();
}

const char* const Exchanged[] = {"dxt1", "dxt1a", "dxt3", "dxt5", "rgba", "rgb565", "sa", "box"};

class DdsCli : public ::testing::Test {
protected:
  void SetUp() override { SaveFile(Input, Exchange()); }
  TRunResult Extract(const std::string& input, const std::string& dir) {
    return RunCli({"extract", input, dir, "--format", "dds", "--all-formats"});
  }
  std::string Dds(const std::string& name) const { return Folder.File("dds/" + name + ".dds"); }
  TTempFolder Folder;
  const std::string Input = Folder.File("in.txd");
  const std::string Output = Folder.File("out.txd");
};

TEST_F(DdsCli, ExtractedAndReplacedGivesTheDictionaryByteForByte) {
  const TRunResult extracted = Extract(Input, Folder.File("dds"));
  EXPECT_EQ(extracted.Status, 1) << extracted.Err;  // the paletted texture is passed over
  EXPECT_NE(extracted.Err.find("Cannot write texture \"pal\": a DDS file holds no palette"), std::string::npos)
      << extracted.Err;
  EXPECT_FALSE(std::filesystem::exists(Dds("pal")));
  std::vector<std::string> edit = {"edit", Input, "-o", Output};
  for (const char* name : Exchanged) {
    edit.push_back("--replace");
    edit.push_back(std::string(name) + "=" + Dds(name));
  }
  const TRunResult replaced = RunCli(edit);
  ASSERT_EQ(replaced.Status, 0) << replaced.Err;
  EXPECT_EQ(LoadFile(Output), Exchange());
}

// What goes into the file is the record's levels themselves, behind the header.
TEST_F(DdsCli, ExtractWritesTheStoredLevelsVerbatim) {
  Extract(Input, Folder.File("dds"));
  const struct {
    const char* Name;
    TBytes Levels;
  } cases[] = {
      {"dxt3", Joined({Blocks(32, 6), Blocks(16, 7), Blocks(16, 8), Blocks(16, 9)})},
      {"box", Joined({Blocks(32, 19), Blocks(8, 20), Blocks(8, 21), Blocks(8, 22)})},
      {"rgb565", Joined({Blocks(30, 15), Blocks(4, 16), Blocks(2, 17)})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TBytes file = LoadFile(Dds(c.Name));
    ASSERT_GT(file.size(), 128u);
    EXPECT_EQ(TBytes(file.begin(), file.begin() + 4), (TBytes{'D', 'D', 'S', ' '}));
    EXPECT_EQ(TBytes(file.begin() + 128, file.end()), c.Levels);
  }
}

TBytes Tail(const TBytes& file) { return file.size() < 128 ? TBytes{} : TBytes(file.begin() + 128, file.end()); }

// A dictionary built from the files holds the same levels: extracting it again gives the
// very files, but for the flag of DXT1's transparent black, which a new texture takes as
// transparency.
TEST_F(DdsCli, BuildTakesTheFilesLevelsCustomMipmapsIncluded) {
  Extract(Input, Folder.File("dds"));
  const TRunResult built = RunCli({"build", Output, Dds("dxt3"), Dds("rgba"), Dds("dxt1")});
  ASSERT_EQ(built.Status, 0) << built.Err;
  const TRunResult again = Extract(Output, Folder.File("again"));
  ASSERT_EQ(again.Status, 0) << again.Err;
  EXPECT_EQ(LoadFile(Folder.File("again/dxt3.dds")), LoadFile(Dds("dxt3")));
  EXPECT_EQ(LoadFile(Folder.File("again/rgba.dds")), LoadFile(Dds("rgba")));
  const TBytes dxt1 = LoadFile(Folder.File("again/dxt1.dds"));
  EXPECT_EQ(Tail(dxt1), Tail(LoadFile(Dds("dxt1"))));
  ASSERT_GT(dxt1.size(), 80u);
  EXPECT_EQ(dxt1[80], 0x4 | 0x1);  // FourCC, alpha pixels

  const TRunResult single = RunCli({"build", Output, "--mipmaps", "none", Dds("dxt3")});
  ASSERT_EQ(single.Status, 0) << single.Err;
  ASSERT_EQ(Extract(Output, Folder.File("single")).Status, 0);
  EXPECT_EQ(Tail(LoadFile(Folder.File("single/dxt3.dds"))), Blocks(32, 6));
}

TEST_F(DdsCli, ABrokenFileIsRefusedByNameAndNothingIsWritten) {
  SaveFile(Folder.File("bad.dds"), TBytes{'D', 'D', 'S', ' ', 124, 0, 0});
  const TRunResult result = RunCli({"edit", Input, "-o", Output, "--replace", "dxt1=" + Folder.File("bad.dds")});
  EXPECT_EQ(result.Status, 1);
  EXPECT_NE(result.Err.find("Cannot read image \"" + Folder.File("bad.dds") + "\": it ends after 7 bytes"),
            std::string::npos)
      << result.Err;
  EXPECT_FALSE(std::filesystem::exists(Output));
}

}  // namespace
}  // namespace quorbel::cli
