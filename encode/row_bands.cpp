/*
 * Splits rows among threads and returns only when every band is done.
 */
#include "row_bands.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace quorbel {

void ForEachRowBand(std::uint32_t rows, std::uint64_t pixels, const std::function<void(std::uint32_t, std::uint32_t)>& work) {
  const std::uint32_t processors = std::max(1u, std::thread::hardware_concurrency());
  const std::uint32_t bands = pixels < MinPixelsForBands ? 1 : std::min(processors, rows);
  if (bands <= 1) {
    work(0, rows);
    return;
  }
  // Each jthread joins when this vector is destroyed, so work, captured by reference, outlives the
  // helpers.
  std::vector<std::jthread> helpers;
  // 10 rows in 4 bands start at 0, 2, 5 and 7; bands never exceed rows, so none is empty.
  const auto bandStart = [&](std::uint32_t band) { return static_cast<std::uint32_t>(std::uint64_t{rows} * band / bands); };
  for (std::uint32_t band = 1; band < bands; ++band)
    helpers.emplace_back([&work, first = bandStart(band), end = bandStart(band + 1)] { work(first, end); });
  work(0, bandStart(1));
}

}  // namespace quorbel
