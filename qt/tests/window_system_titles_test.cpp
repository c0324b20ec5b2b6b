// The titles that reach the window system: read back from the X server for the program's
// own windows, the batch dialog and every kind of box and file dialog. A window manager
// shows _NET_WM_NAME; nothing may be added to the texts the windows are given.
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "qt/application.h"
#include "qt/tests/x_window_titles.h"
#include "export/batch_export.h"
#include "qt/form2.h"
#include "qt/qt_dialogs.h"
#include "tests/support/dictionary_writer.h"
#include "viewer_core/current_file.h"
#include "qt/form1.h"

namespace quorbel::testing {

inline void PrintTo(const TXTitles& titles, std::ostream* out) {
  *out << "_NET_WM_NAME \"" << titles.NetWmName << "\", WM_NAME \"" << titles.WmName << '"';
}
inline bool operator==(const TXTitles& a, const TXTitles& b) {
  return a.NetWmName == b.NetWmName && a.WmName == b.WmName;
}

namespace {

using fixtures::TBytes;

// Both properties carry the text exactly; the titles here are ASCII, so Latin-1 and UTF-8
// agree.
TXTitles Exactly(const std::string& title) { return {title, title}; }

// One 4 x 4 texture of a single colour block; with a record too long for the file, the
// load stops at it with the failure box.
TBytes OneTexture(bool damaged) {
  fixtures::TTextureSpec texture{.Name = "brick", .Levels = {TBytes{0x00, 0xF8, 0, 0, 0, 0, 0, 0}}};
  if (damaged) texture.RecordLength = 1000;
  return fixtures::TDictionaryWriter().Add(texture).Bytes();
}

struct TProgramCase {
  const char* Name;
  bool Damaged;
  const char* Title;  // of the first window the program puts on screen
};
void PrintTo(const TProgramCase& row, std::ostream* out) { *out << row.Name; }

class ProgramTitleTest : public ::testing::TestWithParam<TProgramCase> {};

// The program as built, started as a user starts it: its first window on screen is the
// main window, or the failure box that a damaged dictionary brings up before it.
TEST_P(ProgramTitleTest, FirstWindowCarriesTheTitleUnchanged) {
  fixtures::TTempFolder folder;
  const std::string path = folder.File("one.txd");
  fixtures::SaveFile(path, OneTexture(GetParam().Damaged));
  QProcess program;
  program.start(QUORBEL_VIEWER, {QString::fromStdString(path)});
  ASSERT_TRUE(program.waitForStarted());

  TXTitles titles;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (titles.NetWmName.empty() && std::chrono::steady_clock::now() < deadline) {
    for (const WId window : XWindowsOfProcess(program.processId())) titles = XTitlesOf(window);
    if (titles.NetWmName.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  program.kill();
  program.waitForFinished();
  EXPECT_EQ(titles, Exactly(GetParam().Title));
}

INSTANTIATE_TEST_SUITE_P(Starts, ProgramTitleTest,
                         ::testing::Values(TProgramCase{"Good", false, "Quorbel 1.2 - one.txd - 1 texture(s)"},
                                           TProgramCase{"Damaged", true, "Quorbel"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TXTitles TitlesOnScreen(QWidget& window) {
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) ADD_FAILURE() << "not exposed: " << window.windowTitle().toStdString();
  return XTitlesOf(window.winId());
}

// A title given while the window is on screen reaches the server as well.
TEST(WindowSystemTitles, MainWindowAndBatchDialog) {
  fixtures::TTempFolder folder;
  fixtures::SaveFile(folder.File("one.txd"), OneTexture(false));
  TQtDialogs dialogs;
  TForm1 form(dialogs);
  dialogs.SetParent(&form);
  EXPECT_EQ(TitlesOnScreen(form), Exactly("Quorbel 1.2"));

  CurrentFileName = folder.File("one.txd");
  form.LoadDictionary();
  EXPECT_EQ(XTitlesOf(form.winId()), Exactly("Quorbel 1.2 - one.txd - 1 texture(s)"));

  TXTitles batch;
  TForm2::SetModalRunner([&batch](TForm2& dialog) {
    batch = TitlesOnScreen(dialog);
    return static_cast<int>(QDialog::Rejected);
  });
  form.AllTexturesinfile1Click();
  TForm2::SetModalRunner(nullptr);
  CurrentFileName.clear();
  EXPECT_EQ(batch, Exactly("Quorbel - Batch Extract"));
}

// Waits for the modal window that a call brings up, reads its titles from the server and
// closes it: No where there is one, OK or Cancel otherwise.
class TModalCloser {
public:
  TModalCloser() {
    FTimer.setInterval(20);
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Poll(); });
    FTimer.start();
  }

  bool Seen = false;
  QString OwnTitle;
  TXTitles Titles;

private:
  void Poll() {
    QWidget* window = QApplication::activeModalWidget();
    if (window == nullptr) return;
    const bool exposed = window->windowHandle() != nullptr && window->windowHandle()->isExposed();
    // A window that never comes on screen is closed unread, so that the test fails
    // instead of waiting for ever.
    if (!exposed && ++FPolls < 1500) return;
    FTimer.stop();
    if (exposed) {
      Seen = true;
      OwnTitle = window->windowTitle();
      Titles = XTitlesOf(window->winId());
    }
    Close(window);
  }

  static void Close(QWidget* window) {
    if (auto* box = qobject_cast<QMessageBox*>(window)) {
      QAbstractButton* no = box->button(QMessageBox::No);
      (no != nullptr ? no : box->button(QMessageBox::Ok))->click();
    } else if (auto* dialog = qobject_cast<QDialog*>(window)) {
      dialog->reject();
    }
  }

  QTimer FTimer;
  int FPolls = 0;
};

struct TBoxCase {
  const char* Name;
  std::function<void(TQtDialogs&)> Show;
  const char* Title;  // null: the platform's own title for the dialog, whatever it is
};
void PrintTo(const TBoxCase& row, std::ostream* out) { *out << row.Name; }

class BoxTitleTest : public ::testing::TestWithParam<TBoxCase> {};

TEST_P(BoxTitleTest, ReachesTheServerAsGiven) {
  QWidget owner;
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  TQtDialogs dialogs(&owner);
  TModalCloser closer;
  GetParam().Show(dialogs);

  ASSERT_TRUE(closer.Seen);
  const std::string expected = GetParam().Title ? GetParam().Title : closer.OwnTitle.toStdString();
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(closer.OwnTitle.toStdString(), expected);
  EXPECT_EQ(closer.Titles, Exactly(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxTitleTest,
    ::testing::Values(
        TBoxCase{"Message", [](TQtDialogs& d) { d.ShowMessage("Texture 2 of 2"); }, "Quorbel"},
        TBoxCase{"ErrorReport", [](TQtDialogs& d) { d.ShowError("Cannot open file"); }, "Quorbel"},
        TBoxCase{"RegisterFileType",
                 [](TQtDialogs& d) { d.AskYesNo("Do you want to associate?", "Register File Type"); },
                 "Register File Type"},
        TBoxCase{"CreateDirectory", [](TQtDialogs& d) { d.AskYesNo("/out/\r\ndoes not exist.", "Create Directory"); },
                 "Create Directory"},
        TBoxCase{"OverwriteExistingFile", [](TQtDialogs& d) { d.AskYesNo("/out/a.bmp", OverwriteCaption); },
                 "Overwrite existing file?"},
        TBoxCase{"FolderBrowser", [](TQtDialogs& d) { d.BrowseForFolder("Choose destination directory:", "/"); },
                 "Choose destination directory:"},
        TBoxCase{"OpenDialog", [](TQtDialogs& d) { d.ChooseFileToOpen({"GTA VC Texture Dictionaries|*.txd", "*.txd", "/"}); },
                 nullptr},
        TBoxCase{"SaveDialog",
                 [](TQtDialogs& d) { d.ChooseFileToSave({"32bit Targa Bitmap (*.tga)|*.tga", "*.tga", "brick", 1, true}); },
                 nullptr}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace quorbel::testing

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  quorbel::SetUpApplication(application);
  if (QGuiApplication::platformName() != QLatin1String("xcb")) {
    std::fprintf(stderr, "These tests read an X server: run them with QT_QPA_PLATFORM=xcb and DISPLAY set.\n");
    return 1;
  }
  return RUN_ALL_TESTS();
}
