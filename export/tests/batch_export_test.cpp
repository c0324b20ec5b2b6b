#include <algorithm>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "dictionary/byte_sink.h"
#include "dictionary/errors.h"
#include "dictionary/native_path.h"
#include "export/batch_export.h"
#include "export/file_names.h"
#include "image_readers.h"
#include "png_reader.h"
#include "tests/support/dictionary_writer.h"
#include "tests/support/null_receiver.h"
#include "tests/support/raster_writer.h"
#include "texture_fixtures.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/system_call_log.h"

namespace quorbel {
namespace {

using fixtures::TBytes;
using fixtures::TTextureSpec;
using fixtures::Texture;
using fixtures::Red565;
using fixtures::Blue565;

using fixtures::TNullReceiver;

class BatchExport : public ::testing::Test {
protected:
  void SetUp() override {
    std::filesystem::create_directory(Out);
    Settings.Dir = Out;
  }

  void Load(const fixtures::TDictionaryWriter& writer) {
    fixtures::SaveFile(Dictionary, writer.Bytes());
    TNullReceiver receiver;
    LoadDictionary(Dictionary, Textures, Flags, receiver);
    Flags.assign(Flags.size(), true);
  }

  std::uint32_t Run() {
    TExportEvents events;
    events.PassedOver = [this](std::size_t index, const std::string& path) {
      PassedOver.push_back(index);
      KeptFiles.push_back(path);
    };
    events.Renamed = [this](std::size_t index, const std::string& wanted, const std::string& written) {
      Renamed.push_back(std::to_string(index) + ": " + wanted + " -> " + written);
    };
    events.Refused = [this](std::size_t index, const std::string& message) {
      Refused.push_back(std::to_string(index) + ": " + message);
    };
    events.Written = HandOver;
    return ExportTextures(Settings, Flags, Textures, TFileSource(Dictionary), Pixels, Header, Dialogs, events);
  }
  std::function<void(const std::vector<std::string>&)> HandOver;  // empty: the run syncs itself

  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(FileSystemPath(Out)))
      names.push_back(Utf8Path(item.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
  }

  // A run of its own into an empty folder, with what it refused alone.
  std::uint32_t RunAfresh() {
    std::filesystem::remove_all(Out);
    std::filesystem::create_directory(Out);
    Refused.clear();
    return Run();
  }

  void Plant(const std::string& name) { fixtures::SaveFile(Out + name, {'o', 'l', 'd'}); }
  bool StillOld(const std::string& name) const { return fixtures::LoadFile(Out + name) == TBytes{'o', 'l', 'd'}; }

  std::vector<std::string> Questions() const {
    std::vector<std::string> texts;
    for (const auto& call : Dialogs.Calls) {
      EXPECT_EQ(call.Kind, "question");
      EXPECT_EQ(call.Caption, "Overwrite existing file?");
      texts.push_back(call.Text);
    }
    return texts;
  }
  std::string Asked(const std::string& name) const { return Out + name + "\r\nalready exists! Overwrite?"; }

  fixtures::TTempFolder Folder;
  const std::string Dictionary = Folder.File("cars.txd");
  const std::string Out = Folder.Path() + "/out/";
  TCatalogue Textures;
  TExportFlags Flags;
  TPixelGrid Pixels;
  TTextureHeader Header;
  fixtures::TScriptedDialogs Dialogs;
  TExportSettings Settings;
  std::vector<std::size_t> PassedOver;
  std::vector<std::string> KeptFiles;
  std::vector<std::string> Renamed;
  std::vector<std::string> Refused;  // "index: message"
};

TEST_F(BatchExport, FilesPerFormatAndAlphaSetting) {
  struct TCase {
    std::uint8_t Format;
    bool Alphas;
    std::vector<std::string> Files;
  };
  const TCase cases[] = {
      {0, true, {"grass.bmp", "grassm.bmp", "road.bmp"}},
      {1, true, {"grass.jpg", "grassm.jpg", "road.jpg"}},
      {2, true, {"grass.tga", "road.tga"}},  // the Targa file carries the alpha itself
      {3, true, {"grass.png", "road.png"}},  // and so does the PNG file
      {0, false, {"grass.bmp", "road.bmp"}},
      {1, false, {"grass.jpg", "road.jpg"}},
  };
  // road has an alpha name but no alpha channel: it never gets an alpha file.
  Load(fixtures::TDictionaryWriter().Add(Texture("grass", "grassm", true)).Add(Texture("road", "roadm", false)));
  for (const TCase& c : cases) {
    std::filesystem::remove_all(Out);
    std::filesystem::create_directory(Out);
    Settings.Format = c.Format;
    Settings.ExportAlphas = c.Alphas;
    EXPECT_EQ(Run(), 2u) << int{c.Format} << c.Alphas;  // once per texture, however many files
    EXPECT_EQ(Files(), c.Files) << int{c.Format} << c.Alphas;
  }
  EXPECT_TRUE(Dialogs.Calls.empty());
}

// The RGBA bytes of a PNG file, row by row.
std::vector<std::uint8_t> PngPixels(const std::string& path) { return fixtures::DecodePng(fixtures::LoadFile(path)).Rgba; }

TEST_F(BatchExport, PngHoldsLevelZeroWithAlphaAndOpaqueOnesWithout) {
  Load(fixtures::TDictionaryWriter().Add(Texture("grass", "grassm", true)).Add(Texture("road", "", false)));
  Settings.Format = 3;
  ASSERT_EQ(Run(), 2u);
  const fixtures::TPngImage grass = fixtures::DecodePng(fixtures::LoadFile(Out + "grass.png"));
  ASSERT_EQ(grass.Width, 8u);
  ASSERT_EQ(grass.Height, 4u);
  EXPECT_TRUE(grass.HasAlphaChannel);
  EXPECT_EQ((std::vector<std::uint8_t>(grass.Rgba.begin(), grass.Rgba.begin() + 4)),
            (std::vector<std::uint8_t>{248, 0, 0, 85}));
  EXPECT_EQ((std::vector<std::uint8_t>(grass.Rgba.end() - 4, grass.Rgba.end())),
            (std::vector<std::uint8_t>{0, 252, 0, 170}));
  EXPECT_FALSE(fixtures::DecodePng(fixtures::LoadFile(Out + "road.png")).HasAlphaChannel);
}

// A dictionary of the kinds the game holds: a paletted texture, a 32-bit one, a DXT1
// texture whose alpha flag is set (its transparent black is alpha), the default DXT3,
// and a 32-bit texture whose raster format names no pixel format, which the reader refuses.
fixtures::TDictionaryWriter GameTextures() {
  using namespace fixtures;
  TTextureSpec sign = RasterTexture({.Name = "sign", .RasterFormat = FormatPal8 | Format8888, .Width = 2, .Height = 1,
                                     .Palette = PackPalette({{10, 20, 30, 40}, {50, 60, 70, 255}}, 256),
                                     .Levels = {{1, 0}}});
  sign.AlphaName = "signm";
  TTextureSpec panel = RasterTexture({.Name = "panel", .RasterFormat = Format888, .Width = 1, .Height = 1,
                                      .Levels = {{1, 2, 3, 4}}});
  TTextureSpec fence = RasterTexture({.Name = "fence", .RasterFormat = Format1555, .Compression = Dxt1,
                                      .AlphaFlag = 1, .Width = 4, .Height = 4,
                                      .Levels = {{0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}});
  fence.AlphaName = "fencem";
  TTextureSpec raw = RasterTexture({.Name = "raw", .RasterFormat = 0, .Width = 1, .Height = 1, .Levels = {{9, 9, 9, 9}}});
  raw.Depth = 32;
  return std::move(TDictionaryWriter().Add(sign).Add(panel).Add(fence).Add(Texture("glass", "glassm", true)).Add(raw));
}

// With the mode on, every texture the reader takes is written, the alpha image follows
// the alpha the texture really has, and a refused texture is passed over and named while
// the run goes on; with it off the same dictionary gives the default files alone.
TEST_F(BatchExport, EveryFormatModeWritesWhatTheReaderTakesAndNamesWhatItRefuses) {
  struct TCase {
    bool AllFormats;
    std::uint8_t Format;
    std::vector<std::string> Files;
    std::uint32_t Count;
  };
  const TCase cases[] = {
      {false, 0, {"fence.bmp", "glass.bmp", "glassm.bmp"}, 2},  // DXT1 has no alpha to the default path
      {true, 0, {"fence.bmp", "fencem.bmp", "glass.bmp", "glassm.bmp", "panel.bmp", "sign.bmp", "signm.bmp"}, 4},
      {true, 3, {"fence.png", "glass.png", "panel.png", "sign.png"}, 4},
  };
  Load(GameTextures());
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.AllFormats) + " " + std::to_string(c.Format));
    Settings.AllFormats = c.AllFormats;
    Settings.Format = c.Format;
    EXPECT_EQ(RunAfresh(), c.Count);
    EXPECT_EQ(Files(), c.Files);
    if (c.AllFormats) {
      ASSERT_EQ(Refused.size(), 1u);
      EXPECT_TRUE(Refused[0].starts_with("4: Cannot decode texture \"raw\": its raster format 0x0000")) << Refused[0];
    } else {
      EXPECT_TRUE(Refused.empty());
    }
  }
  // Palette entries 1 and 0 (R, G, B, A); 888 pixels are opaque; DXT1's code 3 in its
  // three-colour mode is transparent black under the alpha flag.
  EXPECT_EQ(PngPixels(Out + "sign.png"), (std::vector<std::uint8_t>{50, 60, 70, 255, 10, 20, 30, 40}));
  EXPECT_EQ(PngPixels(Out + "panel.png"), (std::vector<std::uint8_t>{3, 2, 1, 255}));
  const std::vector<std::uint8_t> fence = PngPixels(Out + "fence.png");
  ASSERT_EQ(fence.size(), 4u * 16);
  EXPECT_EQ((std::vector<std::uint8_t>(fence.begin(), fence.begin() + 4)), (std::vector<std::uint8_t>{0, 0, 0, 0}));
  EXPECT_EQ(NameFromBytes(&Header.Bytes[32], 32), "raw");  // the header read last
}

TEST_F(BatchExport, TargaHoldsLevelZeroAtTheHeaderSizeWithAlpha) {
  TTextureSpec texture = Texture("grass", "grassm", true);
  texture.StoredSizes = {16};  // a level size that disagrees with the header plays no part
  Load(fixtures::TDictionaryWriter().Add(texture));
  Settings.Format = 2;
  ASSERT_EQ(Run(), 1u);
  TBytes expected = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 0, 4, 0, 0x20, 0x28};
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) expected.insert(expected.end(), {0, 0, 248, 85});
    for (int x = 0; x < 4; ++x) expected.insert(expected.end(), {0, 252, 0, 170});
  }
  EXPECT_EQ(fixtures::LoadFile(Out + "grass.tga"), expected);
  EXPECT_EQ(Header.Width(), 8);
  EXPECT_EQ(Header.Height(), 4);
}

TEST_F(BatchExport, BitmapAndJpegHoldColourAndGreyAlpha) {
  Load(fixtures::TDictionaryWriter().Add(Texture("grass", "grassm", true)));
  // JPEG keeps colour at half resolution, so the columns beside the red-green border
  // blur; there only the outer columns are compared.
  struct TCase {
    std::uint8_t Format;
    const char* Extension;
    int Tolerance;
    std::uint32_t BorderMargin;
  };
  for (const TCase c : {TCase{0, ".bmp", 0, 0}, TCase{1, ".jpg", 8, 2}}) {
    Settings.Format = c.Format;
    ASSERT_EQ(Run(), 1u);
    if (!fixtures::HasImageMagick) continue;
    const auto colour = fixtures::ReadWithImageMagick(Out + "grass" + c.Extension);
    const auto alpha = fixtures::ReadWithImageMagick(Out + "grassm" + c.Extension);
    ASSERT_EQ(colour.Width, 8u);
    ASSERT_EQ(colour.Height, 4u);
    ASSERT_EQ(alpha.Width, 8u);
    ASSERT_EQ(alpha.Height, 4u);
    for (std::uint32_t y = 0; y < 4; ++y)
      for (std::uint32_t x = 0; x < 8; ++x) {
        if (x + c.BorderMargin >= 4 && x < 4 + c.BorderMargin) continue;
        const bool left = x < 4;
        const std::uint8_t want[3] = {std::uint8_t(left ? 248 : 0), std::uint8_t(left ? 0 : 252), 0};
        const int grey = left ? 85 : 170;
        for (int k = 0; k < 3; ++k) {
          EXPECT_NEAR(colour.At(x, y)[k], want[k], c.Tolerance) << c.Extension << " " << x << "," << y;
          EXPECT_NEAR(alpha.At(x, y)[k], grey, c.Tolerance) << c.Extension << " " << x << "," << y;
        }
      }
  }
  if (!fixtures::HasImageMagick) GTEST_SKIP() << fixtures::NoImageMagick;
}

TEST_F(BatchExport, PassesOverUntickedAndUndecodableTextures) {
  TTextureSpec deep = Texture("deep", "", false);
  deep.Depth = 32;
  TTextureSpec plain = Texture("plain", "", false);
  plain.Compression = 0;
  TTextureSpec odd = Texture("odd", "", false);
  odd.Compression = 2;
  Load(fixtures::TDictionaryWriter().Add(Texture("a", "", false)).Add(Texture("b", "", false)).Add(deep)
           .Add(plain).Add(odd).Add(Texture("c", "", false, Blue565)));
  Flags[1] = false;
  EXPECT_EQ(Run(), 2u);
  EXPECT_EQ(Files(), (std::vector<std::string>{"a.bmp", "c.bmp"}));
  EXPECT_EQ(NameFromBytes(&Header.Bytes[32], 32), "c");  // the last texture decoded
}

// A picture the format cannot hold is that texture's problem alone: it is named through
// the run's events, and the textures behind it are still written.
TEST_F(BatchExport, PictureTheFormatRefusesStopsNoOtherTexture) {
  const TTextureSpec flat{.Name = "flat", .Width = 0, .Height = 4, .Compression = 1};  // no level, so it loads
  const TTextureSpec wide{.Name = "wide", .Width = 65504, .Height = 4, .Compression = 1,
                          .Levels = {TBytes(65504 / 4 * 8, 0)}};  // longer than JPEG's 65,500 pixels
  Load(fixtures::TDictionaryWriter().Add(Texture("a", "", false)).Add(flat).Add(wide).Add(Texture("b", "am", true)));
  struct TCase {
    std::uint8_t Format;
    std::uint32_t Count;
    std::vector<std::string> Files;
    std::vector<std::string> Refused;
  };
  const TCase cases[] = {
      {1, 2, {"a.jpg", "am.jpg", "b.jpg"},
       {"1: Cannot write texture \"flat\": JPEG compression failed: Empty JPEG image (DNL not supported).",
        "2: Cannot write texture \"wide\": JPEG compression failed: Maximum supported image dimension is 65500 pixels."}},
      {3, 3, {"a.png", "b.png", "wide.png"},
       {"1: Cannot write texture \"flat\": PNG compression failed: an image of 0 x 0 pixels has nothing to write."}},
      {0, 4, {"a.bmp", "am.bmp", "b.bmp", "flat.bmp", "wide.bmp"}, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(ExportExtensions[c.Format]);
    Settings.Format = c.Format;
    EXPECT_EQ(RunAfresh(), c.Count);
    EXPECT_EQ(Files(), c.Files);
    EXPECT_EQ(Refused, c.Refused);
  }
}

TEST_F(BatchExport, NothingTickedWritesNothing) {
  Load(fixtures::TDictionaryWriter().Add(Texture("a", "", false)));
  Flags.assign(Flags.size(), false);
  EXPECT_EQ(Run(), 0u);
  EXPECT_TRUE(Files().empty());
}

TEST_F(BatchExport, OverwriteQuestionsInTheirOrder) {
  struct TCase {
    const char* Title;
    bool MainExists;
    bool AlphaExists;
    std::deque<bool> Answers;
    std::vector<std::string> AskedAbout;
    bool Written;
  };
  const TCase cases[] = {
      {"main exists, Yes", true, false, {true}, {"grass.bmp"}, true},
      {"main exists, No", true, false, {false}, {"grass.bmp"}, false},
      {"both exist, Yes Yes", true, true, {true, true}, {"grass.bmp", "grassm.bmp"}, true},
      {"both exist, Yes No", true, true, {true, false}, {"grass.bmp", "grassm.bmp"}, false},
      {"both exist, No", true, true, {false}, {"grass.bmp"}, false},
      {"alpha exists, No", false, true, {false}, {"grassm.bmp"}, false},
  };
  Load(fixtures::TDictionaryWriter().Add(Texture("grass", "grassm", true)));
  Settings.Overwrite = false;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Title);
    std::filesystem::remove_all(Out);
    std::filesystem::create_directory(Out);
    if (c.MainExists) Plant("grass.bmp");
    if (c.AlphaExists) Plant("grassm.bmp");
    Dialogs.Calls.clear();
    Dialogs.YesNoAnswers = c.Answers;
    PassedOver.clear();

    EXPECT_EQ(Run(), c.Written ? 1u : 0u);
    std::vector<std::string> expected;
    for (const std::string& name : c.AskedAbout) expected.push_back(Asked(name));
    EXPECT_EQ(Questions(), expected);
    EXPECT_EQ(PassedOver, c.Written ? std::vector<std::size_t>{} : std::vector<std::size_t>{0});
    if (c.Written) {
      EXPECT_EQ(Files(), (std::vector<std::string>{"grass.bmp", "grassm.bmp"}));
      EXPECT_FALSE(StillOld("grass.bmp"));
      EXPECT_FALSE(StillOld("grassm.bmp"));
    } else {
      // A No passes over the whole texture: old files untouched, missing ones not made.
      EXPECT_EQ(std::filesystem::exists(Out + "grass.bmp"), c.MainExists);
      EXPECT_EQ(std::filesystem::exists(Out + "grassm.bmp"), c.AlphaExists);
      if (c.MainExists) {
        EXPECT_TRUE(StillOld("grass.bmp"));
      }
      if (c.AlphaExists) {
        EXPECT_TRUE(StillOld("grassm.bmp"));
      }
    }
  }
}

TEST_F(BatchExport, OverwriteOnAsksNothingAndReplaces) {
  Load(fixtures::TDictionaryWriter().Add(Texture("grass", "grassm", true)));
  Plant("grass.jpg");
  Plant("grassm.jpg");
  Settings.Format = 1;
  EXPECT_EQ(Run(), 1u);
  EXPECT_TRUE(Dialogs.Calls.empty());
  EXPECT_FALSE(StillOld("grass.jpg"));
  EXPECT_FALSE(StillOld("grassm.jpg"));
}

// Red left half: a colour image; grey 85: an alpha image; blue left half: the second
// texture's colour image.
std::string Content(const fixtures::TRgbImage& image) {
  const auto* pixel = image.At(0, 0);
  if (pixel[0] == 248 && pixel[2] == 0) return "red";
  if (pixel[0] == 0 && pixel[2] == 248) return "blue";
  if (pixel[0] == 85 && pixel[1] == 85 && pixel[2] == 85) return "grey";
  return "other";
}

// One run never writes two files under one name: the later one gets a distinct name,
// with the overwrite option on or off, and the run counts what it really wrote.
TEST_F(BatchExport, RunNeverReplacesAFileItWroteItself) {
  struct TCase {
    const char* Title;
    std::vector<TTextureSpec> Textures;
    bool Overwrite;
    std::vector<std::pair<std::string, std::string>> Files;  // name, content
    std::vector<std::string> Renamed;
  };
  const TCase cases[] = {
      {"two textures of one name",
       {Texture("dup", "", false, Red565), Texture("dup", "", false, Blue565)},
       false,
       {{"dup.bmp", "red"}, {"dup_2.bmp", "blue"}},
       {"1: dup.bmp -> dup_2.bmp"}},
      {"alpha name equal to the texture's own",
       {Texture("same", "same", true)},
       true,
       {{"same.bmp", "red"}, {"same_2.bmp", "grey"}},
       {"0: same.bmp -> same_2.bmp"}},
      {"alpha name equal to a later texture's name",
       {Texture("a", "b", true), Texture("b", "", false, Blue565)},
       true,
       {{"a.bmp", "red"}, {"b.bmp", "grey"}, {"b_2.bmp", "blue"}},
       {"1: b.bmp -> b_2.bmp"}},
      {"a texture named like a distinct name",
       {Texture("x", "", false, Red565), Texture("x", "", false, Blue565), Texture("x_2", "x", true)},
       true,
       {{"x.bmp", "red"}, {"x_2.bmp", "blue"}, {"x_2_2.bmp", "red"}, {"x_3.bmp", "grey"}},
       {"1: x.bmp -> x_2.bmp", "2: x_2.bmp -> x_2_2.bmp", "2: x.bmp -> x_3.bmp"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Title);
    fixtures::TDictionaryWriter writer;
    for (const TTextureSpec& texture : c.Textures) writer.Add(texture);
    Load(writer);
    // A second run into the same folder chooses the same names and, with the option on,
    // replaces its own files of the first run instead of adding more.
    for (const bool again : {false, true}) {
      if (again && !c.Overwrite) continue;
      if (!again) {
        std::filesystem::remove_all(Out);
        std::filesystem::create_directory(Out);
      }
      Settings.Overwrite = c.Overwrite;
      Renamed.clear();
      EXPECT_EQ(Run(), c.Textures.size());
      std::vector<std::string> names;
      for (const auto& [name, content] : c.Files) {
        names.push_back(name);
        if (fixtures::HasImageMagick) {
          EXPECT_EQ(Content(fixtures::ReadWithImageMagick(Out + name)), content) << name;
        }
      }
      std::sort(names.begin(), names.end());
      EXPECT_EQ(Files(), names);
      std::vector<std::string> renamed;
      for (const std::string& line : c.Renamed) {
        const auto arrow = line.find(" -> ");
        renamed.push_back(line.substr(0, 3) + Out + line.substr(3, arrow - 3) + " -> " + Out + line.substr(arrow + 4));
      }
      EXPECT_EQ(Renamed, renamed);
    }
  }
  EXPECT_TRUE(Dialogs.Calls.empty());
  if (!fixtures::HasImageMagick) GTEST_SKIP() << "the contents of the files " << fixtures::NoImageMagick;
}

TEST_F(BatchExport, FileThatExistedBeforeTheRunKeepsTheOverwriteRule) {
  Load(fixtures::TDictionaryWriter().Add(Texture("same", "same", true)));
  Settings.Overwrite = false;
  Plant("same.bmp");
  Plant("same_2.bmp");
  Dialogs.YesNoAnswers = {true, false};
  EXPECT_EQ(Run(), 0u);
  EXPECT_EQ(Questions(), (std::vector<std::string>{Asked("same.bmp"), Asked("same_2.bmp")}));
  EXPECT_EQ(KeptFiles, std::vector<std::string>{Out + "same_2.bmp"});
  EXPECT_TRUE(StillOld("same.bmp"));
  EXPECT_TRUE(StillOld("same_2.bmp"));
}

// Without the overwrite option a file is replaced only after a Yes about it: one that
// appears between the check and the rename stays, and the texture is passed over.
TEST_F(BatchExport, FileThatAppearsAfterTheCheckIsNotReplaced) {
  Load(fixtures::TDictionaryWriter().Add(Texture("grass", "grassm", true)).Add(Texture("road", "", false)));
  Settings.Overwrite = false;
  Plant("grassm.bmp");
  Dialogs.YesNoAnswers = {true};
  // The question about the alpha file comes after the check of the main file: another
  // program writes the main file while it is open.
  Dialogs.OnQuestion = [this](const std::string&) { Plant("grass.bmp"); };
  EXPECT_EQ(Run(), 1u);
  EXPECT_EQ(Questions(), std::vector<std::string>{Asked("grassm.bmp")});
  EXPECT_EQ(PassedOver, std::vector<std::size_t>{0});
  EXPECT_EQ(KeptFiles, std::vector<std::string>{Out + "grass.bmp"});
  EXPECT_TRUE(StillOld("grass.bmp"));
  EXPECT_TRUE(StillOld("grassm.bmp"));  // nothing of the texture is written
  EXPECT_EQ(Files(), (std::vector<std::string>{"grass.bmp", "grassm.bmp", "road.bmp"}));
}

TEST_F(BatchExport, EmptyAlphaNameWritesTheExtensionAlone) {
  Load(fixtures::TDictionaryWriter().Add(Texture("grass", "", true)));
  EXPECT_EQ(Run(), 1u);
  EXPECT_EQ(Files(), (std::vector<std::string>{".bmp", "grass.bmp"}));
}

// Thousands of files are not flushed one by one: the run syncs their file system once,
// after its last file is in place.
TEST_F(BatchExport, RunPutsItsFilesOnTheDiskOnceAtItsEnd) {
#ifdef _WIN32
  GTEST_SKIP() << fixtures::NoSystemCallLog;
#else
  Load(fixtures::TDictionaryWriter().Add(Texture("a", "am", true)).Add(Texture("b", "", false)));
  std::vector<std::string> calls;
  {
    const fixtures::TSystemCallLog log;
    EXPECT_EQ(Run(), 2u);
    calls = log.Entries();
  }
  const std::string out = std::filesystem::canonical(Out).string();
  ASSERT_EQ(calls.size(), 4u);
  for (std::size_t k = 0; k < 3; ++k) EXPECT_TRUE(calls[k].starts_with("rename " + out + "/.quorbel-")) << calls[k];
  EXPECT_TRUE(calls[2].ends_with(" " + out + "/b.bmp")) << calls[2];
  EXPECT_EQ(calls[3], "syncfs " + out);
#endif
}

// A caller that runs many batches takes their files over and syncs them once, however many
// folders they lie in, on every way out of each batch.
TEST_F(BatchExport, HandedOverFilesAreSyncedOncePerFileSystem) {
  Load(fixtures::TDictionaryWriter().Add(Texture("a", "am", true)).Add(Texture("b", "", false)));
  std::vector<std::string> handed;
  HandOver = [&](const std::vector<std::string>& paths) { handed.insert(handed.end(), paths.begin(), paths.end()); };
  std::vector<std::string> calls;
  {
#ifndef _WIN32
    const fixtures::TSystemCallLog log;
#endif
    EXPECT_EQ(Run(), 2u);
    Settings.Dir = Out + "second/";
    std::filesystem::create_directory(Settings.Dir);
    std::filesystem::create_directory(Settings.Dir + "b.bmp");  // in the way: the run ends at an error
    EXPECT_THROW(Run(), EFileCreateError);
    SyncWrittenFiles(handed);
#ifndef _WIN32
    calls = log.Entries();
#endif
  }
  EXPECT_EQ(handed, (std::vector<std::string>{Out + "a.bmp", Out + "am.bmp", Out + "b.bmp", Out + "second/a.bmp",
                                              Out + "second/am.bmp"}));
#ifdef _WIN32
  GTEST_SKIP() << "the sync calls themselves: " << fixtures::NoSystemCallLog;
#endif
  std::erase_if(calls, [](const std::string& call) { return call.starts_with("rename "); });
  EXPECT_EQ(calls, std::vector<std::string>{"syncfs " + std::filesystem::canonical(Out).string()});
}

TEST_F(BatchExport, EntriesBehindADamagedTextureAreNotWritten) {
  // A good dictionary first, so that a stale entry would show up under its old name.
  Load(fixtures::TDictionaryWriter().Add(Texture("old0", "", false)).Add(Texture("old1", "", false))
           .Add(Texture("old2", "", false)).Add(Texture("old3", "", false)));
  TTextureSpec broken = Texture("broken", "", false);
  broken.RecordLength = 100000;
  Load(fixtures::TDictionaryWriter().Add(Texture("fine", "", false)).Add(broken).Count(4));
  ASSERT_EQ(Textures.size(), 4u);
  EXPECT_EQ(Run(), 2u);
  EXPECT_EQ(Files(), (std::vector<std::string>{"broken.bmp", "fine.bmp"}));
}

TEST_F(BatchExport, FileThatCannotBeCreatedEndsTheRunKeepingEarlierFiles) {
  Load(fixtures::TDictionaryWriter().Add(Texture("a", "", false)).Add(Texture("b", "", false))
           .Add(Texture("c", "", false)));
  std::filesystem::create_directory(Out + "b.tga");  // in the way of b's file
  Settings.Format = 2;
  EXPECT_THROW(Run(), EFileCreateError);
  EXPECT_EQ(Files(), (std::vector<std::string>{"a.tga", "b.tga"}));
  EXPECT_TRUE(std::filesystem::is_directory(Out + "b.tga"));
}

TEST_F(BatchExport, MissingDictionaryEndsTheRun) {
  Load(fixtures::TDictionaryWriter().Add(Texture("a", "", false)));
  std::filesystem::remove(Dictionary);
  EXPECT_THROW(Run(), EFileOpenError);
  EXPECT_TRUE(Files().empty());
}

// Names that a file system refuses (Windows refuses the most) still give one file each,
// inside the folder, and none of them ends the run.
TEST_F(BatchExport, HostileNamesNeitherLeaveTheFolderNorStopTheRun) {
  const char* const names[] = {"../up", "..\\back", "C:\\evil", "D:drive", "a:stream", "what?", "pipe|",
                               "star*", "lt<gt>", "say\"hi\"", "CON", "nul.x", "Com1", "LPT\xB9", "ctrl\x01x"};
  fixtures::TDictionaryWriter writer;
  for (const char* name : names) writer.Add(Texture(name, "", false));
  Load(writer);
  Settings.Format = 2;
  EXPECT_EQ(Run(), std::size(names));
  EXPECT_EQ(Files().size(), std::size(names));
  std::vector<std::string> top;
  for (const auto& item : std::filesystem::directory_iterator(Folder.Path())) top.push_back(item.path().filename().string());
  std::sort(top.begin(), top.end());
  EXPECT_EQ(top, (std::vector<std::string>{"cars.txd", "out"}));
}

TEST_F(BatchExport, NamesStayInsideTheFolderAndBecomeUtf8) {
  Load(fixtures::TDictionaryWriter().Add(Texture("../up", "", false)).Add(Texture("caf\xE9", "", false)));
  Settings.Format = 2;
  EXPECT_EQ(Run(), 2u);
  EXPECT_FALSE(std::filesystem::exists(Folder.File("up.tga")));
  EXPECT_EQ(Files(), (std::vector<std::string>{".._up.tga", "caf\xC3\xA9.tga"}));
}

}  // namespace
}  // namespace quorbel
