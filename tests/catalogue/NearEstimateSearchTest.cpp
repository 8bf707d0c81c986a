// Secant and Newton searches near an estimate, with their fall-back to the bracketed search.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "catalogue/NearEstimateSearch.h"

namespace qv {
namespace {

constexpr Real kTolerance = 1e-7;

TEST(FindRootNear, FindsTheRootFromGoodAndPoorFirstSteps) {
  int calls = 0;
  const TimeFunction f = [&](Real t) { ++calls; return std::sin(0.3 * (t - 10.4)); };
  struct Case { Real estimate, rate; };
  // A fitting rate, no rate, a rate of the wrong sign (first step leaves the bracket: the
  // bracketed search takes over) and a rate of the wrong size.
  for (const Case c : {Case{10.0, 0.3}, Case{11.0, 0.0}, Case{10.0, -0.3}, Case{10.9, 30.0}}) {
    const auto root = FindRootNear(f, c.estimate, c.rate, 1.5, kTolerance);
    ASSERT_TRUE(root.has_value()) << c.estimate << " " << c.rate;
    EXPECT_NEAR(*root, 10.4, kTolerance) << c.estimate << " " << c.rate;
  }
  calls = 0;
  FindRootNear(f, 10.2, 0.3, 1.5, kTolerance);
  EXPECT_LE(calls, 6);  // the point of the method: a handful of evaluations
}

TEST(FindRootNear, ABoundOnTheCurvatureEndsTheSearchEarlyWithinTheTolerance) {
  // A lunar-phase-like crossing: 0.21 rad/day with a monthly wobble of 10 %, so
  // |f''| / (2 |f'|) stays below 0.03 per day. From estimates one to ten minutes off with a
  // rate 15 % wrong, the bound ends the search after two values (three at most) and the
  // root is still within the tolerance; without the bound the same search takes more.
  int calls = 0;
  const Real root = 2451550.4321;
  const TimeFunction f = [&](Real t) {
    ++calls;
    const Real u = t - root;
    return 0.21 * u + 0.1 * 0.21 * (27.5 / kTwoPi) * (std::sin(kTwoPi * (t - 2451500.0) / 27.5) -
                                                     std::sin(kTwoPi * (root - 2451500.0) / 27.5));
  };
  struct Case { Real minutes; int values; };
  for (const Case c : {Case{1.0, 2}, Case{-3.0, 2}, Case{10.0, 3}}) {
    calls = 0;
    const auto found = FindRootNear(f, root + c.minutes / 1440, 0.21 * 1.15, 1.5, kTolerance, 0.1);
    ASSERT_TRUE(found.has_value()) << c.minutes;
    EXPECT_NEAR(*found, root, 0.5 * kTolerance) << c.minutes;
    EXPECT_LE(calls, c.values) << c.minutes;
    const int bounded = calls;
    calls = 0;
    FindRootNear(f, root + c.minutes / 1440, 0.21 * 1.15, 1.5, kTolerance);
    EXPECT_GE(calls, bounded) << c.minutes;
    if (c.values == 2) {
      EXPECT_GT(calls, bounded) << c.minutes;
    }
  }
}

TEST(FindRootNear, NoSignChangeInTheBracketGivesNothing) {
  const TimeFunction f = [](Real t) { return 1.0 + 0.01 * t * t; };
  EXPECT_FALSE(FindRootNear(f, 0.0, 0.1, 2.0, kTolerance).has_value());
}

TEST(FindExtremumNear, FindsMaximaAndMinimaOfFlatFunctions) {
  // Elongation-like: a maximum of a slow oscillation, and a minimum of a distance.
  const TimeFunction hump = [](Real t) { return 0.4 * std::cos(2 * kPi * (t - 50.25) / 116.0); };
  const TimeFunction valley = [](Real t) { return 1.0 - 0.05 * std::cos(2 * kPi * (t - 3.7) / 27.5); };
  const auto top = FindExtremumNear(hump, 50.0, 0.5, kTolerance, 1e-3);
  const auto bottom = FindExtremumNear(valley, 3.2, 1.0, kTolerance, 1e-3);
  ASSERT_TRUE(top && bottom);
  EXPECT_NEAR(*top, 50.25, 1e-6);
  EXPECT_NEAR(*bottom, 3.7, 1e-6);
}

TEST(FindExtremumNear, ABoundOnTheSharpnessEndsAfterOneRoundWithTheParabolasValue) {
  // An elongation-like maximum (|f'''| / (2 |f''|) = pi / 116 per day): from a start half a
  // minute off, one round of three values (two without the bound), the maximum within the tolerance and its value from the
  // parabola within 1e-12 of the function's.
  int calls = 0;
  const TimeFunction hump = [&](Real t) {
    ++calls;
    return 0.4 * std::cos(2 * kPi * (t - 50.25) / 116.0);
  };
  Real value = 0;
  const auto top = FindExtremumNear(hump, 50.25 + 0.5 / 1440, 0.5, kTolerance, 1e-2, 0.25, &value);
  ASSERT_TRUE(top.has_value());
  EXPECT_EQ(calls, 3);
  EXPECT_NEAR(*top, 50.25, kTolerance);
  EXPECT_NEAR(value, 0.4, 1e-12);
  calls = 0;
  FindExtremumNear(hump, 50.25 + 0.5 / 1440, 0.5, kTolerance, 1e-2);
  EXPECT_EQ(calls, 6);
}

TEST(FindExtremumNear, WithoutCurvatureTheBracketDecides) {
  // A straight line: no curvature, and the bracketed search finds no turn either. A quartic's
  // flat minimum, where Newton's steps shrink slowly: found all the same.
  const TimeFunction line = [](Real t) { return 2.0 * t; };
  EXPECT_FALSE(FindExtremumNear(line, 1.0, 0.5, kTolerance, 1e-3).has_value());
  const TimeFunction quartic = [](Real t) { return std::pow(t - 0.3, 4) + 0.1 * t; };
  const auto m = FindExtremumNear(quartic, 0.0, 1.0, kTolerance, 1e-3);
  ASSERT_TRUE(m.has_value());
  EXPECT_NEAR(*m, 0.3 - std::cbrt(0.1 / 4), 1e-5);
}

TEST(ScanExtremaNear, ReportsTheKindsAskedForOnTheTrueFunction) {
  // Extrema at 10 + 25 k (maxima) and 22.5 + 25 k (minima). The scan runs on a stand-in
  // shifted by 0.3 day, as the geometric places stand in for the apparent ones: the results
  // must be the true function's extrema, each once, and only in [start, stop).
  const TimeFunction f = [](Real t) { return std::cos(2 * kPi * (t - 10) / 25); };
  const TimeFunction standIn = [](Real t) { return 0.9 * std::cos(2 * kPi * (t - 10.3) / 25); };
  struct Case {
    TExtremumKinds kinds;
    std::vector<std::pair<Real, bool>> expected;
  };
  const Case cases[] = {
      {TExtremumKinds::Both, {{10, true}, {22.5, false}, {35, true}, {47.5, false}}},
      {TExtremumKinds::MaximaOnly, {{10, true}, {35, true}}},
      {TExtremumKinds::MinimaOnly, {{22.5, false}, {47.5, false}}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<Real, bool>> found;
    ScanExtremaNear(standIn, f, 5.0, 50.0, 2.0, kTolerance, 1e-3, c.kinds,
                    [&](Real jd, bool isMax) { found.emplace_back(jd, isMax); });
    ASSERT_EQ(found.size(), c.expected.size()) << static_cast<int>(c.kinds);
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_NEAR(found[i].first, c.expected[i].first, 1e-6) << i;
      EXPECT_EQ(found[i].second, c.expected[i].second) << i;
    }
  }
}

TEST(ScanRootsNear, FindsEachCrossingOnceAndSkipsTheWrap) {
  // A node-like latitude (crossings at 3 + 12.5 k) and an angle difference reduced to
  // (-pi, pi] whose wrap at 15.5 + 25 k is no root: each true crossing once, with its
  // direction, none outside [start, stop).
  const TimeFunction latitude = [](Real t) { return 0.1 * std::sin(2 * kPi * (t - 3) / 25); };
  const TimeFunction angle = [](Real t) { return std::remainder(2 * kPi * (t - 3) / 25, 2 * kPi); };
  struct Case {
    const TimeFunction* f;
    std::vector<std::pair<Real, bool>> expected;
  };
  const Case cases[] = {
      {&latitude, {{3, true}, {15.5, false}, {28, true}, {40.5, false}}},
      {&angle, {{3, true}, {28, true}}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<Real, bool>> found;
    ScanRootsNear(*c.f, 1.0, 45.0, 25.0 / 16, kTolerance, 1.0,
                  [&](Real jd, bool rising) { found.emplace_back(jd, rising); });
    ASSERT_EQ(found.size(), c.expected.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_NEAR(found[i].first, c.expected[i].first, kTolerance) << i;
      EXPECT_EQ(found[i].second, c.expected[i].second) << i;
    }
  }
}

}  // namespace
}  // namespace qv
