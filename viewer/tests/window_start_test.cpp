// Start-up: the command line, the self-maximise, and the menu's own commands.
#include <QAction>
#include <QMenu>
#include <QTest>
#include <filesystem>

#include "viewer_core/about_text.h"
#include "window_fixture.h"

namespace quorbel::testing {
namespace {

fixtures::TDictionaryWriter OneTexture(const std::string& name) {
  return fixtures::TDictionaryWriter().Add(ColourTexture(name));
}

// One start-up and its expected outcome. Arguments are names inside the temporary folder, so a
// case can be written before that folder's path is known.
struct TCommandLineCase {
  const char* Name;
  std::vector<std::string> Arguments;  // "@" stands for the temporary folder
  const char* Opened;                  // the file name that wins, empty for none
};

// Each case runs on a fixture of its own, so no file or window state carries over from one case to
// the next.
class CommandLineTest : public WindowTest, public ::testing::WithParamInterface<TCommandLineCase> {};

TEST_P(CommandLineTest, LeftmostExistingFileWins) {
  Write("a.txd", OneTexture("a"));
  Write("b.txd", OneTexture("b"));
  // A file that exists without being a dictionary: FirstNotADictionary expects it to win over
  // a.txd, so existence alone decides.
  fixtures::SaveFile(Folder.File("notes.txt"), TBytes{'h', 'e', 'l', 'l', 'o'});
  std::vector<std::string> arguments;
  // A name becomes a path whether or not the file was written; missing.txd never is, which makes
  // it the argument to be passed over.
  for (const std::string& argument : GetParam().Arguments)
    arguments.push_back(argument == "@" ? Folder.Path() : Folder.File(argument));
  Form->FormCreate(arguments);

  const std::string opened = GetParam().Opened;
  EXPECT_EQ(CurrentFileName, opened.empty() ? "" : Folder.File(opened));
  if (opened.empty()) {
    EXPECT_EQ(Title(), "Quorbel 1.2");
    EXPECT_EQ(Status(), "Quorbel started and ready...");
    EXPECT_EQ(Form->lb->Count(), 0);
  } else {
    // "Quorbel 1.2 - " is 14 characters, so for a.txd the first 19 are compared and whatever
    // follows the file name is left open.
    EXPECT_EQ(Title().substr(0, 14 + opened.size()), "Quorbel 1.2 - " + opened);
  }
  EXPECT_EQ(Errors(), 0u);
}

// The lambda makes Name the test's suffix, so names must be unique and hold only characters
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineTest, ::testing::Values(
  TCommandLineCase{"TwoExistingFiles", {"a.txd", "b.txd"}, "a.txd"},
  TCommandLineCase{"FirstNotADictionary", {"notes.txt", "a.txd"}, "notes.txt"},
  TCommandLineCase{"MissingThenDictionary", {"missing.txd", "b.txd"}, "b.txd"},
  TCommandLineCase{"FolderOnly", {"@"}, ""},
  TCommandLineCase{"None", {}, ""}),
  [](const auto& info) { return std::string(info.param.Name); });

TEST_F(WindowTest, NonDictionaryFromTheCommandLineLoadsAsEmpty) {
  fixtures::SaveFile(Folder.File("notes.txt"), TBytes{'h', 'e', 'l', 'l', 'o'});
  Form->FormCreate({Folder.File("notes.txt")});
  EXPECT_EQ(Status(), "notes.txt is empty!");
}

// Restores the current folder when the test ends.
class TCurrentFolder {
public:
  // The initialiser list runs before the body, so FSaved holds the folder from before the change.
  explicit TCurrentFolder(const std::string& folder) : FSaved(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  // Being a destructor, this also runs when a failed ASSERT leaves the test early; the current
  // folder belongs to the whole process and would otherwise affect later tests.
  ~TCurrentFolder() { std::filesystem::current_path(FSaved); }

private:
  std::filesystem::path FSaved;
};

TEST_F(WindowTest, RelativeNameStaysRelativeAndTheOpenDialogStartsInItsFullFolder) {
  std::filesystem::create_directory(Folder.File("sub"));
  Write("sub/rel.txd", OneTexture("rel"));
  const TCurrentFolder here(Folder.Path());
  Form->FormCreate({"sub/rel.txd"});
  EXPECT_EQ(CurrentFileName, "sub/rel.txd");
  EXPECT_EQ(Title(), "Quorbel 1.2 - rel.txd - 1 texture(s)");
  EXPECT_EQ(Form->lb->Count(), 1);

  // The dialog is answered without a file, so only the request it received matters.
  Dialogs.OpenAnswers.push_back(std::nullopt);
  Form->Open1->trigger();
  ASSERT_EQ(Dialogs.OpenRequests.size(), 1u);
  // Built from current_path(), which may spell the temporary folder differently from
  // Folder.Path(), for example with symbolic links resolved.
  const std::string expected = (std::filesystem::current_path() / "sub").string() + "/";
  EXPECT_EQ(Dialogs.OpenRequests[0].InitialDir, expected);
  EXPECT_TRUE(std::filesystem::path(Dialogs.OpenRequests[0].InitialDir).is_absolute());
}

TEST_F(WindowTest, MaximisesAfterAGoodStartButNotAfterALoadError) {
  Form->FormCreate({Write("good.txd", OneTexture("a"))});
  EXPECT_FALSE(Form->isMaximized()) << "posted, not done at once";
  QCoreApplication::processEvents();
  EXPECT_TRUE(Form->isMaximized());

  TTextureSpec flat = ColourTexture("flat");
  // A height of 0 makes the load report an error, yet the title below still counts the texture.
  flat.Height = 0;
  auto second = std::make_unique<TForm1>(Dialogs);
  second->FormCreate({Write("flat.txd", fixtures::TDictionaryWriter().Add(flat))});
  EXPECT_EQ(Errors(), 1u);
  // Gives a posted maximise the chance to run; without this the next check would pass for any
  // window.
  QCoreApplication::processEvents();
  EXPECT_FALSE(second->isMaximized());
  EXPECT_EQ(second->windowTitle(), "Quorbel 1.2 - flat.txd - 1 texture(s)");
}

TEST_F(WindowTest, CtrlXRunsExitWhereverTheFocusIs) {
  // The unary plus turns each lambda into a plain function pointer, giving the braced list the
  // single element type it needs.
  for (QWidget* (*focus)(TForm1&) : {+[](TForm1& f) -> QWidget* { return f.lb; },
                                     +[](TForm1& f) -> QWidget* { return f.cbxMipMap; },
                                     +[](TForm1& f) -> QWidget* { return f.cbxAlpha; }}) {
    // Shown again in each round, since the Ctrl+X of the round before has hidden the window.
    Form->show();
    QApplication::setActiveWindow(Form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    QWidget* target = focus(*Form);
    target->setFocus();
    QTest::keyClick(target, Qt::Key_X, Qt::ControlModifier);
    EXPECT_FALSE(Form->isVisible()) << target->metaObject()->className();
  }
}

TEST_F(WindowTest, MenuCaptionsAndShortcuts) {
  struct TItem {
    QAction* Action;
    const char* Caption;
    const char* Shortcut;
  };
  const TItem items[] = {{Form->Open1, "&Open...", "Ctrl+O"},       {Form->SaveImage1, "&Actual Image...", "Ctrl+S"},
                         {Form->AllTexturesinfile1, "&Several Textures...", "Ctrl+E"},
                         {Form->Exit1, "&Exit", "Ctrl+X"},         {Form->Reload1, "&Reload", "Ctrl+R"},
                         {Form->Stretch1, "&Stretch Image", ""},   {Form->RegisterFileType1, "&Register &File Type", ""},
                         {Form->About1, "&About...", ""}};
  for (const TItem& item : items) {
    EXPECT_EQ(item.Action->text(), item.Caption);
    // toString() gives the portable spelling by default, and an empty string for an action without
    // a shortcut.
    EXPECT_EQ(item.Action->shortcut().toString(), item.Shortcut) << item.Caption;
  }
  EXPECT_TRUE(Form->Stretch1->isCheckable());
  EXPECT_EQ(Form->Extract1->title(), "E&xtract");
}

TEST_F(WindowTest, AboutShowsTheFourteenLines) {
  Form->About1->trigger();
  ASSERT_EQ(Dialogs.Count("message"), 1u);
  // Compared with AboutText() itself, so a change of wording there needs none here.
  EXPECT_EQ(Dialogs.Calls.back().Text, AboutText());
}

}  // namespace
}  // namespace quorbel::testing
