#pragma once
// The main menu and its shortcuts, built in one place from the captions both windows share.
#include <windows.h>

#include "win32/handles.h"

namespace quorbel::win32 {

// Command identifiers of the menu items (WM_COMMAND's low word).
enum TMenuCommand : WORD {
  cmOpen1 = 101,
  cmSave1,
  cmSaveAs1,
  cmSaveImage1,
  cmAllTexturesinfile1,
  cmExit1,
  cmImportImage1,
  cmReplaceWithImage1,
  cmRename1,
  cmDelete1,
  cmReload1,
  cmStretch1,
  cmDecodeAllFormats1,
  cmRegisterFileType1,
  cmAbout1,
  cmUndo1,
};

// The menu bar: File (Open, Save, Save As, Extract > Actual Image / Several Textures,
// Exit), Edit (Undo, Import Image, Replace with Image, Rename, Delete), Options (Reload, Stretch
// Image, Decode All Formats, Register File Type), Help (About). Each item shows its
// shortcut after a tab.
HMENU BuildMainMenu();

// The accelerator table of the shortcuts the menu shows.
TAccelerators BuildAccelerators();

}  // namespace quorbel::win32
