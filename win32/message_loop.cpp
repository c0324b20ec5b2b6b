/*
 * Passes messages through shortcuts, dialog keys and plain dispatch, in that order, for both the
 * blocking loop and the pass that never waits.
 */
#include "win32/message_loop.h"

namespace quorbel::win32 {

void DispatchProgramMessage(MSG& message, HWND mainWindow, HACCEL accelerators) {
  // Messages can still be queued after the main window is destroyed; they go straight to dispatch.
  if (mainWindow && IsWindow(mainWindow)) {
    if (accelerators && TranslateAcceleratorW(mainWindow, accelerators, &message)) return;
    if (IsDialogMessageW(mainWindow, &message)) return;
  }
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

int RunMessageLoop(HWND mainWindow, HACCEL accelerators) {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchProgramMessage(message, mainWindow, accelerators);
  return static_cast<int>(message.wParam);
}

void ProcessPendingMessages(HWND mainWindow, HACCEL accelerators) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // PeekMessageW has already removed the WM_QUIT, so without this RunMessageLoop would keep
      // waiting.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    DispatchProgramMessage(message, mainWindow, accelerators);
  }
}

}  // namespace quorbel::win32
