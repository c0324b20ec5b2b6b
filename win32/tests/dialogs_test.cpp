// The real Win32 dialogs behind TDialogs: message boxes, the filters of the file dialogs,
// the folder browser and the archive chooser, each answered from inside its own loop.
#include <windows.h>
#include <commctrl.h>

#include "dictionary/native_path.h"
#include "viewer_core/captions.h"
#include "win32/archive_chooser.h"
#include "win32/dpi.h"
#include "win32/tests/window_fixture.h"
#include "win32/text.h"
#include "win32/text_box.h"
#include "win32/win32_dialogs.h"

namespace quorbel::win32::testing {

namespace {

// Holds copies, not window handles, because the box is destroyed by the time the modal call
// returns and the checks run.
struct TBoxSeen {
  std::wstring Title;
  std::wstring Text;
  bool Icon = false;
  std::vector<int> Buttons;
};

// What a message box shows; then presses its button pressed.
TBoxSeen ReadBoxAndPress(HWND box, int pressed) {
  // Everything is read before the press, since the click ends the box and its child windows with
  // it.
  TBoxSeen seen;
  seen.Title = WindowText(box);
  for (const HWND child : Children(box)) {
    // Hidden children are passed over, so that the result lists only what a user could see.
    if (!IsWindowVisible(child)) continue;
    wchar_t name[32] = L"";
    GetClassNameW(child, name, 32);
    const LONG style = GetWindowLongW(child, GWL_STYLE);
    // SS_TYPEMASK cuts the style down to the kind of static control; other style bits would spoil
    // a direct comparison with SS_ICON. The control counts only when it really holds an icon, and
    // a later one without an icon doesn't clear the flag.
    if (lstrcmpiW(name, L"Static") == 0 && (style & SS_TYPEMASK) == SS_ICON)
      seen.Icon = seen.Icon || SendMessageW(child, STM_GETICON, 0, 0) != 0;
    else if (lstrcmpiW(name, L"Static") == 0 && GetWindowTextLengthW(child) > 0) seen.Text = WindowText(child);
    else if (lstrcmpiW(name, L"Button") == 0) seen.Buttons.push_back(GetDlgCtrlID(child));
  }
  // Sorting makes the result independent of the order of the child windows. Expected lists must
  // therefore be in rising order of id: IDCANCEL is 2, IDYES 6 and IDNO 7.
  std::sort(seen.Buttons.begin(), seen.Buttons.end());
  SendMessageW(GetDlgItem(box, pressed), BM_CLICK, 0, 0);
  return seen;
}

}  // namespace

// Runs the real dialogs with the fixture's window as owner. Each dialog call blocks until its
// dialog closes, so a test must register its WhenShown callback before making the call; the
// callback has to end the dialog, or the call never returns.
class DialogsTest : public WindowTest {
protected:
  // The base class and Real are both built before this body runs, so the owner can be set here,
  // ahead of every test.
  DialogsTest() { Real.SetOwner(Main()); }
  TWin32Dialogs Real;
};

TEST_F(DialogsTest, MessageBoxesCarryTitleTextIconAndButtons) {
  struct TCase {
    // ShowMessage and ShowError have no answer to compare, so their rows return true themselves
    // and only the two questions test a real result.
    std::function<bool()> Show;
    int Press;
    const wchar_t* Title;
    bool Icon;
    std::vector<int> Buttons;
    bool Result;
  };
  // The bytes C3 BC are the UTF-8 form of U+00FC, so the second row also shows that the text is
  // converted from UTF-8 and not taken in the system's code page.
  const TCase cases[] = {
      {[&] { Real.ShowMessage("Line one\r\nline two"); return true; }, IDOK, L"Quorbel", false, {IDOK}, true},
      {[&] { Real.ShowError("Cannot open \xC3\xBC.txd"); return true; }, IDOK, L"Quorbel", true, {IDOK}, true},
      {[&] { return Real.AskYesNo("Line one\r\nline two", "Register File Type"); }, IDYES, L"Register File Type", true,
       {IDYES, IDNO}, true},
      {[&] { return Real.AskYesNo("Line one\r\nline two", "Create Directory"); }, IDNO, L"Create Directory", true,
       {IDYES, IDNO}, false},
  };
  for (const TCase& item : cases) {
    TBoxSeen seen;
    // The callback fills seen while item.Show() is blocked on the next line; the checks on seen
    // are valid only after that call.
    WhenShown(Main(), L"#32770", [&](HWND box) { seen = ReadBoxAndPress(box, item.Press); });
    EXPECT_EQ(item.Show(), item.Result);
    EXPECT_EQ(seen.Title, item.Title);
    EXPECT_EQ(seen.Icon, item.Icon) << seen.Title;
    EXPECT_EQ(seen.Buttons, item.Buttons) << seen.Title;
    EXPECT_TRUE(seen.Text == L"Line one\r\nline two" || seen.Text == L"Cannot open \u00FC.txd") << seen.Text;
  }
}

// Ties each button id to its own answer, so that Cancel can't be mistaken for No.
TEST_F(DialogsTest, TheYesNoCancelQuestionGivesTheButtonPressed) {
  const std::pair<int, TAnswer> cases[] = {{IDYES, TAnswer::Yes}, {IDNO, TAnswer::No}, {IDCANCEL, TAnswer::Cancel}};
  for (const auto& [press, answer] : cases) {
    TBoxSeen seen;
    WhenShown(Main(), L"#32770", [&](HWND box) { seen = ReadBoxAndPress(box, press); });
    EXPECT_EQ(Real.AskYesNoCancel("Save the changes to \"a.txd\"?", "Quorbel"), answer) << press;
    EXPECT_EQ(seen.Title, L"Quorbel");
    EXPECT_EQ(seen.Text, L"Save the changes to \"a.txd\"?");
    EXPECT_TRUE(seen.Icon);
    // Ascending ids, as ReadBoxAndPress sorts them: 2, 6, 7.
    EXPECT_EQ(seen.Buttons, (std::vector<int>{IDCANCEL, IDYES, IDNO}));
  }
}

TEST(FileDialogFilters, BecomeZeroSeparatedListsWithADoubleZeroEnd) {
  using namespace std::string_literals;
  // The s suffix keeps the length of the literal, zeros included. A plain wide literal would be
  // compared only up to its first zero. The two written zeros at the end are part of the expected
  // string, besides the terminator.
  EXPECT_EQ(Win32Filter(captions::OpenFilter),
            L"GTA VC Texture Dictionaries\0*.txd\0GTA Image Archives (*.img)\0*.img\0\0"s);
  EXPECT_EQ(Win32Filter("Bitmap|*.bmp"), L"Bitmap\0*.bmp\0\0"s);
  // With or without a dot or a star, the result is the bare extension, which is the form Windows
  // wants for a default extension.
  for (const char* extension : {"bmp", ".bmp", "*.bmp"}) EXPECT_EQ(Win32DefaultExtension(extension), L"bmp");
}

// Changes the type and the name inside the dialog and checks that both come back. The combo box
// counts types from 0 and FilterIndex from 1, so the request's 2 shows as row 1, and picking row 2
// must return 3.
TEST_F(DialogsTest, TheSaveDialogTakesAndGivesTheFileType) {
  const std::string target = NativePath(Folder.File("shot.tga"));
  WhenShown(Main(), L"#32770", [&](HWND dialog) {
    const HWND types = GetDlgItem(dialog, cmb1);
    EXPECT_EQ(SendMessageW(types, CB_GETCOUNT, 0, 0), 5);  // bitmap, JPEG, Targa, PNG, DDS
    EXPECT_EQ(SendMessageW(types, CB_GETCURSEL, 0, 0), 1);  // FilterIndex 2
    SendMessageW(types, CB_SETCURSEL, 2, 0);
    // CB_SETCURSEL sends no notification to the parent, so the dialog would not learn of the new
    // type without this message.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELENDOK), reinterpret_cast<LPARAM>(types));
    // A full path makes the result independent of the folder in which the dialog happens to open.
    SetDlgItemTextW(dialog, cmb13, Utf8ToWide(target).c_str());  // the file name box
    SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  });
  const auto choice = Real.ChooseFileToSave({.Filter = captions::SaveFilter, .DefaultExt = captions::SaveDefaultExt,
                                             .FileName = "shot", .FilterIndex = 2});
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->FileName, target);
  EXPECT_EQ(choice->FilterIndex, 3);
}

// The dictionary's Save As has a title of its own; the picture's save dialog keeps the
// system's own.
TEST_F(DialogsTest, TheSaveDialogShowsTheRequestsTitleOrTheSystemsOwn) {
  struct TCase {
    std::string Title;
    std::wstring Shown;
  };
  // An empty title asks for the system's own caption, so the first row expects the words of an
  // English system.
  for (const TCase& c : {TCase{"", L"Save As"}, TCase{captions::SaveDictionaryTitle, L"Save Dictionary As"}}) {
    std::wstring shown;
    WhenShown(Main(), L"#32770", [&shown](HWND dialog) {
      // The caption must be read before Cancel is clicked, while the dialog still exists.
      shown = WindowText(dialog);
      SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
    });
    // A cancelled dialog gives an empty choice, which is false here.
    EXPECT_FALSE(Real.ChooseFileToSave({.Filter = captions::DictionaryFilter, .DefaultExt = "txd", .Title = c.Title}));
    EXPECT_EQ(shown, c.Shown);
  }
}

// The text of the tree's selected folder.
std::wstring SelectedFolder(HWND tree) {
  // Starts empty, so a tree with no selection gives an empty string, which can't equal a folder's
  // name. The wait in the folder browser test relies on this.
  wchar_t text[MAX_PATH] = L"";
  TVITEMW item{};
  item.mask = TVIF_TEXT;
  item.hItem = TreeView_GetSelection(tree);
  item.pszText = text;
  item.cchTextMax = MAX_PATH;
  if (item.hItem) TreeView_GetItem(tree, &item);
  return text;
}

TEST_F(DialogsTest, TheFolderBrowserOpensOnTheStartFolder) {
  const std::string start = NativePath(Folder.Path());
  // The last part of the path, as the tree shows it: C:\a\b gives b. With no backslash, rfind
  // gives npos, and npos + 1 wraps to 0, which takes the whole string.
  const std::wstring leaf = Utf8ToWide(start.substr(start.rfind('\\') + 1));
  std::wstring title, selected;
  WhenShown(Main(), L"#32770", [&](HWND browser) {
    HWND tree = nullptr;
    for (const HWND child : Children(browser)) {
      // The prompt is looked for by its text among the children, so title stays empty, and its
      // check fails, if the browser doesn't show it.
      if (WindowText(child) == L"Choose destination directory:") title = WindowText(child);
      wchar_t name[32] = L"";
      GetClassNameW(child, name, 32);
      if (lstrcmpW(name, WC_TREEVIEWW) == 0) tree = child;
    }
    // The browser may fill its tree after it shows: slowly in a fresh Wine prefix, whose
    // first walk of the drives (Z: is the whole Linux tree) took over 6 s on a busy machine.
    // Up to a minute; a browser that reaches the folder ends the wait at once.
    for (const ULONGLONG end = GetTickCount64() + 60'000; tree && SelectedFolder(tree) != leaf && GetTickCount64() < end;) {
      // The callback runs inside the browser's own loop, so the tree can't go on filling unless
      // messages are handled here.
      Pump();
      Sleep(30);
    }
    // Read again after the wait, so that on a timeout the failed check shows which folder was
    // selected.
    if (tree) selected = SelectedFolder(tree);
    // OK is clicked even after a timeout; otherwise BrowseForFolder would never return.
    SendMessageW(GetDlgItem(browser, IDOK), BM_CLICK, 0, 0);
  });
  EXPECT_EQ(Real.BrowseForFolder("Choose destination directory:", start), start);
  EXPECT_EQ(title, L"Choose destination directory:");
  EXPECT_EQ(selected, leaf);
}

// Drives the chooser through the messages its controls get. Choose returns what the chooser gives
// back: a position in Names, or nothing when it is cancelled.
class ArchiveChooserTest : public DialogsTest {
protected:
  // Opens the chooser and runs script in it.
  std::optional<std::size_t> Choose(std::function<void(HWND chooser, HWND filter, HWND list)> script) {
    WhenShown(Main(), L"QuorbelArchiveChooser", [&](HWND chooser) {
      // The main window must be disabled while the chooser is open, as for any modal dialog.
      EXPECT_FALSE(IsWindowEnabled(Main()));
      script(chooser, GetDlgItem(chooser, idEdtFilter), GetDlgItem(chooser, idLst));
    });
    return Real.ChooseArchiveMember("gta3.img", Names);
  }
  static void Type(HWND control, const wchar_t* text) {
    // Characters go straight to the control's window procedure as WM_CHAR, with no key-down
    // messages and no dependence on the keyboard layout.
    for (const wchar_t* c = text; *c; ++c) SendMessageW(control, WM_CHAR, *c, 1);
  }
  static LRESULT Count(HWND list) { return SendMessageW(list, LB_GETCOUNT, 0, 0); }

  // The order and the mixed case matter: CABIN.txd is at position 2 here but in row 1 once the
  // list is filtered by "cA", so a test can tell the two numbers apart.
  const std::vector<std::string> Names = {"cars.txd", "generic.txd", "CABIN.txd", "misc.txd"};
};

TEST_F(ArchiveChooserTest, TypingFiltersArrowsMoveAndEnterChooses) {
  const auto chosen = Choose([&](HWND chooser, HWND filter, HWND list) {
    EXPECT_EQ(WindowText(chooser), L"Quorbel - Open from Archive");
    EXPECT_EQ(WindowText(GetDlgItem(chooser, idChooserLabel)), L"Choose a texture dictionary in gta3.img:");
    EXPECT_EQ(Count(list), 4);
    EXPECT_EQ(GetFocus(), filter);
    Type(filter, L"cA");
    EXPECT_EQ(Count(list), 2);  // cars.txd, CABIN.txd
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 0);
    SendMessageW(filter, WM_KEYDOWN, VK_DOWN, 1);  // moves in the list, the focus stays
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1);
    // Posted, so that the key passes through the message loop after this script has returned,
    // instead of ending the chooser in the middle of it.
    PostMessageW(filter, WM_KEYDOWN, VK_RETURN, 1);
  });
  // Row 1 of the filtered list is CABIN.txd, whose position in Names is 2. The result counts in
  // the full list.
  EXPECT_EQ(chosen, std::optional<std::size_t>{2});
  EXPECT_TRUE(IsWindowEnabled(Main()));
}

// With "m" only misc.txd is left; two more letters leave no row, and Open must then be disabled
// because there is nothing to choose.
TEST_F(ArchiveChooserTest, LettersTypedInTheListGoToTheFilterAndNoMatchDisablesOpen) {
  const auto chosen = Choose([&](HWND chooser, HWND filter, HWND list) {
    SetFocus(list);
    Type(list, L"m");
    EXPECT_EQ(WindowText(filter), L"m");
    EXPECT_EQ(Count(list), 1);  // misc.txd
    Type(filter, L"zz");
    EXPECT_EQ(Count(list), 0);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(chooser, idBtnOpen)));
    PostMessageW(filter, WM_KEYDOWN, VK_ESCAPE, 1);
  });
  EXPECT_EQ(chosen, std::nullopt);
}

class TextBoxTest : public DialogsTest {
protected:
  // Opens the text box and runs script in it.
  std::optional<std::string> Ask(const std::string& prompt, std::function<void(HWND box, HWND edit)> script) {
    WhenShown(Main(), L"QuorbelTextBox", [&](HWND box) {
      EXPECT_FALSE(IsWindowEnabled(Main()));
      script(box, GetDlgItem(box, idEdtText));
    });
    // The starting text is four characters but five bytes, as its last letter takes two in UTF-8.
    // Tests that set a selection count characters.
    return Real.AskText("Rename Texture", prompt, "caf\xC3\xA9");
  }
  static void Type(HWND control, const wchar_t* text) {
    for (const wchar_t* c = text; *c; ++c) SendMessageW(control, WM_CHAR, *c, 1);
  }
  static RECT ChildRect(HWND parent, HWND child) {
    RECT rect;
    GetWindowRect(child, &rect);
    // The count of 2 converts both corners of the rectangle from screen to parent coordinates.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  }
};

// Typing replaces the starting text, which the box shows all selected.
TEST_F(TextBoxTest, StartsWithItsTextSelectedAndGivesWhatWasTyped) {
  const auto typed = Ask("New name:", [&](HWND box, HWND edit) {
    EXPECT_EQ(WindowText(box), L"Rename Texture");
    EXPECT_EQ(WindowText(GetDlgItem(box, idTextPrompt)), L"New name:");
    EXPECT_EQ(WindowText(edit), L"caf\u00E9");
    EXPECT_EQ(GetFocus(), edit);
    // The starting values are wrong on purpose, so the checks for 0 and 4 pass only if the edit
    // control fills them in.
    DWORD start = 1, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 4u);
    EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);  // the first character shows
    // The last character lies outside the Western code pages, so it survives only if the box
    // handles its text as Unicode. The result must have it as three UTF-8 bytes.
    Type(edit, L"b\u00FC\u4E2D");
    PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);
  });
  EXPECT_EQ(typed, "b\xC3\xBC\xE4\xB8\xAD");
  EXPECT_TRUE(IsWindowEnabled(Main()));
}

// Edits the text first in every row, so that the cancelling rows show that the edited text is
// dropped and not returned.
TEST_F(TextBoxTest, OKAndEnterGiveTheTextEscapeCancelAndTheCloseBoxNothing) {
  struct TCase {
    const char* Name;
    std::function<void(HWND box, HWND edit)> End;
    // Nothing is not the same as an empty string: nullopt means that the box was cancelled.
    std::optional<std::string> Result;
  };
  const TCase cases[] = {
      {"Enter", [](HWND, HWND edit) { PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 1); }, "caf\xC3\xA9s"},
      {"OK", [](HWND box, HWND) { SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0); }, "caf\xC3\xA9s"},
      {"Escape", [](HWND, HWND edit) { PostMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 1); }, std::nullopt},
      {"Cancel", [](HWND box, HWND) { SendMessageW(GetDlgItem(box, IDCANCEL), BM_CLICK, 0, 0); }, std::nullopt},
      {"close box", [](HWND box, HWND) { PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0); }, std::nullopt},
  };
  for (const TCase& item : cases) {
    const auto typed = Ask("New name:", [&](HWND box, HWND edit) {
      // Clears the starting selection and puts the caret after the fourth character. Without this
      // the typed letter would replace the whole text instead of adding to it.
      SendMessageW(edit, EM_SETSEL, 4, 4);
      Type(edit, L"s");
      item.End(box, edit);
    });
    EXPECT_EQ(typed, item.Result) << item.Name;
    EXPECT_TRUE(IsWindowEnabled(Main())) << item.Name;
  }
}

// A prompt longer than the usual width widens the box; buttons and texts are never cut.
TEST_F(TextBoxTest, EveryTextFitsItsControlInsideTheBox) {
  for (const std::string prompt : {"New name:", "A prompt long enough to need more room than the box starts with, "
                                                "whatever the font"}) {
    Ask(prompt, [&](HWND box, HWND edit) {
      RECT client;
      GetClientRect(box, &client);
      // Texts are measured in the font the controls really use, so the checks hold for whatever
      // font and scaling the box has.
      const auto font = reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0));
      ASSERT_NE(font, nullptr);
      const HWND label = GetDlgItem(box, idTextPrompt), ok = GetDlgItem(box, IDOK), cancel = GetDlgItem(box, IDCANCEL);
      for (const HWND control : {label, edit, ok, cancel}) {
        const RECT rect = ChildRect(box, control);
        // The comparisons are strict, so each control keeps at least one pixel free on every side
        // of the client area.
        EXPECT_TRUE(rect.left > 0 && rect.top > 0 && rect.right < client.right && rect.bottom < client.bottom)
            << WindowTextUtf8(control);
        EXPECT_GE(rect.bottom - rect.top, TextHeight(font)) << WindowTextUtf8(control);
        EXPECT_GE(rect.right - rect.left, TextWidth(font, WindowText(control))) << WindowTextUtf8(control);
      }
      // A texture name's 31 characters fit the line whole.
      RECT line;
      SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&line));
      // EM_GETRECT gives the area where text is drawn, without the control's borders, so this is
      // stricter than measuring the control itself.
      EXPECT_GE(line.right - line.left, TextWidth(font, std::wstring(31, L'n')));
      // From top to bottom the order is prompt, edit line, buttons, with OK to the left of Cancel
      // and no overlap.
      EXPECT_LE(ChildRect(box, label).bottom, ChildRect(box, edit).top);
      EXPECT_LE(ChildRect(box, edit).bottom, ChildRect(box, ok).top);
      EXPECT_LT(ChildRect(box, ok).right, ChildRect(box, cancel).left);
      PostMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 1);
    });
  }
}

}  // namespace quorbel::win32::testing
