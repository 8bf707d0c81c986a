#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/RiseSetSearch.h"

namespace qv {
namespace {

// A body whose altitude swings once per `period` days around `mean` with amplitude
// `swing` (radians), plus a slow drift, as the Moon's does over a day.
struct TSwing {
  Real period, mean, swing, phase;
  Real operator()(Real t) const {
    return mean + swing * std::sin(2 * kPi * (t / period + phase)) + 0.02 * std::sin(t / 7);
  }
};

// Rising early in the window, then a set and a second rise within its last hour (a short
// night before a polar day): the first rise is kept and the set is found; the second rise
// is what a search from after the first one finds.
TEST(RiseSetSearch, KeepsTheFirstEventOfAKind) {
  // Crossings of 0 at 0.0137 (0:20), 0.9635 (23:07) and 0.9935 (23:51), from below.
  const TAltitudeFunction altitude = [](Real t) {
    return -0.1 * std::cos(2 * kPi * (t - 0.979)) + 0.0976 + 0.002 * t;
  };
  const TRiseSetEvents e = RiseSetSearch(altitude, 0.0, 0.0, 24, 1.0 / 24, false);
  ASSERT_TRUE(e.RiseFound);
  ASSERT_TRUE(e.SetFound);
  EXPECT_NEAR(e.JDRise, 0.01374, 1e-4);
  EXPECT_NEAR(e.JDSet, 0.96352, 1e-4);
  const TRiseSetEvents again = RiseSetSearch(altitude, 0.0, e.JDRise + 0.01, 24, 1.0 / 24, false);
  ASSERT_TRUE(again.RiseFound);
  EXPECT_NEAR(again.JDRise, 0.99347, 1e-4);
}

// A second-occurrence search with a window limit stops early, but what the calculator
// takes from it (the wanted event, if it lies inside the window) must be exactly what the
// full-length search gives. Table of bodies: a Moon-like one (24.8 h), a Sun-like one,
// one that grazes the threshold, one that swings twice a day and one that never rises.
TEST(RiseSetSearchLimit, GivesTheFullSearchesAnswerInsideTheWindow) {
  const TSwing bodies[] = {{1.035, 0.05, 0.9, 0.1},  {1.0, -0.1, 0.7, 0.3},
                           {1.035, -0.55, 0.56, 0.0}, {0.51, 0.0, 0.4, 0.2},
                           {1.0, -1.2, 0.3, 0.0}};
  const Real h0 = -0.01;
  int compared = 0;
  for (const TSwing& body : bodies) {
    const TAltitudeFunction altitude = [&body](Real t) { return body(t); };
    for (int day = 0; day < 60; ++day) {
      const Real windowStart = 2451544.5 + day + day * 0.137;
      const TRiseSetEvents first = RiseSetSearch(altitude, h0, windowStart, 24, 1.0 / 24, false);
      for (const bool wantRise : {true, false}) {
        const bool found = wantRise ? first.RiseFound : first.SetFound;
        if (!found) continue;
        const Real from = (wantRise ? first.JDRise : first.JDSet) + 0.01;
        TSearchLimit limit;
        limit.FActive = true;
        limit.FWantRise = wantRise;
        limit.FWindowEnd = windowStart + 1;
        const TRiseSetEvents full = RiseSetSearch(altitude, h0, from, 24, 1.0 / 24, false);
        const TRiseSetEvents limited = RiseSetSearch(altitude, h0, from, 24, 1.0 / 24, false, limit);
        const auto inWindow = [&](const TRiseSetEvents& e) {
          const bool f = wantRise ? e.RiseFound : e.SetFound;
          const Real jd = wantRise ? e.JDRise : e.JDSet;
          return f && jd - windowStart < 1 ? jd : Real(-1);
        };
        EXPECT_EQ(inWindow(limited), inWindow(full)) << "day " << day << " rise " << wantRise;
        ++compared;
      }
      const TCulmination culmination = CulminationSearch(altitude, windowStart, 1.0 / 86400, 1.0 / 86400);
      if (culmination.Found) {
        const Real from = culmination.JD + 0.01;
        TSearchLimit limit;
        limit.FActive = true;
        limit.FWindowEnd = windowStart + 1;
        const TCulmination full = CulminationSearch(altitude, from, 1.0 / 86400, 1.0 / 86400);
        const TCulmination limited = CulminationSearch(altitude, from, 1.0 / 86400, 1.0 / 86400, limit);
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
  const TSwing moon{1.0, -1.2, 0.3, 0.0};  // never reaches the threshold
  int samples = 0;
  const TAltitudeFunction altitude = [&](Real t) {
    ++samples;
    return moon(t);
  };
  TSearchLimit limit;
  limit.FActive = true;
  limit.FWantRise = true;
  limit.FWindowEnd = 2451545.0;
  const TRiseSetEvents e = RiseSetSearch(altitude, -0.01, 2451544.75, 24, 1.0 / 24, false, limit);
  EXPECT_FALSE(e.RiseFound);
  EXPECT_LE(samples, 2 * 7 + 1);  // six hours and a margin, not 49 samples
}

}  // namespace
}  // namespace qv
