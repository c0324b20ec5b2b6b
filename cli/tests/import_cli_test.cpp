// quorbel-cli import: a folder that extract wrote goes back unchanged, byte for byte; only
// the images the user changed are encoded, and a second texture of a name is addressed as
// extract names it, NAME_2.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "archive/input_address.h"
#include "cli/tests/run_program.h"
#include "model/model_reader.h"
#include "tests/support/archive_writer.h"
#include "tests/support/dictionary_writer.h"
#include "tests/support/raster_writer.h"

namespace quorbel::cli {
namespace {

using namespace fixtures;

TRunResult RunCli(const std::vector<std::string>& arguments) { return RunProgram(QUORBEL_CLI, arguments); }

TBytes Blocks(std::size_t size, std::uint32_t seed) { return Scrambled(size, seed); }

// Each layout as the games store it: Direct3D 8 DXT1 with a chain, DXT3 with an alpha
// name, DXT5, 8888, PAL8; a name twice; Direct3D 9 DXT5 and A8R8G8B8; Xbox DXT1.
TBytes EveryPlatform() {
  return TDictionaryWriter()
      .Add(RasterTexture({.Name = "road", .RasterFormat = Format565, .Compression = Dxt1, .Width = 8, .Height = 8,
                          .Levels = {Blocks(32, 1), Blocks(8, 2), Blocks(8, 3), Blocks(8, 4)}}))
      .Add([] {
        TTextureSpec fence = RasterTexture({.Name = "fence", .RasterFormat = Format4444, .Compression = Dxt3,
                                            .AlphaFlag = 1, .Width = 4, .Height = 8, .Levels = {Blocks(32, 5)}});
        fence.AlphaName = "fencem";
        return fence;
      }())
      .Add(RasterTexture({.Name = "glow", .RasterFormat = Format4444, .Compression = Dxt5, .AlphaFlag = 1, .Width = 4,
                          .Height = 4, .Levels = {Blocks(16, 6)}}))
      .Add(RasterTexture({.Name = "dup", .RasterFormat = Format565, .Compression = Dxt1, .Width = 4, .Height = 4,
                          .Levels = {Blocks(8, 7)}}))
      .Add(RasterTexture({.Name = "rgba", .RasterFormat = Format8888, .AlphaFlag = 1, .Width = 3, .Height = 2,
                          .Levels = {Blocks(24, 8), Blocks(4, 9)}}))
      .Add(RasterTexture({.Name = "dup", .RasterFormat = Format565, .Compression = Dxt1, .Width = 4, .Height = 4,
                          .Levels = {Blocks(8, 10)}}))
      .Add(RasterTexture({.Name = "pal", .RasterFormat = FormatPal8 | Format8888, .Width = 2, .Height = 1,
                          .Palette = Blocks(1024, 11), .Levels = {{0, 1}}}))
      .Add(D3D9Texture({.Name = "sa", .RasterFormat = Format4444, .D3DFormat = D3DDxt('5'),
                        .Flags = D3D9Compressed | D3D9Alpha, .Depth = 16, .Width = 4, .Height = 4,
                        .Levels = {Blocks(16, 12)}}))
      .Add(D3D9Texture({.Name = "sargb", .Width = 2, .Height = 2, .Levels = {Blocks(16, 13), Blocks(4, 14)}}))
      .Add(XboxTexture({.Name = "box", .Width = 8, .Height = 8, .Levels = {Blocks(32, 15), Blocks(8, 16)}}))
      .Bytes();
}

// The places of the textures above, for the records a test changes.
constexpr std::size_t Road = 0, SecondDup = 5, Box = 9;

TTextureDictionary Model(const std::string& path) { return ReadTextureDictionary(TFileSource(path)); }

// A 32-bit Targa as extract writes it: an 18-byte header without image id, then blue,
// green, red and alpha per pixel.
constexpr std::size_t TargaHeader = 18;

// Changes one pixel.
void ChangeTargaPixel(const std::string& path) {
  TBytes file = LoadFile(path);
  ASSERT_GT(file.size(), TargaHeader + 4u);
  file[TargaHeader] ^= 0x80;
  SaveFile(path, file);
}

// Paints the picture over with a smooth opaque gradient, which every format stores closely.
void PaintTarga(const std::string& path) {
  TBytes file = LoadFile(path);
  const std::uint32_t width = file[12] | file[13] << 8;
  for (std::size_t k = TargaHeader; k + 4 <= file.size(); k += 4) {
    const std::size_t pixel = (k - TargaHeader) / 4;
    file[k] = 128;
    file[k + 1] = static_cast<std::uint8_t>(pixel % width * 12);
    file[k + 2] = static_cast<std::uint8_t>(pixel / width * 12);
    file[k + 3] = 255;
  }
  SaveFile(path, file);
}

// The mean difference of the two Targas' bytes of colour and alpha.
double MeanDifference(const TBytes& a, const TBytes& b) {
  EXPECT_EQ(a.size(), b.size());
  double sum = 0;
  for (std::size_t k = TargaHeader; k < a.size() && k < b.size(); ++k) sum += std::abs(a[k] - b[k]);
  return sum / static_cast<double>(a.size() - TargaHeader);
}

class ImportCli : public ::testing::Test {
protected:
  void SetUp() override { SaveFile(Input, EveryPlatform()); }
  // Extract's status is its own business here: some formats pass textures over.
  void Extract(const std::vector<std::string>& options) {
    std::vector<std::string> arguments = {"extract", Input, Dir};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const TRunResult extracted = RunCli(arguments);
    ASSERT_LT(extracted.Status, 2) << extracted.Err;
  }
  TRunResult Import(const std::vector<std::string>& more = {}) {
    std::vector<std::string> arguments = {"import", Dir, Input, "-o", Output};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return RunCli(arguments);
  }
  TTempFolder Folder;
  const std::string Input = Folder.File("in.txd");
  const std::string Output = Folder.File("out.txd");
  const std::string Dir = Folder.File("images");
};

TEST_F(ImportCli, AnUnchangedFolderGivesTheDictionaryByteForByte) {
  const std::vector<std::string> formats = {"bmp", "jpg", "tga", "png", "dds"};
  for (const std::string& format : formats)
    for (const bool allFormats : {false, true}) {
      SCOPED_TRACE(format + (allFormats ? " --all-formats" : ""));
      std::filesystem::remove_all(Dir);
      Extract(allFormats ? std::vector<std::string>{"--format", format, "--all-formats"}
                         : std::vector<std::string>{"--format", format});
      const TRunResult imported = Import();
      ASSERT_EQ(imported.Status, 0) << imported.Err;
      EXPECT_EQ(imported.Out, Output + ": 0 replaced, 10 kept, 0 added.\n");
      EXPECT_EQ(imported.Err, "");
      EXPECT_EQ(LoadFile(Output), EveryPlatform());
    }
}

// Only the edited textures change, and the game's reader decodes them to the edited
// pictures within what their formats keep; the second texture of a name is the one its
// NAME_2 file addresses.
TEST_F(ImportCli, OnlyTheEditedImagesReplaceTheirTextures) {
  Extract({"--format", "tga", "--all-formats"});
  const std::vector<std::string> edited = {"road.tga", "dup_2.tga", "box.tga"};
  for (const std::string& name : edited) PaintTarga(Dir + "/" + name);
  const TRunResult imported = Import();
  ASSERT_EQ(imported.Status, 0) << imported.Err;
  EXPECT_EQ(imported.Out, Output + ": 3 replaced, 7 kept, 0 added.\n");
  const TTextureDictionary before = Model(Input);
  const TTextureDictionary after = Model(Output);
  ASSERT_EQ(after.Textures.size(), before.Textures.size());
  const std::set<std::size_t> changed = {Road, SecondDup, Box};
  for (std::size_t k = 0; k < before.Textures.size(); ++k) {
    SCOPED_TRACE(k);
    if (!changed.contains(k)) {
      EXPECT_EQ(after.Textures[k], before.Textures[k]);
      continue;
    }
    EXPECT_NE(after.Textures[k].Levels, before.Textures[k].Levels);
    EXPECT_EQ(after.Textures[k].Fields.Name, before.Textures[k].Fields.Name);
    // Its platform's layout: the record kind, the compression id (Xbox's 12 for DXT1) and
    // the level count stay.
    EXPECT_EQ(after.Textures[k].Fields.Platform, before.Textures[k].Fields.Platform);
    EXPECT_EQ(after.Textures[k].Fields.Compression, before.Textures[k].Fields.Compression);
    EXPECT_EQ(after.Textures[k].Fields.LevelCount, before.Textures[k].Fields.LevelCount);
  }
  const std::string decoded = Folder.File("decoded");
  ASSERT_EQ(RunCli({"extract", Output, decoded, "--format", "tga", "--all-formats"}).Status, 0);
  for (const std::string& name : edited) {
    SCOPED_TRACE(name);
    EXPECT_LT(MeanDifference(LoadFile(decoded + "/" + name), LoadFile(Dir + "/" + name)), 8.0);  // DXT1 of a 2D gradient: 565 steps and a line per block
  }
}

// Whatever part of what extract wrote changes, the texture is encoded again: a colour, a
// bitmap's alpha image, an alpha, one byte of a stored level.
TEST_F(ImportCli, AnyChangeOfAnImageCounts) {
  const struct {
    const char* Format;
    const char* File;
    std::size_t Byte;  // from the end of the file, so that no header is touched
  } cases[] = {
      {"bmp", "fencem.bmp", 1},  // the grey alpha image of fence
      {"bmp", "fence.bmp", 1},
      {"dds", "road.dds", 1},    // the last level's last block
      {"tga", "glow.tga", 0},    // an alpha
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    std::filesystem::remove_all(Dir);
    Extract({"--format", c.Format, "--all-formats"});
    const std::string path = Dir + "/" + c.File;
    TBytes file = LoadFile(path);
    file[file.size() - 1 - c.Byte] ^= 0x5A;
    SaveFile(path, file);
    const TRunResult imported = Import();
    ASSERT_EQ(imported.Status, 0) << imported.Err;
    EXPECT_EQ(imported.Out, Output + ": 1 replaced, 9 kept, 0 added.\n");
  }
}

TEST_F(ImportCli, ImagesOfNoTextureAreNamedAndAddedOnlyWhenAsked) {
  Extract({"--format", "png", "--all-formats"});
  std::filesystem::copy_file(Dir + "/road.png", Dir + "/newroad.png");
  std::filesystem::copy_file(Dir + "/road.png", Dir + "/dup_3.png");
  const TRunResult listed = Import();
  ASSERT_EQ(listed.Status, 0) << listed.Err;
  EXPECT_EQ(listed.Out, Output + ": 0 replaced, 10 kept, 0 added.\n");
  EXPECT_EQ(listed.Err, "quorbel-cli: dup_3.png names no texture of " + Input +
                            "; left out (--add-new adds it as a new texture).\n"
                            "quorbel-cli: newroad.png names no texture of " + Input +
                            "; left out (--add-new adds it as a new texture).\n");
  EXPECT_EQ(LoadFile(Output), EveryPlatform());
  const TRunResult added = Import({"--add-new"});
  ASSERT_EQ(added.Status, 0) << added.Err;
  EXPECT_EQ(added.Out, Output + ": 0 replaced, 10 kept, 2 added.\n");
  const TTextureDictionary after = Model(Output);
  ASSERT_EQ(after.Textures.size(), 12u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(after.Textures[11].Fields.Name.data())), "newroad");
}

// Two changed images of one texture leave the choice to the user; nothing is written.
TEST_F(ImportCli, TwoChangedImagesOfOneTextureAreRefused) {
  Extract({"--format", "tga", "--all-formats"});
  Extract({"--format", "dds"});
  ChangeTargaPixel(Dir + "/road.tga");
  TBytes dds = LoadFile(Dir + "/road.dds");
  dds.back() ^= 1;
  SaveFile(Dir + "/road.dds", dds);
  const TRunResult imported = Import();
  EXPECT_EQ(imported.Status, 1);
  EXPECT_NE(imported.Err.find("both change the texture \"road\"; leave one of them in the folder."),
            std::string::npos)
      << imported.Err;
  EXPECT_FALSE(std::filesystem::exists(Output));
}

// What cannot be imported is said, and nothing is written.
TEST_F(ImportCli, RefusalsWriteNothing) {
  std::filesystem::create_directory(Dir);
  const struct {
    std::vector<std::string> Arguments;
    int Status;
    std::string Message;
  } cases[] = {
      {{"import", Folder.File("missing"), Input, "-o", Output}, 1, "Cannot read the folder"},
      {{"import", Dir, Folder.File("missing.txd"), "-o", Output}, 1, "missing.txd"},
      {{"import", Dir, Input}, 2, "-o OUT.txd or --in-place"},
      {{"import", Dir, Input, "-o", Output, "--in-place"}, 2, "excludes"},
      {{"import", "", Input, "-o", Output}, 2, "an empty argument"},
      {{"import", Dir, Input, "-o", "-"}, 2, "standard output carries its report"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Message);
    const TRunResult result = RunCli(c.Arguments);
    EXPECT_EQ(result.Status, c.Status);
    EXPECT_NE(result.Err.find(c.Message), std::string::npos) << result.Err;
    EXPECT_FALSE(std::filesystem::exists(Output));
  }
  EXPECT_EQ(LoadFile(Input), EveryPlatform());
}

// ARCHIVE.img/ENTRY.txd: the edited dictionary goes back into its entry, in place, as the
// archive writer puts it; the other members keep their bytes.
TEST_F(ImportCli, InPlaceIntoAnArchiveMember) {
  for (const bool version2 : {false, true}) {
    SCOPED_TRACE(version2 ? "version 2" : "version 1");
    std::filesystem::remove_all(Dir);
    const std::string archive = Folder.File(version2 ? "two.img" : "one.img");
    TArchiveWriter writer;
    writer.Add({.Name = "other.dff", .Data = TBytes(100, 9)}).Add({.Name = "cars.txd", .Data = EveryPlatform()});
    if (version2)
      writer.SaveV2(archive);
    else
      writer.SaveV1(archive, Folder.File("one.dir"));
    const std::string member = archive + "/cars.txd";
    ASSERT_EQ(RunCli({"extract", member, Dir, "--format", "tga", "--all-formats"}).Status, 0);
    ChangeTargaPixel(Dir + "/box.tga");
    ASSERT_EQ(RunCli({"import", Dir, Input, "-o", Output}).Status, 0);
    const TRunResult imported = RunCli({"import", Dir, member, "--in-place"});
    ASSERT_EQ(imported.Status, 0) << imported.Err;
    EXPECT_EQ(imported.Out, member + ": 1 replaced, 9 kept, 0 added.\n");
    ASSERT_EQ(RunCli({"extract", archive + "/other.dff", Folder.File("x")}).Status, 1);  // not a dictionary
    const TInput read = IdentifyInput(member);
    ASSERT_EQ(read.Kind, TInputKind::ArchiveMember) << read.Problem;
    const TTextureDictionary inArchive = ReadTextureDictionary(*read.Source);
    EXPECT_EQ(inArchive.Textures, Model(Output).Textures);
    const TInput other = IdentifyInput(archive + "/other.dff");
    ASSERT_EQ(other.Kind, TInputKind::ArchiveMember);
    const std::unique_ptr<TReadStream> stream = other.Source->Open();
    TBytes kept(100);
    ASSERT_EQ(stream->Read(kept.data(), kept.size()), 100);
    EXPECT_EQ(kept, TBytes(100, 9));
  }
}

// edit addresses the second texture of a name as extract names its file.
TEST_F(ImportCli, EditAddressesTheSecondTextureOfANameAsNAME_2) {
  Extract({"--format", "tga", "--all-formats"});
  const std::string image = Dir + "/road.tga";
  const struct {
    std::vector<std::string> Change;
    std::vector<std::string> Names;  // of the textures after the edit, from place 3 on
  } cases[] = {
      {{"--remove", "dup_2"}, {"dup", "rgba", "pal"}},
      {{"--rename", "dup_2=second"}, {"dup", "rgba", "second"}},
      {{"--replace", "dup_2=" + image}, {"dup", "rgba", "dup"}},
      {{"--remove", "dup"}, {"rgba", "dup", "pal"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Change[0] + " " + c.Change[1]);
    std::vector<std::string> arguments = {"edit", Input, "-o", Output};
    arguments.insert(arguments.end(), c.Change.begin(), c.Change.end());
    const TRunResult edited = RunCli(arguments);
    ASSERT_EQ(edited.Status, 0) << edited.Err;
    const TTextureDictionary after = Model(Output);
    std::vector<std::string> names;
    for (std::size_t k = 3; k < 6; ++k)
      names.push_back(reinterpret_cast<const char*>(after.Textures[k].Fields.Name.data()));
    EXPECT_EQ(names, c.Names);
    if (c.Change[0] == "--replace") {
      EXPECT_NE(after.Textures[SecondDup].Levels, Model(Input).Textures[SecondDup].Levels);
      EXPECT_EQ(after.Textures[3], Model(Input).Textures[3]);
    }
  }
}

}  // namespace
}  // namespace quorbel::cli
