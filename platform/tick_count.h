#pragma once
// Stand-in for the Win32 millisecond tick count used to time the display and the batch run.
#include <cstdint>
#include <functional>

namespace quorbel {

// Milliseconds since an arbitrary start, in 32 bits: it wraps around after about 49.7
// days, so durations are always taken with ElapsedTicks.
std::uint32_t GetTickCount();

// now - start modulo 2^32, right across a wrap-around.
inline std::uint32_t ElapsedTicks(std::uint32_t start, std::uint32_t now) { return now - start; }

// Where the window takes its time from; tests put a scripted clock here.
using TTickSource = std::function<std::uint32_t()>;

}  // namespace quorbel
