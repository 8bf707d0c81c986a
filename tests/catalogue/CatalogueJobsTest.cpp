// The job runner's work on the calling thread: it overlaps the workers, and its failure
// stops them before it is rethrown (a thread left running would end the process).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "catalogue/CatalogueJobs.h"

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

}  // namespace
}  // namespace qv
