#include "tick_count.h"

#include <chrono>

namespace quorbel {

std::uint32_t GetTickCount() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
  return static_cast<std::uint32_t>(ms);  // keeps the low 32 bits, as the Win32 count does
}

}  // namespace quorbel
