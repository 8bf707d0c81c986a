#include "catalogue/CatalogueJobs.h"

#include <chrono>
#include <exception>
#include <mutex>
#include <thread>

#include "ephemeris/VectorState.h"

namespace qv {

void RunCatalogueJobs(const std::vector<TCatalogueJob>& jobs, const std::vector<double>& costs,
                      int threads, const TContextSetup& setup,
                      const TProgressCallback& progress, const std::atomic<bool>* cancel,
                      const std::function<void()>& whileWaiting) {
  auto costOf = [&](std::size_t i) { return costs.empty() ? 1.0 : costs[i]; };
  double total = 0;
  for (std::size_t i = 0; i < jobs.size(); ++i) total += costOf(i);

  std::atomic<std::size_t> next{0};
  std::atomic<bool> stop{false};
  std::atomic<long long> doneMilli{0};  // cost units done x 1000
  std::exception_ptr firstError;
  std::mutex errorMutex;

  auto worker = [&](bool reportProgress) {
    TEphemerisContext ctx;
    if (setup) {
      ClearUpperVectorState();
      setup(ctx);
    }
    for (;;) {
      if (stop || (cancel && *cancel)) return;
      const std::size_t i = next++;
      if (i >= jobs.size()) return;
      try {
        // A worker inherits the vector state of the thread that started it (in the
        // window, one that ran the toolkit's code), and a job may leave it behind: each
        // job starts clean, or the engine's calls into the maths library run slowly.
        ClearUpperVectorState();
        jobs[i](ctx);
      } catch (...) {
        std::lock_guard<std::mutex> lock(errorMutex);
        if (!firstError) firstError = std::current_exception();
        stop = true;
        return;
      }
      doneMilli += static_cast<long long>(costOf(i) * 1000.0);
      if (reportProgress && progress) progress(static_cast<double>(doneMilli) / 1000.0, total);
    }
  };

  const int count = threads < 1 ? 1 : threads;
  if (count == 1) {
    worker(true);
  } else {
    std::vector<std::thread> pool;
    for (int t = 0; t < count; ++t) pool.emplace_back(worker, false);
    // Progress on this thread only, so the callback never needs to be thread-safe.
    std::atomic<bool> finished{false};
    std::thread joiner([&]() {
      for (auto& th : pool) th.join();
      finished = true;
    });
    while (!finished) {
      if (progress) progress(static_cast<double>(doneMilli) / 1000.0, total);
      if (whileWaiting && !stop) {
        try {
          whileWaiting();
        } catch (...) {
          // The threads must end before anything leaves this function.
          std::lock_guard<std::mutex> lock(errorMutex);
          if (!firstError) firstError = std::current_exception();
          stop = true;
        }
      }
      for (int k = 0; k < 10 && !finished; ++k)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    joiner.join();
  }
  if (firstError) std::rethrow_exception(firstError);
  if (cancel && *cancel) throw EJobsCancelled{};
  if (progress) progress(total, total);
}

}  // namespace qv
