#pragma once
// Work over rows split into bands, one band per processor, for the two costly loops of
// encoding: the DXT blocks and the mipmap filter. Each band writes its own rows alone, so
// the result never depends on the number of threads.
//
// libsquish's own CompressImage spreads its rows with OpenMP, whose threads spin between
// its many short regions (one per level) and take a processor from the filter that runs
// meanwhile; on 2 cores that made a full chain three times as slow. Threads of our own run
// only while there is work, and serve the Windows build too, whose libsquish has no OpenMP.
#include <cstdint>
#include <functional>

namespace quorbel {

// Below this many pixels a level is done on the calling thread: starting threads would
// cost more than they save.
inline constexpr std::uint64_t MinPixelsForBands = 64 * 1024;

// Calls work(first, end) for bands of [0, rows) that together cover it once, on up to as
// many threads as the machine has processors (the calling thread among them) when pixels
// reaches MinPixelsForBands, else once for all rows on the calling thread. work must not
// throw.
void ForEachRowBand(std::uint32_t rows, std::uint64_t pixels, const std::function<void(std::uint32_t, std::uint32_t)>& work);

}  // namespace quorbel
