#include "ephemeris/RiseSetSearch.h"

#include <cmath>

#include "ephemeris/QuadraticRoots.h"

namespace qv {

namespace {
// An instant counts as after the window only beyond this margin (days), far above the
// rounding of the sample instants, so a limited search never drops an event the caller
// would have accepted.
constexpr Extended kWindowMargin = 1e-6L;

bool AfterWindow(const TSearchLimit& limit, Extended jd) {
  return limit.FActive && jd > limit.FWindowEnd + kWindowMargin;
}
}  // namespace

TRiseSetEvents RiseSetSearch(const TAltitudeFunction& altitude, Extended h0, Extended jdStart,
                             int steps, Extended step, bool snapStart, const TSearchLimit& limit) {
  TRiseSetEvents events;
  const Extended s0 = std::sin(h0);
  const Extended half = step / 2.0L;
  Extended t = jdStart;
  Extended yMinus = std::sin(altitude(t)) - s0;
  if (snapStart && std::fabs(yMinus) < 0.002L) yMinus = 0.0L;
  for (int k = 0; k < steps; ++k) {
    // Every root of this and later intervals lies after the window.
    const bool wantedFound = limit.FWantRise ? events.RiseFound : events.SetFound;
    if (!wantedFound && AfterWindow(limit, t)) break;
    const Extended y0 = std::sin(altitude(t + half)) - s0;
    const Extended yPlus = std::sin(altitude(t + step)) - s0;
    const TQuadraticRoots q = QuadraticRoots(yMinus, y0, yPlus);
    const Extended middle = t + half;
    if (q.Count == 1) {
      const Extended jd = middle + q.X1 * half;
      if (yMinus <= 0.0L) {
        events.RiseFound = true;
        events.JDRise = jd;
      } else {
        events.SetFound = true;
        events.JDSet = jd;
      }
    } else if (q.Count == 2) {
      // Above h0 between the roots when the parabola's extremum is a maximum above h0.
      const bool upThenDown = q.YE >= 0.0L;
      events.JDRise = middle + (upThenDown ? q.X1 : q.X2) * half;
      events.JDSet = middle + (upThenDown ? q.X2 : q.X1) * half;
      events.RiseFound = events.SetFound = true;
    }
    t += step;
    yMinus = yPlus;
    if (events.RiseFound && events.SetFound) break;
  }
  return events;
}

TCulmination CulminationSearch(const TAltitudeFunction& altitude, Extended jdStart,
                               Extended rateStep, Extended tolerance, const TSearchLimit& limit) {
  const auto rate = [&](Extended t) { return altitude(t + rateStep) - altitude(t); };
  constexpr Extended kThird = 1.0L / 3.0L;
  const Extended starts[4] = {jdStart, jdStart + kThird, jdStart + 2.0L * kThird, jdStart + 1.0L};

  TCulmination result;
  Extended gStart = rate(starts[0]);
  for (int i = 0; i < 3; ++i) {
    // A maximum in this third or a later one would lie after the window.
    if (AfterWindow(limit, starts[i])) break;
    if (!(gStart >= 0.0L)) {  // no maximum here; the next third starts where this one ends
      if (i == 2 || AfterWindow(limit, starts[i + 1])) break;
      gStart = rate(starts[i + 1]);
      continue;
    }
    const Extended gEnd = rate(starts[i + 1]);
    if (gEnd <= 0.0L) {
      Extended lower = starts[i];
      Extended upper = starts[i] + kThird;
      while (upper - lower > tolerance) {
        if (AfterWindow(limit, lower)) return result;
        const Extended middle = (lower + upper) / 2.0L;
        if (rate(middle) >= 0.0L) lower = middle;
        else upper = middle;
      }
      result.Found = true;
      result.JD = (lower + upper) / 2.0L;
      break;
    }
    gStart = gEnd;
  }
  return result;
}

}  // namespace qv
