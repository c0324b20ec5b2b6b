#include "error_report.h"

namespace quorbel {

void ReportError(TDialogs& dialogs, const std::exception& error) {
  // The standard library's own message for exhausted memory says nothing to a user.
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
    dialogs.ShowError("Out of memory.");
    return;
  }
  dialogs.ShowError(error.what());
}

void ReportUnknownError(TDialogs& dialogs) { dialogs.ShowError("An unexpected error ended the command."); }

}  // namespace quorbel
