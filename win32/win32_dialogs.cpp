// Message boxes, the text box, and the choice of the owner every dialog of the program gets.
#include "win32/win32_dialogs.h"

#include "dictionary/native_path.h"
#include "viewer_core/captions.h"
#include "win32/archive_chooser.h"
#include "win32/modal.h"
#include "win32/text.h"
#include "win32/text_box.h"

namespace quorbel::win32 {

// Gives the active window of this thread if it is enabled, otherwise FOwner, which is null until
// SetOwner is called. A disabled window is passed over because it is typically blocked by another
// modal window already.
HWND TWin32Dialogs::Owner() const {
  const HWND active = GetActiveWindow();
  if (active && IsWindowEnabled(active) && GetWindowThreadProcessId(active, nullptr) == GetCurrentThreadId())
    return active;
  return FOwner;
}

// Returns the id of the button pressed, or 0 if the box could not be shown.
int TWin32Dialogs::Box(const std::string& text, const std::string& caption, UINT flags) const {
  // The guard spans the whole MessageBoxW call: its destructor runs only after the box has closed.
  TKeepFocus keep;
  return MessageBoxW(Owner(), Utf8ToWide(text).c_str(), Utf8ToWide(caption).c_str(), flags);
}

void TWin32Dialogs::ShowMessage(const std::string& text) { Box(text, captions::ApplicationTitle, MB_OK); }

bool TWin32Dialogs::AskYesNo(const std::string& text, const std::string& caption) {
  // A failed box returns 0 and so counts as No.
  return Box(text, caption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Escape and the close box answer Cancel as the button does.
TAnswer TWin32Dialogs::AskYesNoCancel(const std::string& text, const std::string& caption) {
  switch (Box(text, caption, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
      return TAnswer::Yes;
    case IDNO:
      return TAnswer::No;
    // Also takes the 0 of a failed box, so a failure is never read as Yes or No.
    default:
      return TAnswer::Cancel;
  }
}

std::optional<std::string> TWin32Dialogs::AskText(const std::string& caption, const std::string& prompt,
                                                  const std::string& initial) {
  // Owner is asked before the box has a window of its own; that window is destroyed on return,
  // once the text has been copied out.
  TTextBox box(Owner(), caption, prompt, initial);
  return box.ShowModal();
}

void TWin32Dialogs::ShowError(const std::string& text) {
  Box(text, captions::ApplicationTitle, MB_OK | MB_ICONERROR);
}

std::optional<std::size_t> TWin32Dialogs::ChooseArchiveMember(const std::string& archiveName,
                                                              const std::vector<std::string>& names) {
  TArchiveChooser chooser(Owner(), archiveName, names);
  return chooser.ShowModal();
}

}  // namespace quorbel::win32
