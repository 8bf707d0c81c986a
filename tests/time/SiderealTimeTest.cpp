// Greenwich mean sidereal time against Meeus' examples.
#include <gtest/gtest.h>

#include <cmath>

#include "time/SiderealTime.h"

namespace qv {
namespace {

TEST(SiderealTime, MeeusExamplesAndJ2000) {
  EXPECT_NEAR(static_cast<double>(GMST(2451545.0)), 280.46061837 / 15, 1e-12);  // 18.6973746 h
  // Meeus, example 12.a: 1987 April 10, 0h UT: 13h10m46.3668s (the result is not reduced).
  const auto reduced = [](Real hours) {
    const double h = std::fmod(static_cast<double>(hours), 24.0);
    return h < 0 ? h + 24 : h;
  };
  EXPECT_LT(GMST(2446895.5), -24.0);
  EXPECT_NEAR(reduced(GMST(2446895.5)) - 13 - 10 / 60.0 - 46.3668 / 3600, 0, 1e-4 / 3600);
  // Example 12.b: 1987 April 10, 19:21:00 UT: 8h34m57.0896s.
  EXPECT_NEAR(reduced(GMST(2446895.5 + (19 + 21 / 60.0) / 24)) - 8 - 34 / 60.0 - 57.0896 / 3600, 0,
              1e-4 / 3600);
}

}  // namespace
}  // namespace qv
