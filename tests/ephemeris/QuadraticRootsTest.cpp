#include <gtest/gtest.h>

#include "ephemeris/QuadraticRoots.h"

namespace qv {
namespace {

// Samples of known parabolas y(x) at x = -1, 0, +1.
TEST(QuadraticRoots, RootsAndExtremumOfKnownParabolas) {
  struct Case {
    const char* what;
    Extended ym, y0, yp;
    int count;
    Extended x1, x2, xe, ye;
  };
  const Case cases[] = {
      // y = x^2 - 0.25
      {"two roots around a minimum", 0.75L, -0.25L, 0.75L, 2, -0.5L, 0.5L, 0.0L, -0.25L},
      // y = 1 - (x - 0.5)^2: roots -0.5 and 1.5; the single root inside is x1
      {"one root", -1.25L, 0.75L, 0.75L, 1, -0.5L, 1.5L, 0.5L, 1.0L},
      // y = (x + 0.75)^2 - 0.0625: roots -1 (on the edge, counted) and -0.5
      {"root on the edge", 0.0L, 0.5L, 3.0L, 2, -1.0L, -0.5L, -0.75L, -0.0625L},
      // y = x^2 + 1
      {"no real root", 2.0L, 1.0L, 2.0L, 0, 0.0L, 0.0L, 0.0L, 1.0L},
      // y = 0.3 x^2 - 0.5 x - 1.2: roots -4/3 and 3, x1 replaced by x2
      {"roots outside", -0.4L, -1.2L, -1.4L, 0, 3.0L, 3.0L, 0.5L / 0.6L, -1.2L - 0.25L / 1.2L},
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
  const TQuadraticRoots inside = QuadraticRoots(-0.25L, 0.25L, 0.75L);  // y = 0.5 x + 0.25
  EXPECT_EQ(inside.Count, 1);
  EXPECT_EQ(inside.X1, -0.5L);
  EXPECT_EQ(QuadraticRoots(1.0L, 2.0L, 3.0L).Count, 0);  // root at -2
  EXPECT_EQ(QuadraticRoots(1.0L, 1.0L, 1.0L).Count, 0);  // constant
}

}  // namespace
}  // namespace qv
