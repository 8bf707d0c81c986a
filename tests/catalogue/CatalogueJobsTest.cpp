// The job runner's work on the calling thread: it overlaps the workers, and its failure
// stops them before it is rethrown (a thread left running would end the process). Each
// job starts with the upper vector state cleared, whatever its thread inherited.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "catalogue/CatalogueJobs.h"
#include "ephemeris/VectorState.h"
#include "support/UpperVectorState.h"

namespace qv {
namespace {

std::vector<TCatalogueJob> SleepingJobs(int count, std::atomic<int>& ran) {
  std::vector<TCatalogueJob> jobs;
  for (int i = 0; i < count; ++i)
    jobs.push_back([&ran](TEphemerisContext&) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ++ran;
    });
  return jobs;
}

TEST(CatalogueJobs, WorkWhileWaitingRunsBesideTheWorkers) {
  std::atomic<int> ran{0};
  int calls = 0;
  RunCatalogueJobs(SleepingJobs(40, ran), {}, 2, {}, {}, nullptr, [&] { ++calls; });
  EXPECT_EQ(ran, 40);
  EXPECT_GE(calls, 2);  // 40 jobs of 20 ms on two threads: about 0.4 s, a call every 0.1 s
}

TEST(CatalogueJobs, FailureWhileWaitingStopsTheJobsAndIsRethrown) {
  std::atomic<int> ran{0};
  int calls = 0;
  EXPECT_THROW(RunCatalogueJobs(SleepingJobs(200, ran), {}, 2, {}, {}, nullptr,
                                [&] {
                                  if (++calls == 2) throw std::runtime_error("disk full");
                                }),
               std::runtime_error);
  EXPECT_LT(ran, 200);
  EXPECT_EQ(calls, 2);  // not called again once it failed
}

// The window starts the build on a thread whose upper YMM halves the toolkit left in use;
// the workers inherit that, and a job may leave it for the next one on its thread. Either
// way the engine's calls into the maths library would pay a transition penalty each.
TEST(CatalogueJobs, EachJobStartsWithTheUpperVectorStateClear) {
  if (!UpperVectorStateInUse().has_value()) GTEST_SKIP() << "the processor cannot tell the vector state";
  constexpr int kJobs = 16;
  for (const int threads : {1, 2}) {
    SCOPED_TRACE(::testing::Message() << threads << " thread(s)");
    std::vector<int> inUseAtStart(kJobs, -1);
    std::vector<TCatalogueJob> jobs;
    for (int i = 0; i < kJobs; ++i)
      jobs.push_back([&inUseAtStart, i](TEphemerisContext&) {
        inUseAtStart[static_cast<std::size_t>(i)] = UpperVectorStateInUse().value_or(true) ? 1 : 0;
        test::MarkUpperVectorStateInUse();  // left for the next job
      });
    test::MarkUpperVectorStateInUse();
    ASSERT_EQ(UpperVectorStateInUse(), true);
    RunCatalogueJobs(jobs, {}, threads, {}, {}, nullptr);
    EXPECT_EQ(inUseAtStart, std::vector<int>(kJobs, 0));
  }
  ClearUpperVectorState();
}

}  // namespace
}  // namespace qv
