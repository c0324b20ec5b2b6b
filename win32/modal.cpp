#include "win32/modal.h"

namespace quorbel::win32 {

namespace {

// A window manager that gave the keyboard to the dialog after a message box of its closed
// (under Wine, openbox) sends it on while the dialog is hidden: the hidden dialog hands it
// to the active window, its owner, if it still exists when the offer is read. Without
// that the offer goes to a window that is gone and no window has the keyboard.
void TakeLateFocus(HWND dialog) {
  MSG message;
  while (PeekMessageW(&message, dialog, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

}  // namespace

void RunModal(HWND dialog, HWND owner, const bool& ended, HWND firstFocus) {
  TKeepFocus keep;
  if (owner) EnableWindow(owner, FALSE);
  ShowWindow(dialog, SW_SHOW);
  SetFocus(firstFocus);
  MSG message;
  while (!ended) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got <= 0) {
      if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (!IsDialogMessageW(dialog, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  // The owner is enabled before the dialog hides, so that the system activates the
  // owner rather than another program's window.
  if (owner) {
    EnableWindow(owner, TRUE);
    SetActiveWindow(owner);
  }
  ShowWindow(dialog, SW_HIDE);
  TakeLateFocus(dialog);
}

void CentreOnOwner(HWND window, HWND owner, int width, int height) {
  RECT area;
  if (!owner || !IsWindowVisible(owner) || !GetWindowRect(owner, &area)) {
    MONITORINFO monitor{sizeof monitor};
    GetMonitorInfoW(MonitorFromWindow(owner ? owner : window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    area = monitor.rcWork;
  }
  SetWindowPos(window, nullptr, area.left + (area.right - area.left - width) / 2,
               area.top + (area.bottom - area.top - height) / 2, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace quorbel::win32
