#include "catalogue/ExtremeFilter.h"

namespace qv {

std::vector<TExtremeEvent> KeepOneExtremePerRevolution(const std::vector<TExtremeEvent>& events,
                                                       Real window) {
  std::vector<TExtremeEvent> kept;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const TExtremeEvent& e = events[i];
    bool beaten = false;
    // Events are in time order: look only at the neighbours within the window.
    std::size_t first = i;
    while (first > 0 && e.FJD - events[first - 1].FJD <= window) --first;
    for (std::size_t j = first; j < events.size() && !beaten; ++j) {
      const TExtremeEvent& o = events[j];
      if (o.FJD - e.FJD > window) break;
      if (j == i || o.FIsMaximum != e.FIsMaximum) continue;
      // Ties go to the earlier event, so exactly one of two equal extremes survives.
      const bool better = e.FIsMaximum ? o.FValue > e.FValue : o.FValue < e.FValue;
      beaten = better || (o.FValue == e.FValue && j < i);
    }
    if (!beaten) kept.push_back(e);
  }
  // A side extreme of the other kind can survive between a pair (a shallow minimum
  // between two maxima): of two neighbours of one kind keep the better one.
  std::vector<TExtremeEvent> alternating;
  for (const TExtremeEvent& e : kept) {
    if (!alternating.empty() && alternating.back().FIsMaximum == e.FIsMaximum) {
      TExtremeEvent& last = alternating.back();
      if (e.FIsMaximum ? e.FValue > last.FValue : e.FValue < last.FValue) last = e;
      continue;
    }
    alternating.push_back(e);
  }
  return alternating;
}

}  // namespace qv
