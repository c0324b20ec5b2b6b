/*
 * Drives the window's batch export and single-image save through their menu actions and checks the
 * files that land in a temporary folder. A dictionary is written to disk, loaded through the
 * global CurrentFileName, and a command is triggered; no dialog waits for a user, because a runner
 * set with TForm2::SetModalRunner fills in the batch dialog and scripted answers serve the other
 * questions. Runners and answers must therefore be in place before the command runs. The outcome
 * is read back from the window's export fields, its status text and the output folder.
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

#include "qt/form2.h"
#include "export/tests/image_readers.h"
#include "tests/support/archive_writer.h"
#include "export/tests/png_reader.h"
#include "tests/support/dictionary_writer.h"
#include "tests/support/raster_writer.h"
#include "tests/support/scripted_dialogs.h"
#include "export/tests/texture_fixtures.h"
#include "viewer_core/current_file.h"
#include "qt/form1.h"
#include "qt/texture_list.h"

namespace quorbel {
namespace {

using fixtures::EveryKindOfTexture;
using fixtures::Texture;
using fixtures::ThreeTextures;
using fixtures::TTextureSpec;

class ExportWindow : public ::testing::Test {
protected:
  void SetUp() override { std::filesystem::create_directory(Out); }
  void TearDown() override {
    // RunBatch leaves its runner installed, and that runner refers to locals of a call that has
    // ended, so it is dropped here before another test shows the dialog.
    TForm2::SetModalRunner({});
    CurrentFileName.clear();
  }

  // LoadDictionary takes no path: it works on CurrentFileName, so the file must be saved and the
  // global set before the call.
  void Open(const fixtures::TDictionaryWriter& writer) {
    fixtures::SaveFile(Dictionary, writer.Bytes());
    CurrentFileName = Dictionary;
    Form.LoadDictionary();
  }
  void Select(int line, bool alphaView = false) {
    Form.lb->SetItemIndex(line);
    Form.cbxAlpha->setChecked(alphaView);
    Form.ShowTextureInfo();
  }
  // Opens the batch dialog with runner answering it; returns whether it was shown.
  bool RunBatch(const std::function<int(TForm2&)>& runner) {
    // Stays false when the command never reaches the dialog, which lets a test tell that apart
    // from a dialog that was cancelled.
    bool shown = false;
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
    // directory_iterator gives no fixed order, so the names are sorted to compare with a literal
    // list.
    std::sort(names.begin(), names.end());
    return names;
  }
  // Queues the answer, so call it before triggering the save. The name is placed in Folder itself,
  // not in Out, which keeps single saves out of the listings of Out.
  void AnswerSave(const std::string& name, int filterIndex) {
    Dialogs.SaveAnswers.push_back(TSaveChoice{Folder.File(name), filterIndex});
  }

  // The order of these members matters: Dictionary and Out are built from Folder, and Form is
  // constructed with Dialogs, so each must follow what it uses.
  fixtures::TTempFolder Folder;
  const std::string Dictionary = Folder.File("cars.txd");
  const std::string Out = Folder.File("out");
  fixtures::TScriptedDialogs Dialogs;
  TForm1 Form{Dialogs};
};

TEST_F(ExportWindow, BatchDialogOpensFilledWithDefaultsEveryTime) {
  Open(ThreeTextures());
  // The second pass is the real check: it opens the dialog after the first pass has altered the
  // controls and cancelled.
  for (int run = 0; run < 2; ++run) {
    const bool shown = RunBatch([&](TForm2& dialog) {
      EXPECT_EQ(dialog.windowTitle(), "Quorbel - Batch Extract");
      EXPECT_EQ(dialog.clb->count(), 3);
      EXPECT_EQ(dialog.clb->item(0)->text().toStdString(), Form.FTextures[0].ListText);
      for (int k = 0; k < 3; ++k) EXPECT_TRUE(dialog.Checked(k));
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
  // The name comes from cars.txd without its extension, and it is set although both runs were
  // cancelled.
  EXPECT_EQ(Form.FSubDirName, "cars");
  EXPECT_TRUE(Files().empty());
  EXPECT_EQ(Form.FExportFlags, (TExportFlags{false, false, false}));  // untouched by a cancel
}

// Keyed by file name, so comparing two results compares names and contents at once, whatever order
// the folders are read in.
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
  // An empty folder leaves the path as the dialog proposed it, which is what the archive half of
  // the test needs to exercise.
  auto exportInto = [&](const std::string& folder, bool withSubDir) {
    return RunBatch([&](TForm2& dialog) {
      if (!folder.empty()) dialog.edtPath->setText(QString::fromStdString(folder));
      dialog.cbx1->setChecked(withSubDir);
      dialog.Button5Click();
      return dialog.result();
    });
  };
  ASSERT_TRUE(exportInto(Out, false));
  AnswerSave("loose.tga", 3);
  Form.SaveImage1->trigger();
  const auto loose = FilesIn(Out);
  ASSERT_EQ(loose.size(), 3u);  // grass, grassm, road

  const std::string models = Folder.File("models");
  std::filesystem::create_directory(models);
  fixtures::TArchiveWriter().Add({.Name = "Cars.txd", .Data = ThreeTextures().Bytes()}).SaveV2(models + "/gta3.img");
  // The entry is addressed as if the archive were a folder: the archive's path, a slash, then the
  // entry's name.
  CurrentFileName = models + "/gta3.img/Cars.txd";
  Form.LoadDictionary();
  Select(0, true);
  // This run only looks at the proposals and cancels; the export follows in a second run.
  EXPECT_TRUE(RunBatch([&](TForm2& dialog) {
    EXPECT_EQ(dialog.edtPath->text().toStdString(), models);
    EXPECT_EQ(dialog.cbx1->text(), "Create sub directory \"/Cars/\"");
    return int{QDialog::Rejected};
  }));
  // models/Cars does not exist yet, so the export asks before making it, and the answer has to be
  // queued first.
  Dialogs.YesNoAnswers.push_back(true);  // create the sub-directory
  ASSERT_TRUE(exportInto("", true));
  EXPECT_EQ(Form.FExportDir, models + "/Cars/");
  EXPECT_EQ(FilesIn(models + "/Cars"), loose);
  AnswerSave("member.tga", 3);
  Form.SaveImage1->trigger();
  EXPECT_EQ(fixtures::LoadFile(Folder.File("member.tga")), fixtures::LoadFile(Folder.File("loose.tga")));
  EXPECT_EQ(Dialogs.Count("error"), 0u);
}

TEST_F(ExportWindow, ConfirmedBatchExportsAndReportsInTheStatusBar) {
  Open(ThreeTextures());
  Select(2);
  const QImage shownBefore = Form.Picture();
  // Two null images compare equal, so without this check the comparison after the export could
  // pass with nothing shown.
  ASSERT_FALSE(shownBefore.isNull());
  EXPECT_TRUE(RunBatch([&](TForm2& dialog) {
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
  // One texture gives two files, the picture and its alpha image. The summary counts textures, not
  // files, hence 1 of 3.
  EXPECT_EQ(Files(), (std::vector<std::string>{"grass.jpg", "grassm.jpg"}));
  // Ticked but not block-compressed: passed over, yet the list still counts 3 lines.
  const QRegularExpression summary("^1 of 3 texture\\(s\\) exported within \\d+[.,]\\d{2,4} seconds to " +
                                   QRegularExpression::escape(QString::fromStdString(Out)) + "/\\.$");
  // The elapsed time differs from run to run, so the pattern accepts any digits and either decimal
  // separator.
  EXPECT_TRUE(summary.match(Form.StatusText()).hasMatch()) << Form.StatusText().toStdString();
  EXPECT_EQ(Form.Picture(), shownBefore);  // the selected texture is shown again
  EXPECT_EQ(NameFromBytes(&Form.FHeader.Bytes[32], 32), "grass");
}

// The summary's seconds come from the window's tick source, with the locale's separator.
TEST_F(ExportWindow, SummaryGivesTheElapsedSecondsInTheLocalesForm) {
  Open(ThreeTextures());
  Select(0);
  // The first value lies 1000 ms before the 32-bit counter wraps and the second 1500 ms after it,
  // so unsigned subtraction gives 2500 ms, shown as 2,50.
  std::deque<std::uint32_t> ticks{0xFFFFFC18u, 0x000005DCu};  // 2.5 s across the wrap-around
  Form.SetTickSource([&ticks] {
    // Further readings get 0, since front() on an empty deque is undefined.
    const std::uint32_t now = ticks.empty() ? 0 : ticks.front();
    if (!ticks.empty()) ticks.pop_front();
    return now;
  });
  QLocale::setDefault(QLocale(QLocale::German));
  RunBatch([&](TForm2& dialog) {
    dialog.edtPath->setText(QString::fromStdString(Out));
    dialog.Button5Click();
    return dialog.result();
  });
  // The default locale is shared by the whole process, so it is put back for the tests that
  // follow.
  QLocale::setDefault(QLocale::c());
  EXPECT_EQ(Form.StatusText().toStdString(), "2 of 3 texture(s) exported within 2,50 seconds to " + Out + "/.");
}

// Pixels lie row by row, four bytes each: in an image 4 wide, pixel (1, 2) starts at byte (2 * 4 +
// 1) * 4 = 36. x and y must lie inside the image, as nothing checks them here. Widening y first
// keeps the product out of 32-bit arithmetic.
std::array<std::uint8_t, 4> PngPixel(const fixtures::TPngImage& image, std::uint32_t x, std::uint32_t y) {
  const std::uint8_t* p = &image.Rgba[(std::size_t{y} * image.Width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

struct TPngBatchCase {
  bool AllFormats;
  std::vector<std::string> Files;
  const char* Summary;
  std::size_t Messages;  // the report of refused textures
};

// PNG keeps the alpha in the file: no alpha image beside it, whatever the alpha option.
TEST_F(ExportWindow, BatchToPngInBothDecodings) {
  // With the first decoding, textures it does not handle are passed over without a message. With
  // all formats on, pal is exported too, and short is refused with one report.
  const TPngBatchCase cases[] = {
      {false, {"grass.png"}, "1 of 3 ", 0},
      {true, {"grass.png", "pal.png"}, "2 of 3 ", 1},
  };
  Open(EveryKindOfTexture());
  for (const TPngBatchCase& run : cases) {
    SCOPED_TRACE(run.AllFormats);
    // Files() must show this run's output alone, and the message count must start at zero, so both
    // are emptied for each case.
    std::filesystem::remove_all(Out);
    std::filesystem::create_directory(Out);
    Dialogs.Calls.clear();
    // Triggering the command flips the setting, so it is used only when the current state differs
    // from the wanted one.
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
    // rfind with position 0 matches only at the start; the time and folder that follow are left
    // unchecked.
    EXPECT_EQ(Form.StatusText().toStdString().rfind(run.Summary, 0), 0u) << Form.StatusText().toStdString();
    ASSERT_EQ(Dialogs.Count("message"), run.Messages);
    // Without a report there is no text to read, so the checks below, the pixel check included,
    // run only for the case with all formats.
    if (run.Messages == 0) continue;
    EXPECT_EQ(Dialogs.Calls.back().Text.rfind("1 texture(s) could not be decoded and were not exported:\n"
                                              "Cannot decode texture \"short\": ", 0),
              0u)
        << Dialogs.Calls.back().Text;
    const fixtures::TPngImage grass = fixtures::DecodePng(fixtures::LoadFile(Out + "/grass.png"));
    EXPECT_EQ(PngPixel(grass, 0, 0), (std::array<std::uint8_t, 4>{255, 0, 0, 85}));  // exact rounding
  }
}

}  // namespace
}  // namespace quorbel
