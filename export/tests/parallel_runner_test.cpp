// The parallel runner: results come back in input order whatever the number of threads,
// the work really runs side by side, and a failure stops the run cleanly.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "export/parallel_runner.h"

namespace quorbel {
namespace {

using namespace std::chrono_literals;

// A flag one thread raises and another waits for, with a bound so that a runner that
// never lets the two meet fails the test instead of hanging it.
class TSignal {
public:
  void Raise() {
    {
      const std::lock_guard<std::mutex> lock(FLock);
      FRaised = true;
    }
    FChanged.notify_all();
  }
  bool WaitFor(std::chrono::seconds bound = 20s) {
    std::unique_lock<std::mutex> lock(FLock);
    return FChanged.wait_for(lock, bound, [this] { return FRaised; });
  }

private:
  std::mutex FLock;
  std::condition_variable FChanged;
  bool FRaised = false;
};

class ParallelRunner : public testing::TestWithParam<unsigned> {};

TEST_P(ParallelRunner, DeliversEveryItemOnceInInputOrder) {
  constexpr std::size_t Count = 60;
  std::vector<std::uint64_t> results(Count, 0);
  std::vector<std::size_t> delivered;
  std::vector<int> endedTimes(Count, 0);
  TParallelRun run;
  run.Work = [&](std::size_t i) {
    // Uneven work, so that later items often end before earlier ones.
    std::uint64_t value = i;
    for (std::size_t k = 0; k < (Count - i) * 2000; ++k) value = value * 6364136223846793005u + 1442695040888963407u;
    results[i] = value | 1;
  };
  run.Ended = [&](std::size_t i) { ++endedTimes[i]; };
  run.Deliver = [&](std::size_t i) {
    EXPECT_NE(results[i], 0u) << "delivered before its work ended: " << i;
    EXPECT_EQ(endedTimes[i], 1);
    delivered.push_back(i);
  };
  RunInParallel(Count, GetParam(), run);

  std::vector<std::size_t> expected(Count);
  for (std::size_t i = 0; i < Count; ++i) expected[i] = i;
  EXPECT_EQ(delivered, expected);
}

INSTANTIATE_TEST_SUITE_P(Workers, ParallelRunner, testing::Values(0u, 1u, 2u, 3u, 8u, 100u));

TEST(ParallelRunnerWork, RunsSideBySideOnTwoWorkers) {
  TSignal secondStarted;
  bool metInParallel = false;
  TParallelRun run;
  run.Work = [&](std::size_t i) {
    if (i == 1) secondStarted.Raise();
    if (i == 0) metInParallel = secondStarted.WaitFor();  // only a second thread can raise it
  };
  run.Deliver = [](std::size_t) {};
  RunInParallel(2, 2, run);
  EXPECT_TRUE(metInParallel);
}

TEST(ParallelRunnerWork, WaitingRunsWhileNothingEnds) {
  TSignal waited;
  std::atomic<bool> itemSawTheWait{false};
  TParallelRun run;
  run.Interval = 1ms;
  run.Work = [&](std::size_t) { itemSawTheWait = waited.WaitFor(); };
  run.Waiting = [&] { waited.Raise(); };
  run.Deliver = [](std::size_t) {};
  RunInParallel(1, 1, run);
  EXPECT_TRUE(itemSawTheWait);
}

TEST(ParallelRunnerWork, FailurePassesOnAfterTheItemsBeforeIt) {
  for (const unsigned workers : {1u, 4u}) {
    std::vector<std::size_t> delivered;
    TParallelRun run;
    run.Work = [](std::size_t i) {
      if (i == 5) throw std::runtime_error("item 5 failed");
    };
    run.Deliver = [&](std::size_t i) { delivered.push_back(i); };
    EXPECT_THROW(
        {
          try {
            RunInParallel(40, workers, run);
          } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "item 5 failed");
            throw;
          }
        },
        std::runtime_error);
    EXPECT_THAT(delivered, testing::ElementsAre(0, 1, 2, 3, 4)) << workers << " workers";
  }
}

TEST(ParallelRunnerWork, FailingDeliveryEndsTheRun) {
  std::vector<std::size_t> delivered;
  TParallelRun run;
  run.Work = [](std::size_t) {};
  run.Deliver = [&](std::size_t i) {
    delivered.push_back(i);
    if (i == 2) throw std::runtime_error("cannot print");
  };
  EXPECT_THROW(RunInParallel(1000, 2, run), std::runtime_error);
  EXPECT_THAT(delivered, testing::ElementsAre(0, 1, 2));
}

TEST(ParallelRunnerWork, NoItemsNoWork) {
  TParallelRun run;
  run.Work = [](std::size_t) { ADD_FAILURE(); };
  run.Deliver = [](std::size_t) { ADD_FAILURE(); };
  RunInParallel(0, 4, run);
}

}  // namespace
}  // namespace quorbel
