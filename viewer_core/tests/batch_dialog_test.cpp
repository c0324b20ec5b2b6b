// The batch dialog's buttons: the ticks, the folder browser and Export, which settles the
// destination folder.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

#include "dictionary/native_path.h"
#include "export/file_names.h"
#include "tests/support/dictionary_writer.h"
#include "tests/support/scripted_dialogs.h"
#include "viewer_core/current_file.h"
#include "viewer_core/tests/fake_batch_dialog_view.h"

namespace quorbel::testing {
namespace {

// Drives the dialog's button handlers directly, with a fake view holding the ticks and the typed
// path, and scripted answers in place of real boxes. Dialog is declared last because members are
// built in order and it takes the four before it.
class BatchDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* line : {"01. a", "02. b", "03. c"}) View.AddLine(line);
  }
  // The current file name outlives a test, so the one set for the folder browser must not reach
  // the next test.
  void TearDown() override { CurrentFileName.clear(); }

  fixtures::TTempFolder Folder;
  fixtures::TScriptedDialogs Dialogs;
  TFakeBatchDialogView View;
  // A marker rather than a path: finding it afterwards shows that Export left the directory alone.
  std::string ExportDir = "unchanged";
  std::string SubDir = "cars";
  TBatchDialog Dialog{View, Dialogs, ExportDir, SubDir};
};

TEST_F(BatchDialogTest, TickButtonsWorkOnEveryLine) {
  // With one line unticked the ticks are mixed, so Button3 has to invert each line; setting them
  // all alike would not give false, true, false.
  View.Ticks[1] = false;
  Dialog.Button3Click();
  EXPECT_EQ(View.Ticks, (std::vector<bool>{false, true, false}));
  Dialog.Button1Click();
  EXPECT_EQ(View.Ticks, (std::vector<bool>{true, true, true}));
  Dialog.Button2Click();
  EXPECT_EQ(View.Ticks, (std::vector<bool>{false, false, false}));
}

// The destination is stored even when the user answers No or the creation fails; only Accepted
// tells whether the dialog may close with it. Blank input alone leaves the old value.
TEST_F(BatchDialogTest, ExportButtonSettlesTheDestination) {
  struct TCase {
    const char* Title;
    std::string Typed;
    bool SubDir;
    std::deque<bool> Answers;
    std::string ExpectedDir;
    bool Accepted;
    std::vector<std::string> Calls;  // "question" or the message's text
  };
  const std::string root = Folder.Path();
  const std::string sep(1, PathSeparator);
  // A plain file where a parent folder would be needed makes the creation fail after a Yes.
  fixtures::SaveFile(root + "/file", {1});
  const TCase cases[] = {
      {"existing, trimmed", " \t" + root + "\r\n", false, {}, root + sep, true, {}},
      {"trailing separator kept single", root + "/", false, {}, root + "/", true, {}},
      {"missing, No", root + "/new", false, {false}, root + "/new" + sep, false, {"question"}},
      {"missing, Yes", root + "/made/deep", false, {true}, root + "/made/deep" + sep, true, {"question"}},
      {"sub-directory", root, true, {true}, root + sep + "cars" + sep, true, {"question"}},
      {"cannot be created", root + "/file/sub", false, {true}, root + "/file/sub" + sep, false,
       {"question", "Directory cannot be created!"}},
      {"blanks only", " \t ", false, {}, "unchanged", false, {"Please enter the destination directory."}},
  };
  // The cases share one temporary folder, so each one that asks uses a path no earlier case has
  // created.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Title);
    ExportDir = "unchanged";
    Dialogs.Calls.clear();
    Dialogs.YesNoAnswers = c.Answers;
    View.Accepted = false;
    View.Path = c.Typed;
    View.SubDir = c.SubDir;
    Dialog.Button5Click();
    EXPECT_EQ(ExportDir, c.ExpectedDir);
    EXPECT_EQ(View.Accepted, c.Accepted);
    // The marker names no folder to look for. For the other cases the folder must exist exactly
    // when the dialog was accepted, so a No must create nothing.
    if (c.ExpectedDir != "unchanged") {
      EXPECT_EQ(std::filesystem::is_directory(FileSystemPath(c.ExpectedDir)), c.Accepted);
    }
    std::vector<std::string> calls;
    for (const auto& call : Dialogs.Calls) {
      calls.push_back(call.Kind == "question" ? "question" : call.Text);
      if (call.Kind == "question") {
        EXPECT_EQ(call.Caption, "Create Directory");
        EXPECT_EQ(call.Text, c.ExpectedDir + "\r\ndoes not exist.\r\nDo you want to create it?");
      }
    }
    EXPECT_EQ(calls, c.Calls);
  }
}

TEST_F(BatchDialogTest, RelativeDestinationIsTakenFromTheCurrentFolder) {
  const auto previous = std::filesystem::current_path();
  // The working folder belongs to the whole process, so it is put back before the checks; the last
  // check therefore looks for "out" by its path in the temporary folder.
  std::filesystem::current_path(FileSystemPath(Folder.Path()));
  Dialogs.YesNoAnswers = {true};
  View.Path = "out";
  Dialog.Button5Click();
  std::filesystem::current_path(previous);
  EXPECT_EQ(ExportDir, std::string("out") + PathSeparator);
  EXPECT_TRUE(View.Accepted);
  EXPECT_TRUE(std::filesystem::is_directory(FileSystemPath(Folder.File("out"))));
}

TEST_F(BatchDialogTest, FolderBrowserStartsAtTheTypedFolderOrTheDictionary) {
  // This folder need not exist: the browser is expected to start there whenever the typed text
  // names no existing folder.
  CurrentFileName = "/games/data/cars.txd";
  struct TCase {
    std::string Typed;
    std::string Answer;
    std::string ExpectedStart;
    std::string ExpectedText;
  };
  std::vector<TCase> cases = {
      {Folder.Path(), "/chosen", Folder.Path(), "/chosen"},
      {"/no/such/folder", "", "/games/data", "/no/such/folder"},  // cancelled: text stays
  };
#ifndef _WIN32
  // Not trimmed: no folder. Windows itself drops the trailing blank of a name.
  cases.push_back({Folder.Path() + " ", "/x", "/games/data", "/x"});
#endif
  for (const TCase& c : cases) {
    Dialogs.Calls.clear();
    Dialogs.FolderAnswers = {c.Answer};
    View.Path = c.Typed;
    Dialog.Button4Click();
    // Stops the test here on a wrong count, since the lines below index the first call.
    ASSERT_EQ(Dialogs.Calls.size(), 1u);
    EXPECT_EQ(Dialogs.Calls[0].Caption, "Choose destination directory:");
    EXPECT_EQ(Dialogs.Calls[0].Text, c.ExpectedStart);
    EXPECT_EQ(View.Path, c.ExpectedText);
  }
}

}  // namespace
}  // namespace quorbel::testing
