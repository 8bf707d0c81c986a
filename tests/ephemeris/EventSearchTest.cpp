/*
 * Tests the root and extremum finders on plain functions of the Julian day. FindRoot narrows a
 * bracketed sign change to a tenth of a second and returns nothing when there is no sign change.
 * ScanRoots steps through an interval and reports each crossing with its direction. ScanExtrema
 * reports maxima and minima in time order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ephemeris/EventSearch.h"

namespace qv {
namespace {

constexpr Real kTenthSecond = 0.1 / 86400.0;

TEST(FindRoot, ConvergesOnSmoothAndSteepFunctions) {
  struct Case { TimeFunction f; Real a, b, root; };
  const std::vector<Case> cases = {
      {[](Real t) { return t - 2451545.25; }, 2451545.0, 2451546.0, 2451545.25},
      {[](Real t) { return std::sin(t - 2451545.0) ; }, 2451544.5, 2451546.0, 2451545.0},
      {[](Real t) { return std::pow(t - 2451545.7, 3); }, 2451545.0, 2451546.0, 2451545.7},
  };
  for (const auto& c : cases) {
    auto r = FindRoot(c.f, c.a, c.b, kTenthSecond);
    ASSERT_TRUE(r.has_value());
    // 1e-6 day is 0.086 s, inside the tenth-second tolerance given to FindRoot.
    EXPECT_NEAR(static_cast<double>(*r - c.root), 0.0, 1e-6);
  }
}

TEST(FindRoot, NoSignChangeGivesNothing) {
  // t * t + 1 is never zero, so the optional stays empty and tests false.
  EXPECT_FALSE(FindRoot([](Real t) { return t * t + 1; }, -1, 1, kTenthSecond));
}

TEST(ScanRoots, FindsEveryCrossingAndSkipsAngleWraps) {
  // A longitude difference reduced to (-180, 180] that advances 12.19 deg a day: the
  // zero crossings are real, the jumps from +180 to -180 are not.
  const Real rate = 12.19;
  TimeFunction diff = [&](Real t) {
    Real a = std::fmod(rate * t, 360.0);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
  };
  std::vector<Real> roots;
  ScanRoots(diff, 0.5, 100.5, 1.0, kTenthSecond, 90.0,
            [&](Real t, bool rising) { EXPECT_TRUE(rising); roots.push_back(t); });
  // Real crossings fall at 29.53, 59.06 and 88.59 days. The wraps at 180/12.19 = 14.77 days, and
  // every 29.53 days after that, also change sign but must not be reported.
  ASSERT_EQ(roots.size(), 3u);  // 360/12.19 = 29.53 days apart
  for (size_t i = 0; i < roots.size(); ++i)
    EXPECT_NEAR(static_cast<double>(roots[i]), (i + 1) * 360.0 / 12.19, 1e-6);
}

TEST(ScanExtrema, LocatesFlatExtremaSharply) {
  // A distance-like curve: 384400 + 21000 cos(2 pi (t - 3) / 27.55)
  TimeFunction r = [](Real t) {
    return 384400.0 + 21000.0 * std::cos(2 * kPi * (t - 3.0) / 27.55);
  };
  std::vector<std::pair<Real, bool>> found;
  ScanExtrema(r, 0.0, 60.0, 1.0, kTenthSecond, 1e-3,
              [&](Real t, bool isMax) { found.emplace_back(t, isMax); });
  // The maxima and minima must come out alternating in time order, starting with the maximum at t
  // = 3, which lies inside the first step.
  ASSERT_EQ(found.size(), 5u);  // maxima at 3, 30.55, 58.1; minima at 16.775, 44.325
  EXPECT_TRUE(found[0].second);
  EXPECT_NEAR(static_cast<double>(found[0].first), 3.0, kTenthSecond);
  EXPECT_FALSE(found[1].second);
  EXPECT_NEAR(static_cast<double>(found[1].first), 16.775, kTenthSecond);
}

}  // namespace
}  // namespace qv
