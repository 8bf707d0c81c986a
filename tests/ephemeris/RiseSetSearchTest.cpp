#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/RiseSetSearch.h"

namespace qv {
namespace {

// A body whose altitude swings once per `period` days around `mean` with amplitude
// `swing` (radians), plus a slow drift, as the Moon's does over a day.
struct TSwing {
  Extended period, mean, swing, phase;
  Extended operator()(Extended t) const {
    return mean + swing * std::sin(2 * kPi * (t / period + phase)) + 0.02L * std::sin(t / 7);
  }
};

// A second-occurrence search with a window limit stops early, but what the calculator
// takes from it (the wanted event, if it lies inside the window) must be exactly what the
// full-length search gives. Table of bodies: a Moon-like one (24.8 h), a Sun-like one,
// one that grazes the threshold, one that swings twice a day and one that never rises.
TEST(RiseSetSearchLimit, GivesTheFullSearchesAnswerInsideTheWindow) {
  const TSwing bodies[] = {{1.035L, 0.05L, 0.9L, 0.1L},  {1.0L, -0.1L, 0.7L, 0.3L},
                           {1.035L, -0.55L, 0.56L, 0.0L}, {0.51L, 0.0L, 0.4L, 0.2L},
                           {1.0L, -1.2L, 0.3L, 0.0L}};
  const Extended h0 = -0.01L;
  int compared = 0;
  for (const TSwing& body : bodies) {
    const TAltitudeFunction altitude = [&body](Extended t) { return body(t); };
    for (int day = 0; day < 60; ++day) {
      const Extended windowStart = 2451544.5L + day + day * 0.137L;
      const TRiseSetEvents first = RiseSetSearch(altitude, h0, windowStart, 24, 1.0L / 24, false);
      for (const bool wantRise : {true, false}) {
        const bool found = wantRise ? first.RiseFound : first.SetFound;
        if (!found) continue;
        const Extended from = (wantRise ? first.JDRise : first.JDSet) + 0.01L;
        TSearchLimit limit;
        limit.FActive = true;
        limit.FWantRise = wantRise;
        limit.FWindowEnd = windowStart + 1;
        const TRiseSetEvents full = RiseSetSearch(altitude, h0, from, 24, 1.0L / 24, false);
        const TRiseSetEvents limited = RiseSetSearch(altitude, h0, from, 24, 1.0L / 24, false, limit);
        const auto inWindow = [&](const TRiseSetEvents& e) {
          const bool f = wantRise ? e.RiseFound : e.SetFound;
          const Extended jd = wantRise ? e.JDRise : e.JDSet;
          return f && jd - windowStart < 1 ? jd : Extended(-1);
        };
        EXPECT_EQ(inWindow(limited), inWindow(full)) << "day " << day << " rise " << wantRise;
        ++compared;
      }
      const TCulmination culmination = CulminationSearch(altitude, windowStart, 1.0L / 86400, 1.0L / 86400);
      if (culmination.Found) {
        const Extended from = culmination.JD + 0.01L;
        TSearchLimit limit;
        limit.FActive = true;
        limit.FWindowEnd = windowStart + 1;
        const TCulmination full = CulminationSearch(altitude, from, 1.0L / 86400, 1.0L / 86400);
        const TCulmination limited = CulminationSearch(altitude, from, 1.0L / 86400, 1.0L / 86400, limit);
        const bool fullInside = full.Found && full.JD - windowStart < 1;
        const bool limitedInside = limited.Found && limited.JD - windowStart < 1;
        EXPECT_EQ(limitedInside, fullInside) << "day " << day;
        if (fullInside && limitedInside) {
          EXPECT_EQ(limited.JD, full.JD);
        }
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 400);
}

// The limit is what saves the time: a search for a second rise that finds none samples
// only up to the window's end instead of a full day.
TEST(RiseSetSearchLimit, StopsAtTheEndOfTheWindowWhenNothingIsLeftToFind) {
  const TSwing moon{1.0L, -1.2L, 0.3L, 0.0L};  // never reaches the threshold
  int samples = 0;
  const TAltitudeFunction altitude = [&](Extended t) {
    ++samples;
    return moon(t);
  };
  TSearchLimit limit;
  limit.FActive = true;
  limit.FWantRise = true;
  limit.FWindowEnd = 2451545.0L;
  const TRiseSetEvents e = RiseSetSearch(altitude, -0.01L, 2451544.75L, 24, 1.0L / 24, false, limit);
  EXPECT_FALSE(e.RiseFound);
  EXPECT_LE(samples, 2 * 7 + 1);  // six hours and a margin, not 49 samples
}

}  // namespace
}  // namespace qv
