// The Register File Type menu command as the user runs it: through the window's action,
// with the question answered by a script and the desktop folders in a temporary place.
#include <filesystem>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "shell/file_type.h"
#include "shell/tests/exec_line_reader.h"
#include "shell/tests/process_output.h"
#include "shell/tests/xdg_environment.h"
#include "tests/support/scripted_dialogs.h"
#include "qt/form1.h"

namespace quorbel {
namespace {

namespace fs = std::filesystem;
using fixtures::FirstLine;
using fixtures::RunProgram;

constexpr const char* Question = "Do you want to associate Quorbel with the file extension .txd?";

// Environment comes first, so the temporary desktop folders are in place before the window is
// built and until after it is destroyed.
struct RegisterFileTypeCommand : testing::Test {
  fixtures::TXdgEnvironment Environment;
  fixtures::TScriptedDialogs Dialogs;
  TForm1 Form{Dialogs};

  void RunCommand(bool answer) {
    Dialogs.YesNoAnswers.push_back(answer);
    Form.RegisterFileType1->trigger();
    // Stops the helper before Calls.front() could be read from an empty list; it does not end the
    // calling test.
    ASSERT_EQ(Dialogs.Count("question"), 1u);
    EXPECT_EQ(Dialogs.Calls.front().Text, Question);
    EXPECT_EQ(Dialogs.Calls.front().Caption, "Register File Type");
  }
};

TEST_F(RegisterFileTypeCommand, YesAssociatesTxdFilesWithThisProgram) {
  RunCommand(true);
  EXPECT_EQ(Dialogs.Calls.size(), 1u) << "no message after a registration that worked";

  const std::string file = Environment.Root() + "/grass.txd";
  // xdg-mime looks at a file that exists, so one is written before the query.
  fixtures::SaveFile(file, fixtures::TBytes(28, 0));
  EXPECT_EQ(FirstLine(RunProgram({"xdg-mime", "query", "filetype", file}).Output), TxdMimeType);
  EXPECT_EQ(FirstLine(RunProgram({"xdg-mime", "query", "default", TxdMimeType}).Output), DesktopFileName);

  const std::string entry = fixtures::ReadText(Environment.DataHome() + "/applications/" + DesktopFileName);
  const std::string program = QCoreApplication::applicationFilePath().toStdString();
  // The Exec value is read with the file filled in and must give exactly two arguments, the
  // program's path and the file's.
  EXPECT_EQ(fixtures::ReadExecValue(fixtures::EntryValue(entry, "Exec"), file), (std::vector<std::string>{program, file}));
}

TEST_F(RegisterFileTypeCommand, NoWritesNothing) {
  RunCommand(false);
  EXPECT_EQ(Dialogs.Calls.size(), 1u);
  // Not even an empty folder may be left behind after a No.
  EXPECT_TRUE(fs::is_empty(Environment.Root()));
}

// Root can write anywhere; a data folder under a regular file still cannot be made.
TEST_F(RegisterFileTypeCommand, UnwritableFolderIsReportedAndTheProgramGoesOn) {
  fixtures::SaveFile(Environment.Root() + "/file", {});
  // The window already exists at this point, so the command has to read the variable when it runs
  // for the failure to appear.
  Environment.Set("XDG_DATA_HOME", Environment.Root() + "/file/data");
  RunCommand(true);
  ASSERT_EQ(Dialogs.Count("error"), 1u);
  EXPECT_NE(Dialogs.Calls.back().Text.find(Environment.Root() + "/file/data"), std::string::npos)
      << Dialogs.Calls.back().Text;
  // The failed data folder ends the registration before the configuration folder is made, so no
  // half-finished association remains there.
  EXPECT_FALSE(fs::exists(Environment.ConfigHome()));
}

}  // namespace
}  // namespace quorbel

int main(int argc, char** argv) {
  // Qt picks its platform plugin while QApplication is constructed, so this must come first;
  // offscreen needs no display. The application object in turn must exist before a test builds a
  // widget.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
