// The edit commands through the window: their shortcuts, the mark of unsaved changes in
// the title, Undo, and the question when the window closes with changes not saved.
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string_view>

#include "dictionary/native_path.h"
#include "dictionary/pixel_grid.h"
#include "dictionary/targa.h"
#include "viewer_core/captions.h"
#include "win32/tests/window_fixture.h"
#include "win32/text.h"

namespace quorbel::win32::testing {

namespace {

// Looks for the characters in the raw bytes of a file, so a check on what was saved doesn't depend
// on the program's own reader.
bool Holds(const TBytes& bytes, std::string_view text) {
  return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

// Modifier keys (VK_CONTROL, VK_SHIFT) held down for the thread's key state, which the
// accelerators read, until the scope ends.
class TKeysHeld {
public:
  // Keeps the old state for the destructor and changes a copy. An object must stay alive while
  // messages are pumped, because the accelerators look at the modifiers only when the key message
  // is handled.
  explicit TKeysHeld(std::initializer_list<int> keys) {
    GetKeyboardState(FSaved);
    BYTE state[256];
    std::copy(std::begin(FSaved), std::end(FSaved), state);
    for (const int key : keys) {
      // The high bit of a key's byte means that it is down.
      state[key] = 0x80;
      // The left-hand key is marked as well, as with a real press. Any key other than VK_CONTROL
      // is treated as Shift, so pass only these two.
      state[key == VK_CONTROL ? VK_LCONTROL : VK_LSHIFT] = 0x80;
    }
    SetKeyboardState(state);
  }
  ~TKeysHeld() { SetKeyboardState(FSaved); }
  // A copy would restore the saved state a second time, at the end of its own life.
  TKeysHeld(const TKeysHeld&) = delete;
  TKeysHeld& operator=(const TKeysHeld&) = delete;

private:
  BYTE FSaved[256]{};
};

bool UndoEnabled(HWND window) {
  // For a command that isn't in the menu GetMenuState returns all bits set, so this gives false
  // then too.
  return (GetMenuState(GetMenu(window), cmUndo1, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) == 0;
}

// Gives the item's text with its tab and shortcut, cut to 63 characters, or an empty string if the
// menu has no such command.
std::wstring MenuText(HWND window, TMenuCommand command) {
  wchar_t text[64] = L"";
  GetMenuStringW(GetMenu(window), command, text, 64, MF_BYCOMMAND);
  return text;
}

}  // namespace

// quarters (8 x 8) and glass (8 x 4), opened from a file of the test's own.
class WindowEditTest : public WindowTest {
protected:
  // Original is read before the window opens the file, so later comparisons show whether the
  // program wrote to it. The tests count on quarters, the first row, being selected after Open.
  void SetUp() override {
    fixtures::TDictionaryWriter writer;
    writer.Add(QuarterTexture("quarters")).Add(AlphaTexture("glass", "glassm"));
    Path = Write("walls.txd", writer);
    Original = fixtures::LoadFile(Path);
    Open(Path);
  }

  // A key pressed in the list, as the program's loop takes it from the queue.
  void PressInList(WPARAM key) {
    // Posted and not sent: a sent message goes straight to the list and passes by the loop in
    // which accelerators are translated.
    PostMessageW(Ctl(idLb), WM_KEYDOWN, key, 1);
    // Bits 30 and 31 say that the key was down and is now released, as in a real key-up message;
    // the low 1 is the repeat count.
    PostMessageW(Ctl(idLb), WM_KEYUP, key, 1u | 3u << 30);
    Pump();
  }

  void RenameSelected(const std::string& name) {
    // The answer must be queued first, because the command asks for it while it runs. A texture
    // with alpha is asked for a second name, which this helper doesn't supply.
    Dialogs.TextAnswers.push_back(name);
    Command(cmRename1);
  }

  // A 16 x 8 Targa picture of one colour.
  std::string Image(const std::string& name) const {
    // 16 x 8 differs from both textures of the fixture, so the size in a list line shows that the
    // image was taken.
    TPixelGrid grid;
    grid.Resize(16, 8);
    for (std::uint32_t y = 0; y < 8; ++y)
      for (std::uint32_t x = 0; x < 16; ++x) grid.At(x, y) = 0xFF20C040;
    const std::string path = NativePath(Folder.File(name));
    WriteTarga(path, grid);
    return path;
  }

  std::string Path;
  TBytes Original;
};

// Each key reaches its command in the core, which asks its question; the answers withdraw it.
TEST_F(WindowEditTest, TheEditShortcutsRunTheirCommands) {
  struct TCase {
    WPARAM Key;
    bool Control;
    const char* Kind;
    // A function and not a value, because the recorded call it reads exists only after the key has
    // been pressed.
    std::function<std::string()> Seen;
    std::string Expected;
  };
  const TCase cases[] = {
      {VK_F2, false, "text", [&] { return Dialogs.Calls.back().Caption + "|" + Dialogs.Calls.back().Text; },
       "Rename Texture|New name:|quarters"},
      {VK_DELETE, false, "question", [&] { return Dialogs.Calls.back().Text; }, "Delete the texture \"quarters\"?"},
      {'I', true, "open", [&] { return Dialogs.OpenRequests.back().Filter; }, captions::ImageFilter},
  };
  // One withdrawn answer for each kind of question, so no row changes the dictionary and the title
  // at the end has no star.
  Dialogs.TextAnswers = {std::nullopt};
  Dialogs.YesNoAnswers = {false};
  Dialogs.OpenAnswers = {std::nullopt};
  for (const TCase& item : cases) {
    SetFocus(Ctl(idLb));
    const std::size_t before = Dialogs.Calls.size();
    if (item.Control) {
      // The scope keeps Ctrl down until PressInList has pumped the key, then releases it before
      // the next row.
      const TKeysHeld control{VK_CONTROL};
      PressInList(item.Key);
    } else {
      PressInList(item.Key);
    }
    // Exactly one new call: the key must run its command once and raise no further dialog. It also
    // guards the reads of the last call below.
    ASSERT_EQ(Dialogs.Calls.size(), before + 1) << item.Kind;
    EXPECT_EQ(Dialogs.Calls.back().Kind, item.Kind);
    EXPECT_EQ(item.Seen(), item.Expected);
  }
  EXPECT_EQ(WindowText(Main()), L"Quorbel 1.2 - walls.txd - 2 texture(s)");
}

TEST_F(WindowEditTest, AChangeMarksTheTitleUntilSaveWritesIt) {
  RenameSelected("renamed");
  EXPECT_EQ(WindowText(Main()), L"Quorbel 1.2 - walls.txd* - 2 texture(s)");
  // rfind with position 0 finds the text only at the start of the line, so this is a test for a
  // prefix.
  EXPECT_EQ(Window.ListLines()[0].rfind("01. renamed", 0), 0u) << Window.ListLines()[0];
  // The rename has so far changed only the dictionary in memory.
  EXPECT_EQ(fixtures::LoadFile(Path), Original);

  Command(cmSave1);
  EXPECT_EQ(WindowText(Main()), L"Quorbel 1.2 - walls.txd - 2 texture(s)");
  EXPECT_TRUE(Holds(fixtures::LoadFile(Path), "renamed"));

  // Save As writes a file of its own, which is then the open one.
  const std::string copy = NativePath(Folder.File("copy.txd"));
  Dialogs.SaveAnswers.push_back(TSaveChoice{copy, 1});
  Command(cmSaveAs1);
  EXPECT_EQ(Dialogs.SaveRequests.back().Filter, captions::DictionaryFilter);
  EXPECT_EQ(WindowText(Main()), L"Quorbel 1.2 - copy.txd - 2 texture(s)");
  // Nothing was edited between the two saves, so both files must have the same bytes.
  EXPECT_EQ(fixtures::LoadFile(copy), fixtures::LoadFile(Path));
}

// Ctrl+Z takes the last change back and is disabled with nothing left to take back;
// Shift+F12 saves the state Undo went back to.
TEST_F(WindowEditTest, CtrlZUndoesAndShiftF12Saves) {
  EXPECT_EQ(MenuText(Main(), cmUndo1), L"&Undo\tCtrl+Z");
  EXPECT_EQ(MenuText(Main(), cmSave1), L"&Save\tShift+F12");
  EXPECT_FALSE(UndoEnabled(Main()));
  Dialogs.YesNoAnswers = {true};
  // Deleting quarters leaves glass as the selected texture, and the rename below acts on it. These
  // are two separate changes, so one Ctrl+Z must take back the rename alone.
  Command(cmDelete1);
  Dialogs.TextAnswers = {"renamed", "renamedm"};  // glass has alpha: its alpha name is asked too
  Command(cmRename1);
  ASSERT_EQ(Window.ListLines().size(), 1u);
  EXPECT_EQ(Window.ListLines()[0].rfind("01. renamed", 0), 0u) << Window.ListLines()[0];
  EXPECT_TRUE(UndoEnabled(Main()));

  SetFocus(Ctl(idLb));
  {
    const TKeysHeld control{VK_CONTROL};
    PressInList('Z');
  }
  ASSERT_EQ(Window.ListLines().size(), 1u);
  EXPECT_EQ(Window.ListLines()[0].rfind("01. glass", 0), 0u) << Window.ListLines()[0];
  // The star stays, since the deletion is still not saved.
  EXPECT_EQ(WindowText(Main()), L"Quorbel 1.2 - walls.txd* - 1 texture(s)");
  {
    const TKeysHeld shift{VK_SHIFT};
    PressInList(VK_F12);
  }
  EXPECT_EQ(WindowText(Main()), L"Quorbel 1.2 - walls.txd - 1 texture(s)");
  // After the save there is nothing to undo, although the deletion had not been taken back.
  EXPECT_FALSE(UndoEnabled(Main()));
  const TBytes saved = fixtures::LoadFile(Path);
  EXPECT_TRUE(Holds(saved, "glass"));
  EXPECT_FALSE(Holds(saved, "quarters"));
  // The name that was undone must not reach the file.
  EXPECT_FALSE(Holds(saved, "renamed"));
  EXPECT_EQ(Dialogs.Count("error"), 0u);
}

// An imported image becomes a new last row named after its file, while a replacement keeps the row
// and its name and changes only the picture: quarters goes from 8 x 8 to 16 x 8.
TEST_F(WindowEditTest, ImportAddsAndReplaceChangesATextureMadeOfTheImage) {
  Dialogs.OpenAnswers.push_back(Image("moss.tga"));
  Command(cmImportImage1);
  ASSERT_EQ(Dialogs.Count("error"), 0u) << Dialogs.Calls.back().Text;
  ASSERT_EQ(Window.ListLines().size(), 3u);
  EXPECT_EQ(Window.ListLines()[2].rfind("03. moss", 0), 0u) << Window.ListLines()[2];
  EXPECT_NE(Window.ListLines()[2].find("16 x 8"), std::string::npos) << Window.ListLines()[2];

  // Moves the selection to quarters, the row that the replace command is to change.
  Press(Ctl(idLb), VK_HOME);
  Dialogs.OpenAnswers.push_back(Image("tiles.tga"));
  Command(cmReplaceWithImage1);
  ASSERT_EQ(Dialogs.Count("error"), 0u) << Dialogs.Calls.back().Text;
  ASSERT_EQ(Window.ListLines().size(), 3u);
  EXPECT_EQ(Window.ListLines()[0].rfind("01. quarters", 0), 0u) << Window.ListLines()[0];
  EXPECT_NE(Window.ListLines()[0].find("16 x 8"), std::string::npos) << Window.ListLines()[0];
  EXPECT_EQ(WindowText(Main()), L"Quorbel 1.2 - walls.txd* - 3 texture(s)");
  EXPECT_EQ(fixtures::LoadFile(Path), Original);
}

TEST_F(WindowEditTest, AnUnchangedDictionaryClosesWithoutAQuestion) {
  SendMessageW(Main(), WM_SYSCOMMAND, SC_CLOSE, 0);  // the close box and Alt+F4
  // The window is destroyed while the sent message is handled, so Main() is null with no pumping
  // in between.
  EXPECT_EQ(Main(), nullptr);
  EXPECT_EQ(Dialogs.Count("choice"), 0u);
}

// The three ways to close the window, each with one answer to the question.
struct TCloseCase {
  const char* Name;
  std::function<void(HWND window)> Close;
  TAnswer Answer;
  bool SaveFails;  // a folder has taken the file's name
  bool Closes;
  // Whether the file on disk must differ from Original afterwards. It isn't compared with Original
  // when SaveFails is set.
  bool Saved;
};

// GoogleTest finds this through the type's namespace and prints the name in its messages instead
// of the raw bytes of the struct.
void PrintTo(const TCloseCase& item, std::ostream* out) { *out << item.Name; }

class CloseTest : public WindowEditTest, public ::testing::WithParamInterface<TCloseCase> {};

TEST_P(CloseTest, ChangesNotSavedAreAskedAboutFirst) {
  const TCloseCase& item = GetParam();
  // This answers the question about the deletion; the question about saving takes its answer from
  // YesNoCancelAnswers.
  Dialogs.YesNoAnswers = {true};
  Command(cmDelete1);
  ASSERT_EQ(Window.ListLines().size(), 1u);
  if (item.SaveFails) {
    // A folder of the same name makes the write fail without any change to the program or to
    // access rights.
    std::filesystem::remove(FileSystemPath(Path));
    std::filesystem::create_directory(FileSystemPath(Path));
  }
  Dialogs.YesNoCancelAnswers = {item.Answer};
  item.Close(Main());
  Pump();
  ASSERT_EQ(Dialogs.Count("choice"), 1u);
  // A failed save adds an error after the question, so the question is then one place further from
  // the end. With deletion, question and error recorded the index is 3 - 1 - 1 = 1; without the
  // error it is 2 - 1 - 0 = 1.
  EXPECT_EQ(Dialogs.Calls[Dialogs.Calls.size() - 1 - (item.SaveFails ? 1 : 0)].Text,
            "Save the changes to \"walls.txd\"?");
  EXPECT_EQ(Dialogs.Count("error"), item.SaveFails ? 1u : 0u);
  EXPECT_EQ(Main() != nullptr, !item.Closes);
  if (Main()) {
    // A window that stays open must keep the change and its star, also after a failed save.
    EXPECT_EQ(WindowText(Main()), L"Quorbel 1.2 - walls.txd* - 1 texture(s)");
  }
  // In the failing row the path is a folder, so there is no file to load and compare.
  if (!item.SaveFails) {
    EXPECT_EQ(fixtures::LoadFile(Path) != Original, item.Saved);
  }
  if (item.Saved) {
    EXPECT_FALSE(Holds(fixtures::LoadFile(Path), "quarters"));
  }
}

// The rows spread the answers over the close box, the end of a session, WM_CLOSE and the Exit
// command. Returning FALSE to WM_QUERYENDSESSION is how a window refuses the log-off. Each Name
// becomes part of a test's name, so it must be unique and have only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Answers, CloseTest,
    ::testing::Values(
        TCloseCase{"CancelKeepsTheWindow", [](HWND window) { SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0); },
                   TAnswer::Cancel, false, false, false},
        TCloseCase{"LogOffAsksAndCancelKeepsTheWindow",
                   [](HWND window) { EXPECT_EQ(SendMessageW(window, WM_QUERYENDSESSION, 0, 0), FALSE); },
                   TAnswer::Cancel, false, false, false},
        TCloseCase{"NoClosesWithoutSaving", [](HWND window) { SendMessageW(window, WM_CLOSE, 0, 0); }, TAnswer::No,
                   false, true, false},
        TCloseCase{"YesSavesAndCloses", [](HWND window) { SendMessageW(window, WM_COMMAND, cmExit1, 0); },
                   TAnswer::Yes, false, true, true},
        TCloseCase{"YesWhoseSaveFailsKeepsTheWindow", [](HWND window) { SendMessageW(window, WM_CLOSE, 0, 0); },
                   TAnswer::Yes, true, false, false}),
    [](const ::testing::TestParamInfo<TCloseCase>& info) { return std::string(info.param.Name); });

}  // namespace quorbel::win32::testing
