// Extract > Several Textures: the batch dialog as the core fills and reads it, and the run
// with its summary.
#include <algorithm>
#include <filesystem>

#include "archive/img_directory.h"
#include "dictionary/native_path.h"
#include "export/file_names.h"
#include "export/tests/texture_fixtures.h"
#include "tests/support/archive_writer.h"
#include "core_fixture.h"

namespace quorbel::testing {
namespace {

using fixtures::Texture;

class BatchTest : public CoreTest {
protected:
  void SetUp() override {
    CoreTest::SetUp();
    std::filesystem::create_directory(FileSystemPath(Out));
  }
  void OpenThree() { Open(Write("cars.txd", fixtures::ThreeTextures())); }
  // Runs the command with the user's actions in the dialog; returns whether it was shown.
  bool RunBatch(std::function<void(TFakeBatchDialogView&, TBatchDialog&)> user) {
    const int before = View.BatchDialogs;
    View.BatchUser = std::move(user);
    Core.RunHandler([this] { Core.AllTexturesinfile1Click(); });
    return View.BatchDialogs > before;
  }
  // The user types Out and presses Export.
  static void ExportToOut(TFakeBatchDialogView& dialog, TBatchDialog& handlers, const std::string& out) {
    dialog.Path = out;
    handlers.Button5Click();
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(FileSystemPath(Out)))
      names.push_back(Utf8Path(item.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
  }
  const std::string Out = Folder.File("out");
  const std::string OutDir = Out + PathSeparator;
};

TEST_F(BatchTest, DialogOpensFilledWithDefaultsEveryTimeAndACancelChangesNothing) {
  OpenThree();
  for (int run = 0; run < 2; ++run) {
    EXPECT_TRUE(RunBatch([&](TFakeBatchDialogView& dialog, TBatchDialog& handlers) {
      EXPECT_EQ(dialog.Caption, "Quorbel - Batch Extract");
      ASSERT_EQ(dialog.Lines.size(), 3u);
      EXPECT_EQ(dialog.Lines[0], Core.FTextures[0].ListText);
      EXPECT_EQ(dialog.Ticks, (std::vector<bool>{true, true, true}));
      EXPECT_EQ(dialog.Path, Folder.Path());
      EXPECT_EQ(dialog.SubDirCaption, std::string("Create sub directory \"") + PathSeparator + "cars" +
                                          PathSeparator + "\"");
      EXPECT_EQ(dialog.Format, 0);
      handlers.Button2Click();  // changed, then cancelled
      dialog.Format = 2;
    }));
  }
  EXPECT_EQ(Core.FSubDirName, "cars");
  EXPECT_TRUE(Files().empty());
  EXPECT_EQ(Core.FExportFlags, (TExportFlags{false, false, false}));
}

TEST_F(BatchTest, ConfirmedRunTakesTheChoicesExportsAndSumsUp) {
  OpenThree();
  Select(2);
  const TFakePicture shownBefore = View.Picture;
  Clock.Ticks->assign({0xFFFFFC18u, 0x000005DCu});  // 2.5 s across the wrap-around
  View.Separator = ",";
  EXPECT_TRUE(RunBatch([&](TFakeBatchDialogView& dialog, TBatchDialog& handlers) {
    dialog.Ticks[2] = false;
    dialog.Format = 1;
    dialog.Overwrite = false;
    ExportToOut(dialog, handlers, Out);
  }));
  EXPECT_EQ(Core.FExportFlags, (TExportFlags{true, true, false}));
  EXPECT_EQ(Core.FExportFormat, 1);
  EXPECT_TRUE(Core.FExportAlphas);
  EXPECT_FALSE(Core.FOverwrite);
  EXPECT_EQ(Core.FExportDir, OutDir);
  EXPECT_EQ(Files(), (std::vector<std::string>{"grass.jpg", "grassm.jpg"}));
  // Ticked but not block-compressed: passed over, yet the list still counts 3 lines.
  EXPECT_EQ(View.Status, "1 of 3 texture(s) exported within 2,50 seconds to " + OutDir + ".");
  EXPECT_EQ(View.Picture.Pixels, shownBefore.Pixels) << "the selected texture is shown again";
  EXPECT_EQ(NameFromBytes(&Core.FHeader.Bytes[32], 32), "grass");
}

TEST_F(BatchTest, CommandNeedsASelectedLineAndThenListsEveryEntry) {
  EXPECT_FALSE(RunBatch({}));  // nothing open
  TTextureSpec broken = Texture("broken", "", false);
  broken.RecordLength = 100000;
  Open(Write("broken.txd", fixtures::TDictionaryWriter().Add(Texture("fine", "", false)).Add(broken).Count(4)));
  ASSERT_EQ(View.Selected, -1);  // the damaged load selects nothing
  EXPECT_FALSE(RunBatch({}));
  Select(0);
  std::size_t lines = 0;
  EXPECT_TRUE(RunBatch([&](TFakeBatchDialogView& dialog, TBatchDialog&) { lines = dialog.Lines.size(); }));
  EXPECT_EQ(lines, 4u);
}

TEST_F(BatchTest, ErrorLeavesPictureAndStatusEmpty) {
  OpenThree();
  std::filesystem::create_directory(FileSystemPath(Out + "/grass.tga"));  // in the way
  RunBatch([&](TFakeBatchDialogView& dialog, TBatchDialog& handlers) {
    dialog.Format = 2;
    ExportToOut(dialog, handlers, Out);
  });
  EXPECT_EQ(Errors(), 1u);
  EXPECT_FALSE(View.Picture.Shown());
  EXPECT_FALSE(Core.HasPicture());
  EXPECT_EQ(View.Status, "");
}

// With every format decoded, the textures the reader refuses are named after the run,
// the first ten of them.
TEST_F(BatchTest, RefusedTexturesAreReportedTenByName) {
  fixtures::TDictionaryWriter writer;
  writer.Add(Texture("grass", "", false));
  for (int k = 0; k < 12; ++k) {
    TTextureSpec refused = ShortTexture();
    refused.Name = "short" + std::to_string(k);
    writer.Add(refused);
  }
  Open(Write("refused.txd", writer));
  Core.RunHandler([this] { Core.DecodeAllFormats1Click(); });
  RunBatch([&](TFakeBatchDialogView& dialog, TBatchDialog& handlers) {
    dialog.Format = 3;
    ExportToOut(dialog, handlers, Out);
  });
  EXPECT_EQ(Files(), (std::vector<std::string>{"grass.png"}));
  EXPECT_EQ(View.Status.rfind("1 of 13 texture(s) exported within ", 0), 0u) << View.Status;
  ASSERT_EQ(Dialogs.Count("message"), 1u);
  const std::string& report = LastText();
  EXPECT_EQ(report.rfind("12 texture(s) could not be decoded and were not exported:\nCannot decode texture \"short0\": ", 0), 0u)
      << report;
  EXPECT_NE(report.find("\"short9\""), std::string::npos);
  EXPECT_EQ(report.find("\"short10\""), std::string::npos);
  EXPECT_EQ(report.substr(report.size() - 16), "\n... and 2 more.");
}

// A dictionary inside an archive: the dialog proposes the archive's folder and the
// entry's name for the sub-directory, in UTF-8 though the archive stores it in Latin-1.
TEST_F(BatchTest, MemberOfAnArchiveProposesTheArchivesFolder) {
  const std::string models = Folder.File("models");
  std::filesystem::create_directory(FileSystemPath(models));
  fixtures::TArchiveWriter()
      .Add({.Name = "C\xE4rs.txd", .Data = fixtures::TDictionaryWriter().Add(Texture("grass", "", false)).Bytes()})
      .SaveV2(models + "/gta3.img");
  Open(models + "/gta3.img/C\xE4rs.txd");  // as the chooser names it
  Dialogs.YesNoAnswers.push_back(true);  // create the sub-directory
  EXPECT_TRUE(RunBatch([&](TFakeBatchDialogView& dialog, TBatchDialog& handlers) {
    EXPECT_EQ(dialog.Path, models);
    EXPECT_EQ(dialog.SubDirCaption, std::string("Create sub directory \"") + PathSeparator + "C\xC3\xA4rs" +
                                        PathSeparator + "\"");
    dialog.SubDir = true;
    handlers.Button5Click();
  }));
  EXPECT_EQ(Core.FExportDir, models + PathSeparator + "C\xC3\xA4rs" + PathSeparator);
  EXPECT_TRUE(std::filesystem::exists(FileSystemPath(models + "/C\xC3\xA4rs/grass.bmp")));
  EXPECT_EQ(Errors(), 0u);
}

}  // namespace
}  // namespace quorbel::testing
