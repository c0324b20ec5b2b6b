#pragma once
// What every modal window of the program shares: its owner stays disabled while it is
// open, Tab, Enter and Escape work in it, and the owner has the focus again afterwards.
#include <windows.h>

namespace quorbel::win32 {

// Shows dialog and runs its messages until ended becomes true (a WM_QUIT ends it too and
// is posted again). The owner is disabled meanwhile; afterwards it is enabled and active
// again, with the focus where it was, and the dialog is hidden.
void RunModal(HWND dialog, HWND owner, const bool& ended, HWND firstFocus);

// Gives the focus back to the window that had it when the scope began: the system's own
// boxes and file dialogs return activation to their owner, this returns the control too.
class TKeepFocus {
public:
  TKeepFocus() : FFocus(GetFocus()) {}
  ~TKeepFocus() {
    if (FFocus && IsWindow(FFocus) && IsWindowEnabled(FFocus)) SetFocus(FFocus);
  }
  TKeepFocus(const TKeepFocus&) = delete;
  TKeepFocus& operator=(const TKeepFocus&) = delete;

private:
  HWND FFocus;
};

// The modal window in the middle of its owner (or of the screen without one); width and
// height are its outer size.
void CentreOnOwner(HWND window, HWND owner, int width, int height);

}  // namespace quorbel::win32
