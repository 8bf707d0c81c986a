#include "catalogue/LunarEclipseCanonJobs.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "time/Calendars.h"

namespace qv {

namespace {

constexpr long kLunationsPerPiece = 2000;
constexpr double kCostPerLunation = 0.01;

// What the jobs share: the pieces' results and, once numbered, the canon.
struct TSharedCanon {
  TLunarEclipseCanonPlan FPlan;
  std::vector<std::vector<TLunarEclipseCanonEntry>> FPieces;
  std::vector<long> FBefore;  // eclipses from the number mark up to the searched lunations
  std::size_t FDone = 0, FExpected = 0;
  bool FFailed = false;
  bool FNumbered = false;
  std::vector<TLunarEclipseCanonEntry> FCanon;
  std::mutex FMutex;
  std::condition_variable FChanged;

  // Runs one search step, recording its end (or failure) for the waiting jobs.
  template <typename F>
  void Step(F&& f) {
    try {
      f();
    } catch (...) {
      std::lock_guard<std::mutex> lock(FMutex);
      FFailed = true;
      FChanged.notify_all();
      throw;
    }
    std::lock_guard<std::mutex> lock(FMutex);
    ++FDone;
    FChanged.notify_all();
  }

  // Waits until the condition holds; throws when a search failed.
  template <typename C>
  void Wait(std::unique_lock<std::mutex>& lock, C&& condition) {
    FChanged.wait(lock, [&] { return FFailed || condition(); });
    if (FFailed) throw std::runtime_error("Lunar eclipse search failed.");
  }
};

}  // namespace

std::vector<TLunarEclipseCanonJob> LunarEclipseCanonJobs(int yearFrom, int yearTo,
                                                         bool withCanon, bool withPolynomials,
                                                         TSolarEclipseKind solarKind,
                                                         std::shared_ptr<TSolarEclipseKinds> solarKinds) {
  // With the solar canon's kinds at hand the searches leave QSE empty; the numbering
  // job fills it for the canon's own eclipses only.
  if (solarKinds) solarKind = nullptr;
  yearFrom = std::max(yearFrom, kLunarCanonFirstYear);
  yearTo = std::min(yearTo, kLunarCanonLastYear);
  std::vector<TLunarEclipseCanonJob> jobs;
  if (yearFrom > yearTo || (!withCanon && !withPolynomials)) return jobs;

  auto shared = std::make_shared<TSharedCanon>();
  shared->FPlan = PlanLunarEclipseCanon(yearFrom, yearTo);
  const TLunarEclipseCanonPlan& plan = shared->FPlan;
  const std::string firstTable = withCanon ? "Table_09" : "Table_14";
  if (plan.FCountFrom < plan.FSearchFrom) {
    ++shared->FExpected;
    jobs.push_back({firstTable, kCostPerLunation * 0.3 * (plan.FSearchFrom - plan.FCountFrom),
                    [shared](TEphemerisContext& ctx) {
                      shared->Step([&] {
                        auto lunations = LunarEclipseLunations(ctx, shared->FPlan.FCountFrom,
                                                               shared->FPlan.FSearchFrom,
                                                               EpochToJD(kLunarCanonFirstYear));
                        std::lock_guard<std::mutex> lock(shared->FMutex);
                        shared->FBefore = std::move(lunations);
                      });
                      return std::vector<TCatalogueRecord>{};
                    }});
  }
  for (long k = plan.FSearchFrom; k < plan.FSearchTo; k += kLunationsPerPiece) {
    const long end = std::min(plan.FSearchTo, k + kLunationsPerPiece);
    const std::size_t slot = shared->FPieces.size();
    shared->FPieces.emplace_back();
    ++shared->FExpected;
    jobs.push_back({firstTable, kCostPerLunation * (end - k),
                    [shared, k, end, slot, solarKind](TEphemerisContext& ctx) {
                      shared->Step([&] {
                        auto found = SearchLunarEclipseEntries(ctx, k, end, solarKind);
                        std::lock_guard<std::mutex> lock(shared->FMutex);
                        shared->FPieces[slot] = std::move(found);
                      });
                      return std::vector<TCatalogueRecord>{};
                    }});
  }
  // Numbering: when every search is done.
  jobs.push_back({firstTable, 1, [shared, withCanon, solarKinds](TEphemerisContext& ctx) {
                    std::vector<TLunarEclipseCanonEntry> searched;
                    std::vector<long> before;
                    {
                      std::unique_lock<std::mutex> lock(shared->FMutex);
                      shared->Wait(lock, [&] { return shared->FDone == shared->FExpected; });
                      for (auto& piece : shared->FPieces)
                        for (auto& e : piece) searched.push_back(std::move(e));
                      before = std::move(shared->FBefore);
                    }
                    auto canon = NumberLunarEclipseCanon(ctx, searched, shared->FPlan, before);
                    if (solarKinds) {
                      solarKinds->WaitUntilComplete();
                      const TSolarEclipseKind kind = [&solarKinds](TEphemerisContext& c,
                                                                   long k) {
                        return solarKinds->Kind(c, k);
                      };
                      for (auto& e : canon) e.FQSE = LunarEclipseQSE(ctx, e.FEvent.FLunation, kind);
                    }
                    std::vector<TCatalogueRecord> rows;
                    if (withCanon) rows = LunarEclipseCanonRecords(canon);
                    std::lock_guard<std::mutex> lock(shared->FMutex);
                    shared->FCanon = std::move(canon);
                    shared->FNumbered = true;
                    shared->FChanged.notify_all();
                    return rows;
                  }});
  if (withCanon && withPolynomials) {
    jobs.push_back({"Table_14", 0.5, [shared](TEphemerisContext&) {
                      std::unique_lock<std::mutex> lock(shared->FMutex);
                      shared->Wait(lock, [&] { return shared->FNumbered; });
                      return LunarEclipsePolynomialRecords(shared->FCanon);
                    }});
  } else if (withPolynomials) {
    // The numbering job itself went to Table_14 without rows: add them here.
    jobs.back().FRun = [run = jobs.back().FRun, shared](TEphemerisContext& ctx) {
      run(ctx);
      std::lock_guard<std::mutex> lock(shared->FMutex);
      return LunarEclipsePolynomialRecords(shared->FCanon);
    };
  }
  return jobs;
}

}  // namespace qv
