#include <gtest/gtest.h>

#include "ephemeris/QuadraticRoots.h"

namespace qv {
namespace {

// Samples of known parabolas y(x) at x = -1, 0, +1.
TEST(QuadraticRoots, RootsAndExtremumOfKnownParabolas) {
  struct Case {
    const char* what;
    Real ym, y0, yp;
    int count;
    Real x1, x2, xe, ye;
  };
  const Case cases[] = {
      // y = x^2 - 0.25
      {"two roots around a minimum", 0.75, -0.25, 0.75, 2, -0.5, 0.5, 0.0, -0.25},
      // y = 1 - (x - 0.5)^2: roots -0.5 and 1.5; the single root inside is x1
      {"one root", -1.25, 0.75, 0.75, 1, -0.5, 1.5, 0.5, 1.0},
      // y = (x + 0.75)^2 - 0.0625: roots -1 (on the edge, counted) and -0.5
      {"root on the edge", 0.0, 0.5, 3.0, 2, -1.0, -0.5, -0.75, -0.0625},
      // y = x^2 + 1
      {"no real root", 2.0, 1.0, 2.0, 0, 0.0, 0.0, 0.0, 1.0},
      // y = 0.3 x^2 - 0.5 x - 1.2: roots -4/3 and 3, x1 replaced by x2
      {"roots outside", -0.4, -1.2, -1.4, 0, 3.0, 3.0, 0.5 / 0.6, -1.2 - 0.25 / 1.2},
  };
  for (const Case& c : cases) {
    const TQuadraticRoots r = QuadraticRoots(c.ym, c.y0, c.yp);
    EXPECT_EQ(r.Count, c.count) << c.what;
    EXPECT_NEAR(static_cast<double>(r.X1), static_cast<double>(c.x1), 1e-12) << c.what;
    EXPECT_NEAR(static_cast<double>(r.X2), static_cast<double>(c.x2), 1e-12) << c.what;
    EXPECT_NEAR(static_cast<double>(r.XE), static_cast<double>(c.xe), 1e-12) << c.what;
    EXPECT_NEAR(static_cast<double>(r.YE), static_cast<double>(c.ye), 1e-12) << c.what;
  }
}

TEST(QuadraticRoots, CollinearSamplesGiveTheLinesRoot) {
  const TQuadraticRoots inside = QuadraticRoots(-0.25, 0.25, 0.75);  // y = 0.5 x + 0.25
  EXPECT_EQ(inside.Count, 1);
  EXPECT_EQ(inside.X1, -0.5);
  EXPECT_EQ(QuadraticRoots(1.0, 2.0, 3.0).Count, 0);  // root at -2
  EXPECT_EQ(QuadraticRoots(1.0, 1.0, 1.0).Count, 0);  // constant
}

}  // namespace
}  // namespace qv
