#pragma once
// The program's message loop, and one pass over the pending messages for the display.
#include <windows.h>

namespace quorbel::win32 {

// Handles one message as the loop does: the menu's shortcuts first (so Ctrl+X is Exit,
// never a clipboard command), then the keyboard moves between the window's controls
// (Tab, arrows in the list), then the window itself.
void DispatchProgramMessage(MSG& message, HWND mainWindow, HACCEL accelerators);

// Runs until WM_QUIT; the exit code it carries.
int RunMessageLoop(HWND mainWindow, HACCEL accelerators);

// Handles the messages that are waiting, then returns. A WM_QUIT among them is posted
// again for the loop that owns it.
void ProcessPendingMessages(HWND mainWindow, HACCEL accelerators);

}  // namespace quorbel::win32
