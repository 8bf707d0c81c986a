#include <gtest/gtest.h>

#include "ephemeris/EphemerisContext.h"
#include "ephemeris/Obliquity.h"
#include "ephemeris/PlanetApparent.h"
#include "ephemeris/PlanetTheory.h"
#include "ephemeris/Sun.h"

namespace qv {
namespace {

void ExpectSameVector(const TRectangular& a, const TRectangular& b) {
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);
  EXPECT_EQ(a.z, b.z);
}

// An elongation asks for the planet (which takes the Earth one AU light time earlier for
// its velocity) and then the Sun of the same instant, which finds that Earth in the cache:
// the Sun must come out bit for bit as in a fresh context, with either kind of offset, and
// a hit must leave the obliquity cache as the computation did.
TEST(EarthPlaceCache, HitsGiveWhatAFreshContextComputes) {
  for (const Real jd : {2458849.7, 1000000.25, 2816787.5}) {
    TEphemerisContext shared;
    TRectangular rect;
    TSpherical venus, sun;
    PlanetApparent(shared, 2, jd, TPositionOptions{}, rect, venus);
    SunApparentEquatorial(shared, jd, rect, sun);
    TEphemerisContext fresh;
    TSpherical sunFresh;
    SunApparentEquatorial(fresh, jd, rect, sunFresh);
    EXPECT_EQ(sun.Lon, sunFresh.Lon) << jd;
    EXPECT_EQ(sun.Lat, sunFresh.Lat) << jd;
    EXPECT_EQ(sun.Dist, sunFresh.Dist) << jd;

    for (const bool full : {false, true}) {
      TEphemerisContext computed;
      const TRectangular first = EarthHeliocentricJ2000(computed, jd, full);
      const Real epoch = computed.FObliquity.FJD;
      MeanObliquity(computed, 2400000.5);  // something else in between
      ExpectSameVector(EarthHeliocentricJ2000(computed, jd, full), first);
      EXPECT_EQ(computed.FObliquity.FJD, epoch) << full;
    }
  }
}

// The key holds what the result depends on besides the instant: the kind of lunar offset
// and the long-term correction state (here the Moon's switch; the barycentre's acts only
// with a correction file).
TEST(EarthPlaceCache, KeyIncludesOffsetKindAndCorrectionSwitches) {
  TEphemerisContext ctx;
  const Real jd = 1200000.5;  // far from J2000, where the Moon's correction is large
  const TRectangular main = EarthHeliocentricJ2000(ctx, jd, false);
  const TRectangular full = EarthHeliocentricJ2000(ctx, jd, true);
  EXPECT_NE(main.x, full.x);

  ctx.FCorrections.FSwitches.FMoon = false;
  EXPECT_NE(EarthHeliocentricJ2000(ctx, jd, false).x, main.x);
  EXPECT_NE(EarthHeliocentricJ2000(ctx, jd, true).x, full.x);
  ctx.FCorrections.FSwitches.FMoon = true;
  ExpectSameVector(EarthHeliocentricJ2000(ctx, jd, true), full);
  ExpectSameVector(EarthHeliocentricJ2000(ctx, jd, false), main);
}

}  // namespace
}  // namespace qv
