#include "catalogue/SolarEclipseKinds.h"

#include <algorithm>
#include <stdexcept>

#include "catalogue/LunarEclipseCanon.h"
#include "catalogue/LunarPhaseSearch.h"

namespace qv {

namespace {

// Greatest eclipse lies within a day of the mean new moon (Meeus, ch. 49: true minus
// mean phase below 0.6 day, greatest eclipse within hours of the true new moon); a
// lunation counts as covered when its mean new moon is this far inside a span.
constexpr Real kNewMoonMarginDays = 2;

}  // namespace

TSolarEclipseKinds::TSolarEclipseKinds(int producers) : FPending(producers) {}

void TSolarEclipseKinds::Publish(Real jdFrom, Real jdTo,
                                 const std::vector<TSolarCanonEntry>& entries) {
  std::lock_guard<std::mutex> lock(FMutex);
  for (const TSolarCanonEntry& e : entries) FKinds[e.FEclipse.FLunation] = e.FEclipse.FGreatest.FKind;
  FSpans.emplace_back(jdFrom, jdTo);
  if (--FPending == 0) {
    // Adjacent spans of neighbouring jobs join, so no lunation at a seam is left out.
    std::sort(FSpans.begin(), FSpans.end());
    std::vector<std::pair<Real, Real>> merged;
    for (const auto& s : FSpans) {
      if (!merged.empty() && s.first <= merged.back().second)
        merged.back().second = std::max(merged.back().second, s.second);
      else
        merged.push_back(s);
    }
    FSpans = std::move(merged);
  }
  FChanged.notify_all();
}

void TSolarEclipseKinds::Fail() {
  std::lock_guard<std::mutex> lock(FMutex);
  FFailed = true;
  FChanged.notify_all();
}

void TSolarEclipseKinds::WaitUntilComplete() {
  std::unique_lock<std::mutex> lock(FMutex);
  FChanged.wait(lock, [this] { return FFailed || FPending <= 0; });
  if (FFailed) throw std::runtime_error("Solar eclipse search failed.");
}

bool TSolarEclipseKinds::Covered(long lunation) const {
  const Real newMoon = MeanLunarPhase(static_cast<Real>(lunation));
  return std::any_of(FSpans.begin(), FSpans.end(), [&](const auto& s) {
    return newMoon - kNewMoonMarginDays >= s.first && newMoon + kNewMoonMarginDays < s.second;
  });
}

char TSolarEclipseKinds::Kind(TEphemerisContext& ctx, long lunation) const {
  {
    std::lock_guard<std::mutex> lock(FMutex);
    if (Covered(lunation)) {
      const auto it = FKinds.find(lunation);
      return it == FKinds.end() ? 0 : it->second;
    }
  }
  return ComputedSolarEclipseKind(ctx, lunation);
}

}  // namespace qv
