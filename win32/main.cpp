// quorbel.exe: the Win32 window over the viewer core.
#include <windows.h>
#include <commctrl.h>

#include "viewer_core/viewer_core.h"
#include "win32/command_line.h"
#include "win32/handles.h"
#include "win32/main_window.h"
#include "win32/message_loop.h"
#include "win32/win32_dialogs.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
  const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  const quorbel::win32::TComApartment com;
  quorbel::win32::TWin32Dialogs dialogs;
  quorbel::win32::TMainWindow window;
  dialogs.SetOwner(window.Handle());
  quorbel::TViewerCore core(window, dialogs);
  window.Attach(core);
  // As the old form's creation handler, before the window is first shown: a load's
  // message box may come before the window does.
  core.RunHandler([&] { core.FormCreate(quorbel::win32::ArgumentsOf(GetCommandLineW())); });
  window.Show(showCommand);
  return quorbel::win32::RunMessageLoop(window.Handle(), window.Accelerators());
}
