#include "ephemeris/RiseSetSearch.h"

#include <cmath>

#include "ephemeris/QuadraticRoots.h"

namespace qv {

namespace {
// An instant counts as after the window only beyond this margin (days), far above the
// rounding of the sample instants, so a limited search never drops an event the caller
// would have accepted.
constexpr Real kWindowMargin = 1e-6;

bool AfterWindow(const TSearchLimit& limit, Real jd) {
  return limit.FActive && jd > limit.FWindowEnd + kWindowMargin;
}

// Records an event of a kind unless one was found before.
void Keep(bool& found, Real& jd, Real value) {
  if (found) return;
  found = true;
  jd = value;
}
}  // namespace

TRiseSetEvents RiseSetSearch(const TAltitudeFunction& altitude, Real h0, Real jdStart,
                             int steps, Real step, bool snapStart, const TSearchLimit& limit) {
  TRiseSetEvents events;
  const Real s0 = std::sin(h0);
  const Real half = step / 2.0;
  Real t = jdStart;
  Real yMinus = std::sin(altitude(t)) - s0;
  if (snapStart && std::fabs(yMinus) < 0.002) yMinus = 0.0;
  for (int k = 0; k < steps; ++k) {
    // A limited search is done once the wanted kind is known (it is not replaced) or
    // when every root of this and later intervals lies after the window.
    const bool wantedFound = limit.FWantRise ? events.RiseFound : events.SetFound;
    if (limit.FActive && (wantedFound || AfterWindow(limit, t))) break;
    const Real y0 = std::sin(altitude(t + half)) - s0;
    const Real yPlus = std::sin(altitude(t + step)) - s0;
    const TQuadraticRoots q = QuadraticRoots(yMinus, y0, yPlus);
    const Real middle = t + half;
    // The first event of each kind is kept: a later one of the same kind is a second
    // occurrence, which the caller searches for from just after the first. (Replacing
    // the first lost a rise in a short night before a polar day: rise at 0:24, then set
    // at 23:01 and rise at 23:37 in one interval; the 23:37 rise replaced the 0:24 one
    // and, less than an hour before the window's end, was not searched past.)
    if (q.Count == 1) {
      const Real jd = middle + q.X1 * half;
      if (yMinus <= 0.0) {
        Keep(events.RiseFound, events.JDRise, jd);
      } else {
        Keep(events.SetFound, events.JDSet, jd);
      }
    } else if (q.Count == 2) {
      // Above h0 between the roots when the parabola's extremum is a maximum above h0.
      const bool upThenDown = q.YE >= 0.0;
      Keep(events.RiseFound, events.JDRise, middle + (upThenDown ? q.X1 : q.X2) * half);
      Keep(events.SetFound, events.JDSet, middle + (upThenDown ? q.X2 : q.X1) * half);
    }
    t += step;
    yMinus = yPlus;
    if (events.RiseFound && events.SetFound) break;
  }
  return events;
}

TCulmination CulminationSearch(const TAltitudeFunction& altitude, Real jdStart,
                               Real rateStep, Real tolerance, const TSearchLimit& limit) {
  const auto rate = [&](Real t) { return altitude(t + rateStep) - altitude(t); };
  constexpr Real kThird = 1.0 / 3.0;
  const Real starts[4] = {jdStart, jdStart + kThird, jdStart + 2.0 * kThird, jdStart + 1.0};

  TCulmination result;
  Real gStart = rate(starts[0]);
  for (int i = 0; i < 3; ++i) {
    // A maximum in this third or a later one would lie after the window.
    if (AfterWindow(limit, starts[i])) break;
    if (!(gStart >= 0.0)) {  // no maximum here; the next third starts where this one ends
      if (i == 2 || AfterWindow(limit, starts[i + 1])) break;
      gStart = rate(starts[i + 1]);
      continue;
    }
    const Real gEnd = rate(starts[i + 1]);
    if (gEnd <= 0.0) {
      Real lower = starts[i];
      Real upper = starts[i] + kThird;
      while (upper - lower > tolerance) {
        if (AfterWindow(limit, lower)) return result;
        const Real middle = (lower + upper) / 2.0;
        if (rate(middle) >= 0.0) lower = middle;
        else upper = middle;
      }
      result.Found = true;
      result.JD = (lower + upper) / 2.0;
      break;
    }
    gStart = gEnd;
  }
  return result;
}

}  // namespace qv
