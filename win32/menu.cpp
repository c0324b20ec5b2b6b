#include "win32/menu.h"

#include <string>
#include <vector>

#include "viewer_core/captions.h"
#include "win32/text.h"

namespace quorbel::win32 {

namespace {

namespace captions = quorbel::captions;

struct TCommandItem {
  TMenuCommand Command;
  captions::TMenuItem Item;
};

// Every item that has a command, with its shortcut text.
constexpr TCommandItem CommandItems[] = {
    {cmOpen1, captions::Open1},
    {cmSaveImage1, captions::SaveImage1},
    {cmAllTexturesinfile1, captions::AllTexturesinfile1},
    {cmExit1, captions::Exit1},
    {cmReload1, captions::Reload1},
    {cmStretch1, captions::Stretch1},
    {cmDecodeAllFormats1, captions::DecodeAllFormats1},
    {cmRegisterFileType1, captions::RegisterFileType1},
    {cmAbout1, captions::About1},
};

void AddItem(HMENU menu, TMenuCommand command, const captions::TMenuItem& item) {
  std::wstring text = WideText(item.Caption);
  if (*item.Shortcut) text += L'\t' + WideText(item.Shortcut);
  AppendMenuW(menu, MF_STRING, command, text.c_str());
}

void AddSeparator(HMENU menu) { AppendMenuW(menu, MF_SEPARATOR, 0, nullptr); }

void AddSubMenu(HMENU menu, HMENU subMenu, const char* caption) {
  AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(subMenu), WideText(caption).c_str());
}

HMENU BuildFileMenu() {
  HMENU file = CreatePopupMenu();
  AddItem(file, cmOpen1, captions::Open1);
  HMENU extract = CreatePopupMenu();
  AddItem(extract, cmSaveImage1, captions::SaveImage1);
  AddItem(extract, cmAllTexturesinfile1, captions::AllTexturesinfile1);
  AddSubMenu(file, extract, captions::Extract1);
  AddSeparator(file);
  AddItem(file, cmExit1, captions::Exit1);
  return file;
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

// "Ctrl+O" as an accelerator: Ctrl with the key of the letter after the plus.
ACCEL AcceleratorOf(TMenuCommand command, const std::string& shortcut) {
  const std::string prefix = "Ctrl+";
  if (shortcut.size() != prefix.size() + 1 || shortcut.compare(0, prefix.size(), prefix) != 0) return {};
  return {FVIRTKEY | FCONTROL, static_cast<WORD>(shortcut.back()), command};
}

}  // namespace

HMENU BuildMainMenu() {
  HMENU bar = CreateMenu();
  AddSubMenu(bar, BuildFileMenu(), captions::File1);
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
  return TAccelerators(CreateAcceleratorTableW(table.data(), static_cast<int>(table.size())));
}

}  // namespace quorbel::win32
