#pragma once
// A scripted millisecond clock for the display and the batch run: each call takes the
// next value, 0 once the script is used up.
#include <cstdint>
#include <deque>
#include <memory>

#include "platform/tick_count.h"

namespace quorbel::testing {

struct TScriptedClock {
  std::shared_ptr<std::deque<std::uint32_t>> Ticks = std::make_shared<std::deque<std::uint32_t>>();
  TTickSource Source() const {
    return [ticks = Ticks] {
      if (ticks->empty()) return std::uint32_t{0};
      const std::uint32_t tick = ticks->front();
      ticks->pop_front();
      return tick;
    };
  }
};

}  // namespace quorbel::testing
