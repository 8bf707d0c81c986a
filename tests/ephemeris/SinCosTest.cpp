#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ephemeris/SinCos.h"

namespace qv {
namespace {

// The reduction by pi/2 in three parts must agree with the library's exact reduction for
// every size of argument the engine meets: mean elements (a few turns), explicit lunar
// terms (tens of turns), hour angles from an unreduced sidereal time (up to 1e7 rad).
TEST(SinCos, AgreesWithTheLibraryOverTheEnginesArguments) {
  constexpr Extended kTolerance = 1e-18L;  // absolute, far below 1e-12 rad
  const Extended arguments[] = {0.0L,          -0.0L,       1e-30L,     0.4L,       0.785398163397L,
                                -0.8L,         1.5707963267948966L, 3.14159265358979L, -4.71238898038469L,
                                6.283185307179586L, 113.7L, -2891.123456789L, 1.3e5L, 8.1234567e6L,
                                -1.4e7L,       2.0e9L};
  for (const Extended x : arguments) {
    Extended s, c;
    SinCos(x, s, c);
    EXPECT_NEAR(static_cast<double>(s - std::sin(x)), 0.0, static_cast<double>(kTolerance)) << "x = " << static_cast<double>(x);
    EXPECT_NEAR(static_cast<double>(c - std::cos(x)), 0.0, static_cast<double>(kTolerance)) << "x = " << static_cast<double>(x);
  }
  // A dense sweep across quadrant boundaries and signs.
  Extended worst = 0;
  for (int i = -40000; i <= 40000; ++i) {
    const Extended x = i * 0.0392699081698724L + i * 1e-7L;  // about pi/80 apart
    Extended s, c;
    SinCos(x, s, c);
    worst = std::fmax(worst, std::fmax(std::fabs(s - std::sin(x)), std::fabs(c - std::cos(x))));
  }
  EXPECT_LT(worst, kTolerance);
}

TEST(SinCos, HandsArgumentsBeyondItsRangeAndNonFiniteOnesToTheLibrary) {
  const Extended arguments[] = {1e12L, -3.5e18L, std::numeric_limits<Extended>::infinity(),
                                std::numeric_limits<Extended>::quiet_NaN()};
  for (const Extended x : arguments) {
    Extended s, c;
    SinCos(x, s, c);
    const Extended ls = std::sin(x), lc = std::cos(x);
    if (std::isnan(ls)) {
      EXPECT_TRUE(std::isnan(s));
      EXPECT_TRUE(std::isnan(c));
    } else {
      EXPECT_EQ(s, ls);
      EXPECT_EQ(c, lc);
    }
  }
}

}  // namespace
}  // namespace qv
