#pragma once
// Runs one piece of work per item on several threads and hands the results back in the
// order of the items, so that what a caller prints and writes never depends on the number
// of threads. The work of item i may touch only what belongs to item i (its own result
// slot, its own grid and buffers); everything else runs on the calling thread.
#include <chrono>
#include <cstddef>
#include <functional>

namespace quorbel {

struct TParallelRun {
  // On a worker thread, once per item. An exception it throws is passed on by the run
  // when item i's turn to be delivered comes; no item after it is delivered.
  std::function<void(std::size_t i)> Work;
  // On the calling thread, in the order the items end (may be empty): for progress.
  std::function<void(std::size_t i)> Ended;
  // On the calling thread, in the order of the items, once item i and every item before
  // it have ended. An exception it throws ends the run and is passed on.
  std::function<void(std::size_t i)> Deliver;
  // On the calling thread whenever Interval passes without an item ending (may be empty).
  std::function<void()> Waiting;
  std::chrono::milliseconds Interval{100};
};

// Runs the items 0 to count - 1 on min(workers, count) threads (at least one) and returns
// when every item has been delivered. The threads are joined on every way out.
void RunInParallel(std::size_t count, unsigned workers, const TParallelRun& run);

// The number of threads the machine runs at once; at least 1.
unsigned CoreCount();

}  // namespace quorbel
