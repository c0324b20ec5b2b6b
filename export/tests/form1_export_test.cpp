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
#include "tests/support/dictionary_writer.h"
#include "tests/support/scripted_dialogs.h"
#include "texture_fixtures.h"
#include "viewer/current_file.h"
#include "viewer/form1.h"
#include "viewer/texture_list.h"

namespace quorbel {
namespace {

using fixtures::Texture;
using fixtures::TTextureSpec;

class ExportWindow : public ::testing::Test {
protected:
  void SetUp() override { std::filesystem::create_directory(Out); }
  void TearDown() override {
    TForm2::SetModalRunner({});
    CurrentFileName.clear();
  }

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
    std::sort(names.begin(), names.end());
    return names;
  }
  void AnswerSave(const std::string& name, int filterIndex) {
    Dialogs.SaveAnswers.push_back(TSaveChoice{Folder.File(name), filterIndex});
  }

  fixtures::TTempFolder Folder;
  const std::string Dictionary = Folder.File("cars.txd");
  const std::string Out = Folder.File("out");
  fixtures::TScriptedDialogs Dialogs;
  TForm1 Form{Dialogs};
};

fixtures::TDictionaryWriter ThreeTextures() {
  TTextureSpec plain = Texture("plain", "", false);
  plain.Compression = 0;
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
  EXPECT_EQ(Form.FSubDirName, "cars");
  EXPECT_TRUE(Files().empty());
  EXPECT_EQ(Form.FExportFlags, (TExportFlags{false, false, false}));  // untouched by a cancel
}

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
  CurrentFileName = models + "/gta3.img/Cars.txd";
  Form.LoadDictionary();
  Select(0, true);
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
  EXPECT_EQ(fixtures::LoadFile(Folder.File("member.tga")), fixtures::LoadFile(Folder.File("loose.tga")));
  EXPECT_EQ(Dialogs.Count("error"), 0u);
}

TEST_F(ExportWindow, BatchCommandNeedsASelectedLine) {
  EXPECT_FALSE(RunBatch([](TForm2&) { return int{QDialog::Accepted}; }));  // nothing open
  TTextureSpec broken = Texture("broken", "", false);
  broken.RecordLength = 100000;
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
  EXPECT_TRUE(summary.match(Form.StatusText()).hasMatch()) << Form.StatusText().toStdString();
  EXPECT_EQ(Form.Picture(), shownBefore);  // the selected texture is shown again
  EXPECT_EQ(NameFromBytes(&Form.FHeader.Bytes[32], 32), "grass");
}

// The summary's seconds come from the window's tick source, with the locale's separator.
TEST_F(ExportWindow, SummaryGivesTheElapsedSecondsInTheLocalesForm) {
  Open(ThreeTextures());
  Select(0);
  std::deque<std::uint32_t> ticks{0xFFFFFC18u, 0x000005DCu};  // 2.5 s across the wrap-around
  Form.SetTickSource([&ticks] {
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
  QLocale::setDefault(QLocale::c());
  EXPECT_EQ(Form.StatusText().toStdString(), "2 of 3 texture(s) exported within 2,50 seconds to " + Out + "/.");
}

TEST_F(ExportWindow, BatchErrorLeavesPictureAndStatusEmpty) {
  Open(ThreeTextures());
  Select(0);
  std::filesystem::create_directory(Out + "/grass.tga");  // in the way
  RunBatch([&](TForm2& dialog) {
    dialog.cmbx->setCurrentIndex(2);
    dialog.edtPath->setText(QString::fromStdString(Out));
    dialog.Button5Click();
    return dialog.result();
  });
  EXPECT_EQ(Dialogs.Count("error"), 1u);
  EXPECT_TRUE(Form.Picture().isNull());
  EXPECT_TRUE(Form.StatusText().isEmpty());
}

TEST_F(ExportWindow, SaveProposesTheShownNameAndKeepsTheFileType) {
  Open(ThreeTextures());
  Select(0, true);  // alpha view on
  Dialogs.SaveAnswers.push_back(std::nullopt);
  Form.SaveImage1->trigger();
  ASSERT_EQ(Dialogs.SaveRequests.size(), 1u);
  const TSaveRequest& first = Dialogs.SaveRequests[0];
  EXPECT_EQ(first.FileName, "grassm");
  EXPECT_EQ(first.Filter,
            "24bit Windows Bitmap (*.bmp)|*.bmp|Compressed JPEG (*.jpg)|*.jpg|32bit Targa Bitmap (*.tga)|*.tga");
  EXPECT_EQ(first.DefaultExt, "bmp");
  EXPECT_EQ(first.FilterIndex, 1);
  EXPECT_TRUE(first.OverwritePrompt);
  EXPECT_EQ(Form.FSaveFilterIndex, 1);  // a cancel keeps the type

  Select(0, false);  // alpha view off: the texture's own name
  AnswerSave("a.tga", 3);
  Form.SaveImage1->trigger();
  EXPECT_EQ(Dialogs.SaveRequests.back().FileName, "grass");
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
  ASSERT_GE(bitmap.size(), 2u);
  EXPECT_EQ(std::string(bitmap.begin(), bitmap.begin() + 2), "BM");
  const auto grey = fixtures::ReadWithImageMagick(Folder.File("shown.jpg"));
  EXPECT_EQ(grey.Width, 8u);
  EXPECT_EQ(grey.At(0, 0)[0], 85);
  EXPECT_EQ(grey.At(7, 3)[2], 170);

  const auto jpeg = fixtures::LoadFile(Folder.File("shown.bmp"));
  ASSERT_GE(jpeg.size(), 2u);
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);

  const auto targa = fixtures::LoadFile(Folder.File("grid.bmp"));
  ASSERT_EQ(targa.size(), 18u + 4 * 8 * 4);
  EXPECT_EQ(targa[2], 2);
  EXPECT_EQ((fixtures::TBytes{targa[18], targa[19], targa[20], targa[21]}), (fixtures::TBytes{0, 0, 248, 85}));
}

TEST_F(ExportWindow, UndecodedTextureSavesNoPictureButTargaWritesTheGrid) {
  Open(ThreeTextures());
  Select(0);  // decodes grass into the grid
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

TEST_F(ExportWindow, SaveWithoutSelectionDoesNothing) {
  Form.SaveImage1->trigger();
  EXPECT_TRUE(Dialogs.Calls.empty());
}

}  // namespace
}  // namespace quorbel
