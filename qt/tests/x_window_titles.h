#pragma once
// Reads what an X server holds for a window: its two title properties, the process that
// made it and whether it is on screen. Works on the application's own X connection, so a
// read comes after every request that the application has made before it.
#include <QWindow>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorbel::testing {

struct TXTitles {
  std::string NetWmName;  // _NET_WM_NAME, UTF-8: what window managers show
  std::string WmName;     // WM_NAME, the older property, Latin-1 or compound text
};

TXTitles XTitlesOf(WId window);

// The top-level windows on screen (mapped) that the process pid made, in stacking order.
std::vector<WId> XWindowsOfProcess(std::int64_t pid);

}  // namespace quorbel::testing
