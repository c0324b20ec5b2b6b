#pragma once
// The states an edit session went through, newest last, so that Undo can go back one
// change at a time. Its memory is bounded: beyond MaxSteps states or MaxBytes bytes the
// oldest are forgotten, but the newest is always kept, so that one change can be undone
// however large the dictionary.
#include <cstddef>
#include <deque>
#include <optional>

#include "model/texture_dictionary.h"

namespace quorbel {

// A dictionary as it was before a change, with what the window showed of it then.
struct TEditState {
  TTextureDictionary Dictionary;
  bool Modified = false;  // whether it differed from the file
  std::size_t Row = 0;    // the line selected
};

class TEditHistory {
public:
  static constexpr std::size_t DefaultMaxSteps = 16;
  static constexpr std::size_t DefaultMaxBytes = std::size_t{64} << 20;

  // Not explicit, so that a session made by aggregate initialisation takes the defaults.
  TEditHistory() : TEditHistory(DefaultMaxSteps) {}
  explicit TEditHistory(std::size_t maxSteps, std::size_t maxBytes = DefaultMaxBytes)
      : FMaxSteps(maxSteps), FMaxBytes(maxBytes) {}

  // Keeps state, which takes about bytes bytes (its written size), as the newest.
  void Remember(TEditState state, std::size_t bytes);
  // The newest state, taken out; nothing when there is none.
  std::optional<TEditState> TakeNewest();
  bool Empty() const { return FStates.empty(); }
  std::size_t Steps() const { return FStates.size(); }

private:
  struct TKept {
    TEditState State;
    std::size_t Bytes = 0;
  };
  std::deque<TKept> FStates;
  std::size_t FBytes = 0;
  std::size_t FMaxSteps;
  std::size_t FMaxBytes;
};

}  // namespace quorbel
