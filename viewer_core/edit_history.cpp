/*
 * Keeps undo states in a deque, adding and taking at the back and dropping at the front, while
 * FBytes tracks the sum of the kept sizes.
 */
#include "viewer_core/edit_history.h"

#include <utility>

namespace quorbel {

void TEditHistory::Remember(TEditState state, std::size_t bytes) {
  FStates.push_back({std::move(state), bytes});
  FBytes += bytes;
  while (FStates.size() > 1 && (FStates.size() > FMaxSteps || FBytes > FMaxBytes)) {
    // Subtracted before the pop, which destroys the entry holding the size.
    FBytes -= FStates.front().Bytes;
    FStates.pop_front();
  }
}

std::optional<TEditState> TEditHistory::TakeNewest() {
  if (FStates.empty()) return std::nullopt;
  TKept newest = std::move(FStates.back());
  FStates.pop_back();
  FBytes -= newest.Bytes;
  return std::move(newest.State);
}

}  // namespace quorbel
