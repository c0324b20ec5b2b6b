/*
 * Builds the main window's menu bar and the matching accelerator table, both from the same caption
 * records. BuildMainMenu puts the popups together with AddItem, AddSeparator and AddSubMenu, while
 * BuildAccelerators walks CommandItems and parses each Shortcut text into a key. The text shown in
 * the menu is thus also the source of the key that works. An item with a shortcut has to stand
 * both in its popup and in CommandItems; in the popup alone, its shortcut would be shown but do
 * nothing.
 */
#include "win32/menu.h"

#include <string>
#include <string_view>
#include <vector>

#include "viewer_core/captions.h"
#include "win32/text.h"

namespace quorbel::win32 {

namespace {

namespace captions = quorbel::captions;

// Only BuildAccelerators reads these pairs. The popups name command and caption again, so both
// places must pair them alike.
struct TCommandItem {
  TMenuCommand Command;
  captions::TMenuItem Item;
};

// Every item that has a command, with its shortcut text.
constexpr TCommandItem CommandItems[] = {
    {cmOpen1, captions::Open1},
    {cmSave1, captions::Save1},
    {cmSaveAs1, captions::SaveAs1},
    {cmSaveImage1, captions::SaveImage1},
    {cmAllTexturesinfile1, captions::AllTexturesinfile1},
    {cmExit1, captions::Exit1},
    {cmUndo1, captions::Undo1},
    {cmImportImage1, captions::ImportImage1},
    {cmReplaceWithImage1, captions::ReplaceWithImage1},
    {cmRename1, captions::Rename1},
    {cmDelete1, captions::Delete1},
    {cmReload1, captions::Reload1},
    {cmStretch1, captions::Stretch1},
    {cmDecodeAllFormats1, captions::DecodeAllFormats1},
    {cmRegisterFileType1, captions::RegisterFileType1},
    {cmAbout1, captions::About1},
};

// The tab sets the shortcut in the menu's right-hand column, and an item with an empty Shortcut
// gets no tab. This is display only: the key itself works through the accelerator table.
void AddItem(HMENU menu, TMenuCommand command, const captions::TMenuItem& item, UINT flags = 0) {
  std::wstring text = WideText(item.Caption);
  if (*item.Shortcut) text += L'\t' + WideText(item.Shortcut);
  AppendMenuW(menu, MF_STRING | flags, command, text.c_str());
}

void AddSeparator(HMENU menu) { AppendMenuW(menu, MF_SEPARATOR, 0, nullptr); }

// With MF_POPUP the identifier argument carries the submenu's handle. From then on the submenu
// belongs to menu and is destroyed with it.
void AddSubMenu(HMENU menu, HMENU subMenu, const char* caption) {
  AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(subMenu), WideText(caption).c_str());
}

HMENU BuildFileMenu() {
  HMENU file = CreatePopupMenu();
  AddItem(file, cmOpen1, captions::Open1);
  AddItem(file, cmSave1, captions::Save1);
  AddItem(file, cmSaveAs1, captions::SaveAs1);
  HMENU extract = CreatePopupMenu();
  AddItem(extract, cmSaveImage1, captions::SaveImage1);
  AddItem(extract, cmAllTexturesinfile1, captions::AllTexturesinfile1);
  AddSubMenu(file, extract, captions::Extract1);
  AddSeparator(file);
  AddItem(file, cmExit1, captions::Exit1);
  return file;
}

HMENU BuildEditMenu() {
  HMENU edit = CreatePopupMenu();
  AddItem(edit, cmUndo1, captions::Undo1, MF_GRAYED);  // until a change is made
  AddSeparator(edit);
  AddItem(edit, cmImportImage1, captions::ImportImage1);
  AddItem(edit, cmReplaceWithImage1, captions::ReplaceWithImage1);
  AddItem(edit, cmRename1, captions::Rename1);
  AddItem(edit, cmDelete1, captions::Delete1);
  return edit;
}

HMENU BuildOptionsMenu() {
  HMENU options = CreatePopupMenu();
  AddItem(options, cmReload1, captions::Reload1);
  AddSeparator(options);
  AddItem(options, cmStretch1, captions::Stretch1);
  AddItem(options, cmDecodeAllFormats1, captions::DecodeAllFormats1);
  AddSeparator(options);
  AddItem(options, cmRegisterFileType1, captions::RegisterFileType1);
  return options;
}

// The virtual key of a key named as the captions name it: an upper-case letter, "Del", or
// "F1" to "F12"; 0 for any other name.
WORD KeyOf(std::string_view name) {
  // A letter's virtual key equals its upper-case ASCII code, so "O" gives 0x4F.
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return static_cast<WORD>(name[0]);
  if (name == "Del") return VK_DELETE;
  // The length limit allows one or two digits, so number stays below 100. "F12" gives 12 and VK_F1
  // + 11, which is VK_F12; "F0" and "F13" fall through to 0.
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
    int number = 0;
    for (const char digit : name.substr(1)) {
      if (digit < '0' || digit > '9') return 0;
      number = number * 10 + (digit - '0');
    }
    if (number >= 1 && number <= 12) return static_cast<WORD>(VK_F1 + number - 1);
  }
  return 0;
}

// Takes prefix ("Ctrl+") off the front of shortcut; whether it was there.
bool TakePrefix(std::string_view& shortcut, std::string_view prefix) {
  if (!shortcut.starts_with(prefix)) return false;
  shortcut.remove_prefix(prefix.size());
  return true;
}

// "Ctrl+O", "Shift+F12", "F2" or "Del" as an accelerator. A letter is taken only with
// Ctrl: alone or with Shift, it would take its key from every control of the window.
ACCEL AcceleratorOf(TMenuCommand command, std::string_view shortcut) {
  // The order matters: "Ctrl+Shift+S" is understood, but "Shift+Ctrl+S" would leave "Ctrl+S",
  // which KeyOf does not know.
  const bool withControl = TakePrefix(shortcut, "Ctrl+");
  const bool withShift = TakePrefix(shortcut, "Shift+");
  const WORD key = KeyOf(shortcut);
  // With the prefixes gone, a length of 1 means a letter. The empty result has cmd 0, which no
  // menu command uses as they start at 101, so BuildAccelerators can tell it apart. An item
  // without a shortcut ends here too, because KeyOf gives 0 for empty text.
  if (key == 0 || (!withControl && shortcut.size() == 1)) return {};
  const BYTE modifiers = (withControl ? FCONTROL : 0) | (withShift ? FSHIFT : 0);
  return {static_cast<BYTE>(FVIRTKEY | modifiers), key, command};
}

}  // namespace

// Nothing here frees the popups: each belongs to the menu it was appended to, so destroying the
// bar destroys them all.
HMENU BuildMainMenu() {
  HMENU bar = CreateMenu();
  AddSubMenu(bar, BuildFileMenu(), captions::File1);
  AddSubMenu(bar, BuildEditMenu(), captions::Edit1);
  AddSubMenu(bar, BuildOptionsMenu(), captions::Image2);
  HMENU help = CreatePopupMenu();
  AddItem(help, cmAbout1, captions::About1);
  AddSubMenu(bar, help, captions::Help1);
  return bar;
}

TAccelerators BuildAccelerators() {
  std::vector<ACCEL> table;
  for (const TCommandItem& item : CommandItems) {
    const ACCEL accelerator = AcceleratorOf(item.Command, item.Item.Shortcut);
    if (accelerator.cmd) table.push_back(accelerator);
  }
  // The system builds its own table from the entries, so the vector may go when the function
  // returns.
  return TAccelerators(CreateAcceleratorTableW(table.data(), static_cast<int>(table.size())));
}

}  // namespace quorbel::win32
