#include "ephemeris/RiseSetSearch.h"

#include <cmath>

#include "ephemeris/QuadraticRoots.h"

namespace qv {

TRiseSetEvents RiseSetSearch(const TAltitudeFunction& altitude, Extended h0, Extended jdStart,
                             int steps, Extended step, bool snapStart) {
  TRiseSetEvents events;
  const Extended s0 = std::sin(h0);
  const Extended half = step / 2.0L;
  Extended t = jdStart;
  Extended yMinus = std::sin(altitude(t)) - s0;
  if (snapStart && std::fabs(yMinus) < 0.002L) yMinus = 0.0L;
  for (int k = 0; k < steps; ++k) {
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
                               Extended rateStep, Extended tolerance) {
  const auto rate = [&](Extended t) { return altitude(t + rateStep) - altitude(t); };
  constexpr Extended kThird = 1.0L / 3.0L;
  const Extended starts[4] = {jdStart, jdStart + kThird, jdStart + 2.0L * kThird, jdStart + 1.0L};
  Extended g[4];
  for (int i = 0; i < 4; ++i) g[i] = rate(starts[i]);

  TCulmination result;
  for (int i = 0; i < 3; ++i) {
    if (g[i] >= 0.0L && g[i + 1] <= 0.0L) {
      Extended lower = starts[i];
      Extended upper = starts[i] + kThird;
      while (upper - lower > tolerance) {
        const Extended middle = (lower + upper) / 2.0L;
        if (rate(middle) >= 0.0L) lower = middle;
        else upper = middle;
      }
      result.Found = true;
      result.JD = (lower + upper) / 2.0L;
      break;
    }
  }
  return result;
}

}  // namespace qv
