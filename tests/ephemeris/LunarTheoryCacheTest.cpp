#include <gtest/gtest.h>

#include "ephemeris/EphemerisContext.h"
#include "ephemeris/Moon.h"
#include "ephemeris/MoonTheory.h"
#include "ephemeris/Obliquity.h"
#include "ephemeris/Sun.h"

namespace qv {
namespace {

void ExpectSamePlace(const TSpherical& a, const TSpherical& b) {
  EXPECT_EQ(a.Lon, b.Lon);
  EXPECT_EQ(a.Lat, b.Lat);
  EXPECT_EQ(a.Dist, b.Dist);
}

// The Sun and the Moon at the same instants, in the order the rise/set table asks for
// them, must give bit for bit what a fresh context computes, whether the lunar theory
// comes from the cache or not; and a hit must leave the working values and the obliquity
// cache as a computation does.
TEST(LunarTheoryCache, ResultsEqualThoseOfAFreshContext) {
  TEphemerisContext shared;
  const Real instants[] = {2458849.7, 2458849.7 - 0.0057755183, 2458849.7, 1721059.5, 2458849.7};
  for (const Real jd : instants) {
    TRectangular r1, r2;
    TSpherical moon, sun, phaseMoon;
    MoonApparentEquatorial(shared, jd, r1, moon);
    SunApparentEquatorial(shared, jd, r2, sun);
    MoonApparentEquatorial(shared, jd, r1, phaseMoon);

    TEphemerisContext fresh1, fresh2;
    TSpherical moonFresh, sunFresh;
    MoonApparentEquatorial(fresh1, jd, r1, moonFresh);
    SunApparentEquatorial(fresh2, jd, r2, sunFresh);
    ExpectSamePlace(moon, moonFresh);
    ExpectSamePlace(phaseMoon, moonFresh);
    ExpectSamePlace(sun, sunFresh);

    const TSpherical theory = LunarTheoryOfDate(shared, jd);  // a hit after MoonApparentEquatorial
    EXPECT_EQ(shared.FMoon.FSWELP, fresh1.FMoon.FSWELP);
    EXPECT_EQ(shared.FMoon.FVector.x, fresh1.FMoon.FVector.x);
    EXPECT_EQ(shared.FObliquity.FJD, jd);
    ExpectSamePlace(theory, LunarTheoryOfDate(fresh1, jd));
  }
}

// The key holds everything the result depends on besides the instant: the secular
// coefficients of the edition and the Moon's long-term correction switch.
TEST(LunarTheoryCache, KeyIncludesCoefficientsAndCorrectionSwitch) {
  TEphemerisContext ctx;
  const Real jd = 2100000.5;
  const TSpherical corrected = LunarTheoryOfDate(ctx, jd);
  ctx.FCorrections.FSwitches.FMoon = false;
  const TSpherical uncorrected = LunarTheoryOfDate(ctx, jd);
  EXPECT_NE(corrected.Lon, uncorrected.Lon);
  ctx.FCorrections.FSwitches.FMoon = true;
  ExpectSamePlace(LunarTheoryOfDate(ctx, jd), corrected);

  Real otherEdition[25];
  for (int i = 0; i < 25; ++i) otherEdition[i] = kLunarSecularCoefficients[i];
  otherEdition[9] += 1.0;  // 1" T^2 in the mean longitude
  const TSpherical other = LunarTheoryOfDate(ctx, jd, otherEdition);
  EXPECT_NE(other.Lon, corrected.Lon);
  ExpectSamePlace(LunarTheoryOfDate(ctx, jd), corrected);
}

}  // namespace
}  // namespace qv
