#pragma once
// Runs a list of independent computations on a few threads, one ephemeris context per
// thread (the context is thread-confined), and keeps the results in job order so the
// outcome never depends on the scheduling.
#include <atomic>
#include <functional>
#include <vector>

#include "ephemeris/EphemerisContext.h"

namespace qv {

// One computation: called once with the context of the thread that runs it.
using TCatalogueJob = std::function<void(TEphemerisContext& ctx)>;

// Prepares each thread's context once before its first job (e.g. loads corrections).
using TContextSetup = std::function<void(TEphemerisContext& ctx)>;

// Reports progress on the calling thread: done and total cost units.
using TProgressCallback = std::function<void(double done, double total)>;

// Runs jobs[i] on `threads` worker threads (1 = on the calling thread); each job starts
// with the upper vector state cleared (ephemeris/VectorState.h). costs[i] (same
// size, or empty for equal costs) weights the progress. The calling thread reports
// progress about ten times a second. When `cancel` becomes true no further job starts
// and EJobsCancelled is thrown after the running ones end; the first exception thrown
// by a job stops the others the same way and is rethrown.
//
// `whileWaiting`, when given, is called on the calling thread between the progress reports
// while worker threads run (not with one thread): work of its own that overlaps theirs,
// such as writing the results of the jobs done so far.
void RunCatalogueJobs(const std::vector<TCatalogueJob>& jobs, const std::vector<double>& costs,
                      int threads, const TContextSetup& setup,
                      const TProgressCallback& progress, const std::atomic<bool>* cancel,
                      const std::function<void()>& whileWaiting = {});

// Raised by RunCatalogueJobs when it was cancelled.
struct EJobsCancelled {};

}  // namespace qv
