#pragma once
// The application's default error report: an exception that ends an event handler is
// shown in a modal box with an error icon, and the program goes on with the next event.
// No toolkit may see an exception leave one of its callbacks, so every handler runs
// through RunGuarded.
#include <exception>
#include <new>
#include <utility>

#include "dictionary/errors.h"
#include "platform/dialogs.h"

namespace quorbel {

void ReportError(TDialogs& dialogs, const std::exception& error);
void ReportUnknownError(TDialogs& dialogs);

// Runs handler; returns false when an exception ended it (and has been reported).
template <typename THandler>
bool RunGuarded(TDialogs& dialogs, THandler&& handler) {
  try {
    std::forward<THandler>(handler)();
    return true;
  } catch (const EQuorbelError& error) {
    ReportError(dialogs, error);
  } catch (const std::exception& error) {
    ReportError(dialogs, error);
  } catch (...) {
    ReportUnknownError(dialogs);
  }
  return false;
}

}  // namespace quorbel
