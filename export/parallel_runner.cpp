#include "parallel_runner.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace quorbel {

namespace {

// What the workers and the calling thread share: the next item to take, and the items
// that have ended since the calling thread last looked. Nothing else crosses threads.
class TWorkQueue {
public:
  explicit TWorkQueue(std::size_t count) : FCount(count), FFailures(count) {}

  // The next item for a worker; false when there is none or the run is stopping.
  bool Take(std::size_t& item) {
    if (FStop.load()) return false;
    item = FNext.fetch_add(1);
    return item < FCount;
  }

  void End(std::size_t item, std::exception_ptr failure) {
    {
      const std::lock_guard<std::mutex> lock(FLock);
      FFailures[item] = std::move(failure);
      FEnded.push_back(item);
    }
    FChanged.notify_one();
  }

  // Waits up to interval for items to end; returns those that did (possibly none).
  std::vector<std::size_t> WaitForEnded(std::chrono::milliseconds interval) {
    std::unique_lock<std::mutex> lock(FLock);
    FChanged.wait_for(lock, interval, [this] { return !FEnded.empty(); });
    std::vector<std::size_t> ended;
    ended.swap(FEnded);
    return ended;
  }

  std::exception_ptr Failure(std::size_t item) {
    const std::lock_guard<std::mutex> lock(FLock);
    return FFailures[item];
  }

  void Stop() { FStop.store(true); }

private:
  const std::size_t FCount;
  std::atomic<std::size_t> FNext{0};
  std::atomic<bool> FStop{false};
  std::mutex FLock;
  std::condition_variable FChanged;
  std::vector<std::size_t> FEnded;
  std::vector<std::exception_ptr> FFailures;
};

// Stops the queue and joins the threads on every way out of the run.
class TWorkers {
public:
  TWorkers(TWorkQueue& queue, unsigned count, const std::function<void(std::size_t)>& work) : FQueue(queue) {
    for (unsigned k = 0; k < count; ++k) FThreads.emplace_back([&queue, &work] { Serve(queue, work); });
  }
  ~TWorkers() {
    FQueue.Stop();
    for (std::thread& thread : FThreads) thread.join();
  }
  TWorkers(const TWorkers&) = delete;
  TWorkers& operator=(const TWorkers&) = delete;

private:
  static void Serve(TWorkQueue& queue, const std::function<void(std::size_t)>& work) {
    std::size_t item = 0;
    while (queue.Take(item)) {
      std::exception_ptr failure;
      try {
        work(item);
      } catch (...) {
        failure = std::current_exception();
      }
      queue.End(item, std::move(failure));
    }
  }

  TWorkQueue& FQueue;
  std::vector<std::thread> FThreads;
};

}  // namespace

void RunInParallel(std::size_t count, unsigned workers, const TParallelRun& run) {
  if (count == 0) return;
  TWorkQueue queue(count);
  const unsigned threads = static_cast<unsigned>(std::clamp<std::size_t>(workers, 1, count));
  TWorkers pool(queue, threads, run.Work);
  std::vector<bool> ended(count, false);
  std::size_t delivered = 0;
  while (delivered < count) {
    const std::vector<std::size_t> justEnded = queue.WaitForEnded(run.Interval);
    if (justEnded.empty() && run.Waiting) run.Waiting();
    for (const std::size_t item : justEnded) {
      ended[item] = true;
      if (run.Ended) run.Ended(item);
    }
    for (; delivered < count && ended[delivered]; ++delivered) {
      if (const std::exception_ptr failure = queue.Failure(delivered)) std::rethrow_exception(failure);
      run.Deliver(delivered);
    }
  }
}

unsigned CoreCount() { return std::max(1u, std::thread::hardware_concurrency()); }

}  // namespace quorbel
