// The Earth's offset from the Earth-Moon barycentre from the larger lunar terms against the
// full lunar theory.
#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/BarycentreOffset.h"
#include "ephemeris/EphemerisContext.h"

namespace qv {
namespace {

constexpr double kKmPerAU = 149597870.7;

// Over the whole range, every 9.7 days (all lunar phases and anomalies): the offset within
// 0.25 km of the full theory's, 0.0003" of the Sun's direction and far below the 0.1 s the
// Sun's events may move.
TEST(BarycentreOffset, LargerLunarTermsStayWithinAQuarterKilometreOfTheFullTheory) {
  TEphemerisContext ctx;
  double worst = 0, largest = 0;
  for (double jd = 625673.5; jd < 2817152.5; jd += 9.7) {
    const TRectangular cheap = EarthFromBarycentreJ2000(ctx, jd);
    const TRectangular full = EarthFromBarycentreJ2000(ctx, jd, true);
    const double d = std::hypot(cheap.x - full.x, cheap.y - full.y, cheap.z - full.z) * kKmPerAU;
    worst = std::fmax(worst, d);
    largest = std::fmax(largest, std::hypot(full.x, full.y, full.z) * kKmPerAU);
  }
  EXPECT_LT(worst, 0.25);
  EXPECT_GT(largest, 4600.0);  // the offset itself: 1/82 of the Moon's distance
  EXPECT_LT(largest, 5000.0);
}

}  // namespace
}  // namespace qv
