/*
 * Drives a TForm1 window through its menu actions and checks the files, status text and dialog
 * reports that batch export and single save leave behind. A test usually writes a small dictionary
 * to a temporary folder, loads it through the global CurrentFileName, selects a line and triggers
 * an action. The batch dialog is answered by a callback installed in TForm2, the save dialog by
 * answers queued beforehand. Results are read back from disk with independent readers, so a
 * picture is judged by its pixels and not by the code that wrote it.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <deque>
#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "export/form2.h"
#include "image_readers.h"
#include "tests/support/archive_writer.h"
#include "png_reader.h"
#include "tests/support/dictionary_writer.h"
#include "tests/support/raster_writer.h"
#include "tests/support/scripted_dialogs.h"
#include "texture_fixtures.h"
#include "viewer_core/current_file.h"
#include "viewer/form1.h"
#include "viewer/texture_list.h"

namespace quorbel {
namespace {

using fixtures::Texture;
using fixtures::TTextureSpec;

class ExportWindow : public ::testing::Test {
protected:
  // Only batch output goes into Out. Single saves land beside it in Folder, so they do not show up
  // in Files().
  void SetUp() override { std::filesystem::create_directory(Out); }
  void TearDown() override {
    // The runner and CurrentFileName are shared by the whole process and outlive the fixture. The
    // last runner also holds references to locals of RunBatch, so it must not stay installed.
    TForm2::SetModalRunner({});
    CurrentFileName.clear();
  }

  // The file must exist and CurrentFileName must be set before LoadDictionary, which takes no path
  // of its own.
  void Open(const fixtures::TDictionaryWriter& writer) {
    fixtures::SaveFile(Dictionary, writer.Bytes());
    CurrentFileName = Dictionary;
    Form.LoadDictionary();
  }
  // Line and alpha box are both set before ShowTextureInfo, so the final display reflects the two
  // together.
  void Select(int line, bool alphaView = false) {
    Form.lb->SetItemIndex(line);
    Form.cbxAlpha->setChecked(alphaView);
    Form.ShowTextureInfo();
  }
  // Opens the batch dialog with runner answering it; returns whether it was shown.
  bool RunBatch(const std::function<int(TForm2&)>& runner) {
    bool shown = false;
    // The callback refers to shown and runner on this stack frame, which works because trigger()
    // runs the dialog before it returns. Each call replaces the callback of the one before.
    TForm2::SetModalRunner([&](TForm2& dialog) {
      shown = true;
      return runner(dialog);
    });
    Form.AllTexturesinfile1->trigger();  // the menu command, with the window's error report
    return shown;
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(Out)) names.push_back(item.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted; expected lists must be
    // written in sorted order too.
    std::sort(names.begin(), names.end());
    return names;
  }
  // Queues one answer per coming save, used in the order given. The filter index counts from 1:
  // bitmap, JPEG, Targa, PNG. The batch dialog's combo box counts the same types from 0.
  void AnswerSave(const std::string& name, int filterIndex) {
    Dialogs.SaveAnswers.push_back(TSaveChoice{Folder.File(name), filterIndex});
  }

  // Declaration order matters: Dictionary and Out are built from Folder, and Form is given
  // Dialogs, so each must come after what it uses.
  fixtures::TTempFolder Folder;
  const std::string Dictionary = Folder.File("cars.txd");
  const std::string Out = Folder.File("out");
  fixtures::TScriptedDialogs Dialogs;
  TForm1 Form{Dialogs};
};

// Only plain is not block-compressed, so the ordinary decoding passes it over; only grass brings
// an alpha name. A full batch export therefore counts 2 of 3 textures.
fixtures::TDictionaryWriter ThreeTextures() {
  TTextureSpec plain = Texture("plain", "", false);
  plain.Compression = 0;
  // The move takes the writer out of the chained temporary, which is gone once the statement ends.
  return std::move(fixtures::TDictionaryWriter().Add(Texture("grass", "grassm", true)).Add(plain)
                       .Add(Texture("road", "", false)));
}

TEST_F(ExportWindow, BatchDialogOpensFilledWithDefaultsEveryTime) {
  Open(ThreeTextures());
  for (int run = 0; run < 2; ++run) {
    const bool shown = RunBatch([&](TForm2& dialog) {
      EXPECT_EQ(dialog.windowTitle(), "Quorbel - Batch Extract");
      EXPECT_EQ(dialog.clb->count(), 3);
      EXPECT_EQ(dialog.clb->item(0)->text().toStdString(), Form.FTextures[0].ListText);
      for (int k = 0; k < 3; ++k) EXPECT_TRUE(dialog.Checked(k));
      // The proposed path is the dictionary's own folder, and the sub-directory is its file name
      // without the extension: cars.txd gives /cars/.
      EXPECT_EQ(dialog.edtPath->text().toStdString(), Folder.Path());
      EXPECT_EQ(dialog.cbx1->text(), "Create sub directory \"/cars/\"");
      EXPECT_FALSE(dialog.cbx1->isChecked());
      EXPECT_TRUE(dialog.cbx2->isChecked());
      EXPECT_TRUE(dialog.cbx3->isChecked());
      EXPECT_EQ(dialog.cmbx->currentIndex(), 0);
      // Change everything, then cancel: the next run starts from the defaults again.
      dialog.Button2Click();
      dialog.cbx1->setChecked(true);
      dialog.cbx2->setChecked(false);
      dialog.cmbx->setCurrentIndex(2);
      return int{QDialog::Rejected};
    });
    EXPECT_TRUE(shown);
  }
  // The sub-directory name is set as the dialog is filled, so it stays after a cancel, unlike the
  // export options.
  EXPECT_EQ(Form.FSubDirName, "cars");
  EXPECT_TRUE(Files().empty());
  EXPECT_EQ(Form.FExportFlags, (TExportFlags{false, false, false}));  // untouched by a cancel
}

// Keyed by file name with the whole content as value, so one comparison of two maps checks both
// names and bytes.
std::map<std::string, fixtures::TBytes> FilesIn(const std::string& folder) {
  std::map<std::string, fixtures::TBytes> files;
  for (const auto& item : std::filesystem::directory_iterator(folder))
    files[item.path().filename().string()] = fixtures::LoadFile(item.path().string());
  return files;
}

// A dictionary inside an archive: the batch dialog proposes the archive's folder and the
// entry's name, and both exports write what the same dictionary writes as a file.
TEST_F(ExportWindow, DictionaryInAnArchiveExportsAsItsFileDoes) {
  Open(ThreeTextures());
  Select(0, true);
  auto exportInto = [&](const std::string& folder, bool withSubDir) {
    return RunBatch([&](TForm2& dialog) {
      // An empty folder leaves the proposed path alone, which lets the archive run below test the
      // default itself.
      if (!folder.empty()) dialog.edtPath->setText(QString::fromStdString(folder));
      dialog.cbx1->setChecked(withSubDir);
      dialog.Button5Click();
      return dialog.result();
    });
  };
  ASSERT_TRUE(exportInto(Out, false));
  // Saved in Folder rather than Out, so it does not count among the three batch files collected
  // next.
  AnswerSave("loose.tga", 3);
  Form.SaveImage1->trigger();
  const auto loose = FilesIn(Out);
  ASSERT_EQ(loose.size(), 3u);  // grass, grassm, road

  const std::string models = Folder.File("models");
  std::filesystem::create_directory(models);
  fixtures::TArchiveWriter().Add({.Name = "Cars.txd", .Data = ThreeTextures().Bytes()}).SaveV2(models + "/gta3.img");
  // The path runs through the archive as if it were a folder: archive file first, then the entry's
  // name.
  CurrentFileName = models + "/gta3.img/Cars.txd";
  Form.LoadDictionary();
  Select(0, true);
  // This run only looks at the proposals and cancels, so nothing is written before the real
  // export.
  EXPECT_TRUE(RunBatch([&](TForm2& dialog) {
    EXPECT_EQ(dialog.edtPath->text().toStdString(), models);
    EXPECT_EQ(dialog.cbx1->text(), "Create sub directory \"/Cars/\"");
    return int{QDialog::Rejected};
  }));
  Dialogs.YesNoAnswers.push_back(true);  // create the sub-directory
  ASSERT_TRUE(exportInto("", true));
  EXPECT_EQ(Form.FExportDir, models + "/Cars/");
  EXPECT_EQ(FilesIn(models + "/Cars"), loose);
  AnswerSave("member.tga", 3);
  Form.SaveImage1->trigger();
  // Both saves were made from texture 0 with the alpha view on, so the two Targa files must agree
  // byte for byte.
  EXPECT_EQ(fixtures::LoadFile(Folder.File("member.tga")), fixtures::LoadFile(Folder.File("loose.tga")));
  EXPECT_EQ(Dialogs.Count("error"), 0u);
}

TEST_F(ExportWindow, BatchCommandNeedsASelectedLine) {
  // The runner would accept at once, so a false result means the dialog never opened, not that it
  // was cancelled.
  EXPECT_FALSE(RunBatch([](TForm2&) { return int{QDialog::Accepted}; }));  // nothing open
  TTextureSpec broken = Texture("broken", "", false);
  broken.RecordLength = 100000;
  // The second record claims 100000 bytes and the count says four textures although two are added.
  // The load is damaged, yet the list must still have four lines.
  Open(fixtures::TDictionaryWriter().Add(Texture("fine", "", false)).Add(broken).Count(4));
  ASSERT_EQ(Form.lb->ItemIndex(), -1);  // the damaged load selects nothing
  EXPECT_FALSE(RunBatch([](TForm2&) { return int{QDialog::Accepted}; }));
  // Once a line is selected, every catalogue entry is listed, those behind the damage too.
  Select(0);
  int lines = 0;
  EXPECT_TRUE(RunBatch([&](TForm2& dialog) {
    lines = dialog.clb->count();
    return int{QDialog::Rejected};
  }));
  EXPECT_EQ(lines, 4);
}

TEST_F(ExportWindow, ConfirmedBatchExportsAndReportsInTheStatusBar) {
  Open(ThreeTextures());
  Select(2);
  const QImage shownBefore = Form.Picture();
  ASSERT_FALSE(shownBefore.isNull());
  EXPECT_TRUE(RunBatch([&](TForm2& dialog) {
    // With road unticked and plain passed over, only grass is exported: one texture, but two files
    // because its alpha goes into grassm.jpg.
    dialog.clb->item(2)->setCheckState(Qt::Unchecked);
    dialog.cmbx->setCurrentIndex(1);
    dialog.edtPath->setText(QString::fromStdString(Out));
    dialog.Button5Click();
    return dialog.result();
  }));
  EXPECT_EQ(Form.FExportFlags, (TExportFlags{true, true, false}));
  EXPECT_EQ(Form.FExportFormat, 1);
  EXPECT_TRUE(Form.FExportAlphas);
  EXPECT_TRUE(Form.FOverwrite);
  EXPECT_EQ(Form.FExportDir, Out + "/");
  EXPECT_EQ(Files(), (std::vector<std::string>{"grass.jpg", "grassm.jpg"}));
  // Ticked but not block-compressed: passed over, yet the list still counts 3 lines.
  const QRegularExpression summary("^1 of 3 texture\\(s\\) exported within \\d+[.,]\\d{2,4} seconds to " +
                                   QRegularExpression::escape(QString::fromStdString(Out)) + "/\\.$");
  // The pattern accepts a point or a comma, as the separator depends on the locale, and escapes
  // the folder because a path may hold characters special to a regular expression.
  EXPECT_TRUE(summary.match(Form.StatusText()).hasMatch()) << Form.StatusText().toStdString();
  EXPECT_EQ(Form.Picture(), shownBefore);  // the selected texture is shown again
  // The picture returns to road, but the header does not: the 32 name bytes at offset 32 still
  // belong to the exported grass.
  EXPECT_EQ(NameFromBytes(&Form.FHeader.Bytes[32], 32), "grass");
}

// The summary's seconds come from the window's tick source, with the locale's separator.
TEST_F(ExportWindow, SummaryGivesTheElapsedSecondsInTheLocalesForm) {
  Open(ThreeTextures());
  Select(0);
  // The first tick is 1000 below 2^32 and the second is 1500, so unsigned subtraction gives 2500
  // ms, shown as 2,50.
  std::deque<std::uint32_t> ticks{0xFFFFFC18u, 0x000005DCu};  // 2.5 s across the wrap-around
  Form.SetTickSource([&ticks] {
    const std::uint32_t now = ticks.empty() ? 0 : ticks.front();
    // One value is used up per reading; once both are gone, further readings give 0.
    if (!ticks.empty()) ticks.pop_front();
    return now;
  });
  // The default locale is global to the process, so it is set just for this run and put back to C
  // before the checks.
  QLocale::setDefault(QLocale(QLocale::German));
  RunBatch([&](TForm2& dialog) {
    dialog.edtPath->setText(QString::fromStdString(Out));
    dialog.Button5Click();
    return dialog.result();
  });
  QLocale::setDefault(QLocale::c());
  EXPECT_EQ(Form.StatusText().toStdString(), "2 of 3 texture(s) exported within 2,50 seconds to " + Out + "/.");
}

TEST_F(ExportWindow, BatchErrorLeavesPictureAndStatusEmpty) {
  Open(ThreeTextures());
  Select(0);
  // A folder with the name of the first output file makes creating that file fail, which forces an
  // error in the middle of the batch.
  std::filesystem::create_directory(Out + "/grass.tga");  // in the way
  RunBatch([&](TForm2& dialog) {
    // Index 2 is Targa here, so the export really meets the blocking folder grass.tga.
    dialog.cmbx->setCurrentIndex(2);
    dialog.edtPath->setText(QString::fromStdString(Out));
    dialog.Button5Click();
    return dialog.result();
  });
  EXPECT_EQ(Dialogs.Count("error"), 1u);
  // The picture shown before the batch is gone too: after an error the window does not go back to
  // the selected texture.
  EXPECT_TRUE(Form.Picture().isNull());
  EXPECT_TRUE(Form.StatusText().isEmpty());
}

TEST_F(ExportWindow, SaveProposesTheShownNameAndKeepsTheFileType) {
  Open(ThreeTextures());
  Select(0, true);  // alpha view on
  // An empty answer stands for a cancelled save dialog.
  Dialogs.SaveAnswers.push_back(std::nullopt);
  Form.SaveImage1->trigger();
  ASSERT_EQ(Dialogs.SaveRequests.size(), 1u);
  const TSaveRequest& first = Dialogs.SaveRequests[0];
  EXPECT_EQ(first.FileName, "grassm");
  EXPECT_EQ(first.Filter,
            "24bit Windows Bitmap (*.bmp)|*.bmp|Compressed JPEG (*.jpg)|*.jpg|32bit Targa Bitmap (*.tga)|*.tga|"
            "Portable Network Graphics (*.png)|*.png");
  EXPECT_EQ(first.DefaultExt, "bmp");
  EXPECT_EQ(first.FilterIndex, 1);
  EXPECT_TRUE(first.OverwritePrompt);
  EXPECT_EQ(Form.FSaveFilterIndex, 1);  // a cancel keeps the type

  Select(0, false);  // alpha view off: the texture's own name
  AnswerSave("a.tga", 3);
  Form.SaveImage1->trigger();
  EXPECT_EQ(Dialogs.SaveRequests.back().FileName, "grass");
  // A confirmed save stores its type, and the next dialog must open with it, as the last check
  // shows.
  EXPECT_EQ(Form.FSaveFilterIndex, 3);
  Dialogs.SaveAnswers.push_back(std::nullopt);
  Form.SaveImage1->trigger();
  EXPECT_EQ(Dialogs.SaveRequests.back().FilterIndex, 3);
}

TEST_F(ExportWindow, SavedFileFollowsTheChosenTypeNotTheExtension) {
  Open(ThreeTextures());
  Select(0, true);  // grey alpha view
  AnswerSave("shown.jpg", 1);  // bitmap type, despite the name
  AnswerSave("shown.bmp", 2);  // JPEG type
  AnswerSave("grid.bmp", 3);   // Targa type: the grid with colours and alpha
  for (int k = 0; k < 3; ++k) Form.SaveImage1->trigger();

  const auto bitmap = fixtures::LoadFile(Folder.File("shown.jpg"));
  // Stops the test before the two-byte read below could run past the end of a short file.
  ASSERT_GE(bitmap.size(), 2u);
  EXPECT_EQ(std::string(bitmap.begin(), bitmap.begin() + 2), "BM");
  const auto grey = fixtures::ReadWithImageMagick(Folder.File("shown.jpg"));
  EXPECT_EQ(grey.Width, 8u);
  // The view shows alpha as grey, so 85 and 170 are the alphas of the first and last pixel, the
  // same ones the PNG test finds.
  EXPECT_EQ(grey.At(0, 0)[0], 85);
  EXPECT_EQ(grey.At(7, 3)[2], 170);

  const auto jpeg = fixtures::LoadFile(Folder.File("shown.bmp"));
  ASSERT_GE(jpeg.size(), 2u);
  // FF D8 is the marker that starts a JPEG stream.
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);

  const auto targa = fixtures::LoadFile(Folder.File("grid.bmp"));
  // An 18-byte Targa header and 8 x 4 pixels of 4 bytes make 146 bytes, so nothing may follow the
  // pixels.
  ASSERT_EQ(targa.size(), 18u + 4 * 8 * 4);
  EXPECT_EQ(targa[2], 2);
  // Targa stores blue, green, red, alpha: the first pixel is red 248 with alpha 85, not the grey
  // of the view.
  EXPECT_EQ((fixtures::TBytes{targa[18], targa[19], targa[20], targa[21]}), (fixtures::TBytes{0, 0, 248, 85}));
}

TEST_F(ExportWindow, UndecodedTextureSavesNoPictureButTargaWritesTheGrid) {
  Open(ThreeTextures());
  Select(0);  // decodes grass into the grid
  // Selecting plain clears the picture but leaves the grid of grass in place, which is why only
  // Targa still has something to write.
  Select(1);  // plain: not decoded, no picture
  ASSERT_TRUE(Form.Picture().isNull());
  AnswerSave("x.bmp", 1);
  AnswerSave("x.jpg", 2);
  AnswerSave("x.tga", 3);
  for (int k = 0; k < 3; ++k) Form.SaveImage1->trigger();
  EXPECT_FALSE(std::filesystem::exists(Folder.File("x.bmp")));
  EXPECT_FALSE(std::filesystem::exists(Folder.File("x.jpg")));
  EXPECT_EQ(Dialogs.Count("message"), 2u);
  EXPECT_EQ(Dialogs.Calls[1].Text, "There is no decoded image to save.");
  EXPECT_EQ(fixtures::LoadFile(Folder.File("x.tga")).size(), 18u + 4 * 8 * 4);  // grass's grid
}

// Gives red, green, blue and alpha. In an 8-pixel-wide image, (7, 3) is pixel 31 and starts at
// byte 124. Coordinates are not checked, so assert the size first where it is in doubt.
std::array<std::uint8_t, 4> PngPixel(const fixtures::TPngImage& image, std::uint32_t x, std::uint32_t y) {
  const std::uint8_t* p = &image.Rgba[(std::size_t{y} * image.Width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// The fourth save type writes the decoded grid with its alpha, like Targa, whatever view
// is shown; with no decoded picture it writes nothing and says so.
TEST_F(ExportWindow, PngSaveWritesTheGridWithItsAlpha) {
  Open(ThreeTextures());
  Select(0, true);
  AnswerSave("grid.png", 4);
  Form.SaveImage1->trigger();
  // The alpha view decides the proposed name only; the pixels below still carry the colours.
  EXPECT_EQ(Dialogs.SaveRequests.back().FileName, "grassm");
  EXPECT_EQ(Form.FSaveFilterIndex, 4);
  const fixtures::TPngImage png = fixtures::DecodePng(fixtures::LoadFile(Folder.File("grid.png")));
  ASSERT_EQ(png.Width, 8u);
  ASSERT_EQ(png.Height, 4u);
  EXPECT_TRUE(png.HasAlphaChannel);
  EXPECT_EQ(PngPixel(png, 0, 0), (std::array<std::uint8_t, 4>{248, 0, 0, 85}));
  EXPECT_EQ(PngPixel(png, 7, 3), (std::array<std::uint8_t, 4>{0, 252, 0, 170}));

  // The grid of grass is still there, but PNG, unlike Targa, needs a decoded picture as well.
  Select(1);  // not decoded
  AnswerSave("none.png", 4);
  Form.SaveImage1->trigger();
  EXPECT_FALSE(std::filesystem::exists(Folder.File("none.png")));
  EXPECT_EQ(Dialogs.Calls.back().Text, "There is no decoded image to save.");
}

// grass (DXT3), a 3 x 1 PAL8 whose alpha is in its palette though its alpha flag is 0,
// and an 8888 texture whose level is a byte short.
fixtures::TDictionaryWriter EveryKindOfTexture() {
  // The level 1, 0, 1 picks from these: pixels 0 and 2 are opaque, and pixel 1 has alpha 40.
  const std::vector<fixtures::TRgba> colours{{10, 20, 30, 40}, {50, 60, 70, 255}};
  TTextureSpec paletted = fixtures::RasterTexture(
      {.Name = "pal", .RasterFormat = fixtures::Format8888 | fixtures::FormatPal8, .Width = 3, .Height = 1,
       .Palette = fixtures::PackPalette(colours, 256), .Levels = {{1, 0, 1}}});
  paletted.AlphaName = "palm";
  // Two 8888 pixels need 8 bytes and the level has 7, so decoding must refuse it.
  const TTextureSpec shortLevel = fixtures::RasterTexture(
      {.Name = "short", .RasterFormat = fixtures::Format8888, .Width = 2, .Height = 1, .Levels = {fixtures::TBytes(7, 9)}});
  return std::move(fixtures::TDictionaryWriter().Add(Texture("grass", "grassm", true)).Add(paletted).Add(shortLevel));
}

TEST_F(ExportWindow, SaveWithAllFormatsWritesWhatTheDisplayDecodes) {
  Open(EveryKindOfTexture());
  Form.DecodeAllFormats1->trigger();
  Select(1, true);  // the alpha view of a texture whose alpha only the game's reading knows
  ASSERT_TRUE(Form.cbxAlpha->isEnabled());
  AnswerSave("pal.png", 4);
  AnswerSave("pal.bmp", 1);
  Form.SaveImage1->trigger();
  EXPECT_EQ(Dialogs.SaveRequests.back().FileName, "palm");
  Form.SaveImage1->trigger();
  const fixtures::TPngImage png = fixtures::DecodePng(fixtures::LoadFile(Folder.File("pal.png")));
  ASSERT_EQ(png.Width, 3u);
  EXPECT_EQ(PngPixel(png, 0, 0), (std::array<std::uint8_t, 4>{50, 60, 70, 255}));
  EXPECT_EQ(PngPixel(png, 1, 0), (std::array<std::uint8_t, 4>{10, 20, 30, 40}));
  const fixtures::TRgbImage grey = fixtures::ReadWithImageMagick(Folder.File("pal.bmp"));
  // Pixel 1 has palette alpha 40, so its grey is 40 here, while the PNG holds its colour 10, 20,
  // 30.
  EXPECT_EQ(grey.At(1, 0)[0], 40);  // the alpha view as shown

  Form.lb->SetItemIndex(2);  // refused: reported, and nothing to save, not even the grid before
  // Run through RunHandler, since the refusal is raised as an error and must end up as a reported
  // dialog.
  Form.RunHandler([this] { Form.ShowTextureInfo(); });
  ASSERT_EQ(Dialogs.Count("error"), 1u);
  // Targa is tried as well because it can write an older grid after a texture that is merely
  // passed over; after a refused one it must not.
  for (const auto& [name, type] : {std::pair{"short.png", 4}, std::pair{"short.tga", 3}}) {
    AnswerSave(name, type);
    Form.SaveImage1->trigger();
    EXPECT_FALSE(std::filesystem::exists(Folder.File(name)));
    EXPECT_EQ(Dialogs.Calls.back().Text, "There is no decoded image to save.");
  }
}

// One batch run and its expected outcome. Files must be sorted, and Summary is only the start of
// the status text, as time and folder follow it.
struct TPngBatchCase {
  bool AllFormats;
  std::vector<std::string> Files;
  const char* Summary;
  std::size_t Messages;  // the report of refused textures
};

// PNG keeps the alpha in the file: no alpha image beside it, whatever the alpha option.
TEST_F(ExportWindow, BatchToPngInBothDecodings) {
  const TPngBatchCase cases[] = {
      {false, {"grass.png"}, "1 of 3 ", 0},
      {true, {"grass.png", "pal.png"}, "2 of 3 ", 1},
  };
  Open(EveryKindOfTexture());
  for (const TPngBatchCase& run : cases) {
    SCOPED_TRACE(run.AllFormats);
    // Both runs share one window and one folder, so files and recorded dialogs are cleared to let
    // each run be counted alone.
    std::filesystem::remove_all(Out);
    std::filesystem::create_directory(Out);
    Dialogs.Calls.clear();
    // The command toggles the mode, so it is triggered only when the window is not yet in the
    // wanted one.
    if (Form.DecodesAllFormats() != run.AllFormats) Form.DecodeAllFormats1->trigger();
    Select(0);
    EXPECT_TRUE(RunBatch([&](TForm2& dialog) {
      dialog.cmbx->setCurrentIndex(3);
      dialog.edtPath->setText(QString::fromStdString(Out));
      dialog.Button5Click();
      return dialog.result();
    }));
    EXPECT_EQ(Form.FExportFormat, 3);
    EXPECT_EQ(Files(), run.Files);
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(Form.StatusText().toStdString().rfind(run.Summary, 0), 0u) << Form.StatusText().toStdString();
    ASSERT_EQ(Dialogs.Count("message"), run.Messages);
    if (run.Messages == 0) continue;
    EXPECT_EQ(Dialogs.Calls.back().Text.rfind("1 texture(s) could not be decoded and were not exported:\n"
                                              "Cannot decode texture \"short\": ", 0),
              0u)
        << Dialogs.Calls.back().Text;
    const fixtures::TPngImage grass = fixtures::DecodePng(fixtures::LoadFile(Out + "/grass.png"));
    // Five-bit red 31 becomes 248 when shifted up by three bits, as in the ordinary decoding, and
    // 255 when scaled to the full range.
    EXPECT_EQ(PngPixel(grass, 0, 0), (std::array<std::uint8_t, 4>{255, 0, 0, 85}));  // exact rounding
  }
}

TEST_F(ExportWindow, SaveWithoutSelectionDoesNothing) {
  // With no line selected the save dialog itself must not appear, so not a single call is
  // recorded.
  Form.SaveImage1->trigger();
  EXPECT_TRUE(Dialogs.Calls.empty());
}

}  // namespace
}  // namespace quorbel
