// Secant and Newton searches near an estimate, with their fall-back to the bracketed search.
#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace
}  // namespace qv
