// Extract > Actual Image: the shown picture or the decoded grid into one file of the
// chosen type.
#include <array>
#include <filesystem>

#include "dictionary/native_path.h"
#include "export/tests/image_readers.h"
#include "export/tests/png_reader.h"
#include "export/tests/texture_fixtures.h"
#include "core_fixture.h"

namespace quorbel::testing {
namespace {

using fixtures::EveryKindOfTexture;
using fixtures::ThreeTextures;

class SaveTest : public CoreTest {
protected:
  void Show(int line, bool alphaView) {
    View.Alpha = alphaView;
    Select(line);
  }
  // Saves through the dialog's answer; returns the bytes written, none when nothing was.
  TBytes Save(const std::string& name, int type) {
    Dialogs.SaveAnswers.push_back(TSaveChoice{Folder.File(name), type});
    Core.RunHandler([this] { Core.SaveImage1Click(); });
    if (!std::filesystem::exists(FileSystemPath(Folder.File(name)))) return {};
    return fixtures::LoadFile(Folder.File(name));
  }
  std::string LastProposal() const { return Dialogs.SaveRequests.back().FileName; }
};

TEST_F(SaveTest, ProposesTheShownNameAndKeepsTheFileType) {
  Open(Write("cars.txd", ThreeTextures()));
  Show(0, true);
  Dialogs.SaveAnswers.push_back(std::nullopt);
  Core.RunHandler([this] { Core.SaveImage1Click(); });
  ASSERT_EQ(Dialogs.SaveRequests.size(), 1u);
  const TSaveRequest& first = Dialogs.SaveRequests[0];
  EXPECT_EQ(first.FileName, "grassm");
  EXPECT_EQ(first.Filter,
            "24bit Windows Bitmap (*.bmp)|*.bmp|Compressed JPEG (*.jpg)|*.jpg|32bit Targa Bitmap (*.tga)|*.tga|"
            "Portable Network Graphics (*.png)|*.png|DirectDraw Surface, as stored (*.dds)|*.dds");
  EXPECT_EQ(first.DefaultExt, "bmp");
  EXPECT_EQ(first.FilterIndex, 1);
  EXPECT_TRUE(first.OverwritePrompt);
  EXPECT_EQ(Core.FSaveFilterIndex, 1);  // a cancel keeps the type

  Show(0, false);
  Save("a.tga", 3);
  EXPECT_EQ(LastProposal(), "grass");
  EXPECT_EQ(Core.FSaveFilterIndex, 3);
  Dialogs.SaveAnswers.push_back(std::nullopt);
  Core.RunHandler([this] { Core.SaveImage1Click(); });
  EXPECT_EQ(Dialogs.SaveRequests.back().FilterIndex, 3);
}

// Both windows start the first picture dialog in the dictionary's folder, and each later
// one in the folder of the picture saved last; a cancel moves nothing.
TEST_F(SaveTest, TheDialogStartsInTheDictionarysFolderThenWhereThePictureWent) {
  std::filesystem::create_directories(FileSystemPath(Folder.File("dicts")));
  std::filesystem::create_directories(FileSystemPath(Folder.File("pictures")));
  Open(Write("dicts/cars.txd", ThreeTextures()));
  Show(0, false);
  Dialogs.SaveAnswers.push_back(std::nullopt);
  Core.RunHandler([this] { Core.SaveImage1Click(); });
  Save("pictures/grass.bmp", 1);
  Save("pictures/again.bmp", 1);
  ASSERT_EQ(Dialogs.SaveRequests.size(), 3u);
  const std::string starts[] = {Folder.File("dicts/"), Folder.File("dicts/"), Folder.File("pictures/")};
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(FileSystemPath(Dialogs.SaveRequests[k].InitialDir), FileSystemPath(starts[k])) << k;
    EXPECT_TRUE(FileSystemPath(Dialogs.SaveRequests[k].InitialDir).is_absolute()) << k;
  }
}

// The chosen type decides the format, never the name. Bitmap and JPEG hold the picture
// as shown (here the alpha view's grey), Targa and PNG the grid with colours and alpha.
TEST_F(SaveTest, EachTypeWritesItsFormatWhateverTheName) {
  Open(Write("cars.txd", ThreeTextures()));
  Show(0, true);

  const TBytes bitmap = Save("shown.jpg", 1);
  ASSERT_EQ(bitmap.size(), 54u + 4 * 24);
  EXPECT_EQ(std::string(bitmap.begin(), bitmap.begin() + 2), "BM");
  // Rows bottom-up: the top row's first pixel, then its last, each blue, green, red.
  EXPECT_EQ((TBytes{bitmap[54 + 3 * 24], bitmap[55 + 3 * 24], bitmap[56 + 3 * 24]}), (TBytes{85, 85, 85}));
  EXPECT_EQ((TBytes{bitmap[54 + 21], bitmap[54 + 23]}), (TBytes{170, 170}));  // the bottom row's last

  const TBytes jpegBytes = Save("shown.bmp", 2);
  ASSERT_GE(jpegBytes.size(), 2u);
  EXPECT_EQ((TBytes{jpegBytes[0], jpegBytes[1]}), (TBytes{0xFF, 0xD8}));
  const fixtures::TRgbImage jpeg = fixtures::DecodeJpeg(jpegBytes);
  ASSERT_EQ(jpeg.Width, 8u);
  EXPECT_NEAR(jpeg.At(0, 0)[1], 85, 3);

  const TBytes targa = Save("grid.bmp", 3);
  ASSERT_EQ(targa.size(), 18u + 4 * 8 * 4);
  EXPECT_EQ(targa[2], 2);
  EXPECT_EQ((TBytes{targa[18], targa[19], targa[20], targa[21]}), (TBytes{0, 0, 248, 85}));

  const fixtures::TPngImage png = fixtures::DecodePng(Save("grid.tga", 4));
  ASSERT_EQ(png.Width, 8u);
  ASSERT_EQ(png.Height, 4u);
  EXPECT_TRUE(png.HasAlphaChannel);
  EXPECT_EQ((TBytes{png.Rgba.begin(), png.Rgba.begin() + 4}), (TBytes{248, 0, 0, 85}));
  EXPECT_EQ((TBytes{png.Rgba.end() - 4, png.Rgba.end()}), (TBytes{0, 252, 0, 170}));
  EXPECT_EQ(Core.FSaveFilterIndex, 4);
  EXPECT_EQ(Dialogs.Count("message"), 0u);
}

// The grid still holds the texture decoded before; no type may write it under this
// texture's name, nor write an empty file.
TEST_F(SaveTest, UndecodedTextureSavesNothingOfAnyType) {
  Open(Write("cars.txd", ThreeTextures()));
  Show(0, false);  // decodes grass into the grid
  Show(1, false);  // plain: not decoded, no picture
  ASSERT_FALSE(Core.HasPicture());
  ASSERT_NE(Core.FPixels.Width(), 0u);
  for (const auto& [name, type] :
       {std::pair{"x.bmp", 1}, std::pair{"x.jpg", 2}, std::pair{"x.tga", 3}, std::pair{"x.png", 4}}) {
    EXPECT_TRUE(Save(name, type).empty()) << name;
    EXPECT_EQ(LastProposal(), "plain");
    EXPECT_EQ(LastText(), "There is no decoded image to save.");
  }
  EXPECT_EQ(Dialogs.Count("message"), 4u);
}

TEST_F(SaveTest, WithAllFormatsTheAlphaAndTheRefusalsAreTheRastersOwn) {
  Open(Write("every.txd", EveryKindOfTexture()));
  Core.RunHandler([this] { Core.DecodeAllFormats1Click(); });
  Show(1, true);
  ASSERT_TRUE(View.AlphaEnabled);
  const fixtures::TPngImage png = fixtures::DecodePng(Save("pal.png", 4));
  EXPECT_EQ(LastProposal(), "palm");
  ASSERT_EQ(png.Width, 3u);
  EXPECT_EQ((TBytes{png.Rgba.begin(), png.Rgba.begin() + 8}), (TBytes{50, 60, 70, 255, 10, 20, 30, 40}));
  const TBytes bitmap = Save("pal.bmp", 1);  // the alpha view as shown
  ASSERT_EQ(bitmap.size(), 54u + 12);
  EXPECT_EQ((TBytes{bitmap.begin() + 54, bitmap.begin() + 63}), (TBytes{255, 255, 255, 40, 40, 40, 255, 255, 255}));

  Show(2, false);  // refused: nothing to save, not even the grid before
  ASSERT_FALSE(Core.HasPicture());
  for (const auto& [name, type] : {std::pair{"short.png", 4}, std::pair{"short.tga", 3}}) {
    EXPECT_TRUE(Save(name, type).empty()) << name;
    EXPECT_EQ(LastText(), "There is no decoded image to save.");
  }
}

// DDS holds the texture's stored levels, not the picture: whatever view is shown, every
// level as the dictionary stores it.
TEST_F(SaveTest, TheDdsTypeWritesTheStoredLevels) {
  Open(Write("cars.txd", ThreeTextures()));
  Show(0, true);
  const TBytes dds = Save("grass.png", 5);
  ASSERT_GT(dds.size(), 128u);
  EXPECT_EQ(std::string(dds.begin(), dds.begin() + 4), "DDS ");
  const fixtures::TTextureSpec grass = fixtures::Texture("grass", "grassm", true);
  TBytes levels = grass.Levels[0];
  levels.insert(levels.end(), grass.Levels[1].begin(), grass.Levels[1].end());
  EXPECT_EQ(TBytes(dds.begin() + 128, dds.end()), levels);
  EXPECT_EQ(Core.FSaveFilterIndex, 5);
  EXPECT_EQ(Errors(), 0u);

  Open(Write("every.txd", EveryKindOfTexture()));
  Show(1, false);
  EXPECT_TRUE(Save("pal.dds", 5).empty());
  EXPECT_EQ(LastText(), "Cannot write texture \"pal\" as DDS: a DDS file holds no palette, and the texture is "
                        "Palette 8888.");
  Show(2, false);
  EXPECT_TRUE(Save("short.dds", 5).empty());
  EXPECT_NE(LastText().find("\"short\""), std::string::npos) << LastText();
  EXPECT_EQ(Errors(), 2u);
}

TEST_F(SaveTest, WithoutSelectionNothingIsAsked) {
  Core.RunHandler([this] { Core.SaveImage1Click(); });
  Open(Write("cars.txd", ThreeTextures()));
  View.Selected = -1;
  Core.RunHandler([this] { Core.SaveImage1Click(); });
  EXPECT_EQ(Dialogs.Count("save"), 0u);
}

}  // namespace
}  // namespace quorbel::testing
