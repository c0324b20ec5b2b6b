#pragma once
// The line a batch export ends with, in the window's status bar and on the command line.
#include <cstdint>
#include <string>

namespace quorbel {

// "N of M texture(s) exported within S seconds to DIR.", the seconds from milliseconds with
// two to four decimals and the given separator.
std::string ExportSummary(std::uint32_t exported, std::size_t listed, std::uint32_t elapsedMs, const std::string& dir,
                          const std::string& decimalSeparator = ".");

}  // namespace quorbel
