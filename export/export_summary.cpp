/*
 * Joins the counts, the elapsed time and the folder into one sentence; dividing by 1000.0 keeps
 * the fraction, so 1500 ms count as 1.5 seconds.
 */
#include "export_summary.h"

#include "platform/number_format.h"

namespace quorbel {

std::string ExportSummary(std::uint32_t exported, std::size_t listed, std::uint32_t elapsedMs, const std::string& dir,
                          const std::string& decimalSeparator) {
  return std::to_string(exported) + " of " + std::to_string(listed) + " texture(s) exported within " +
         FormatFloat("0.00##", elapsedMs / 1000.0, decimalSeparator) + " seconds to " + dir + ".";
}

}  // namespace quorbel
