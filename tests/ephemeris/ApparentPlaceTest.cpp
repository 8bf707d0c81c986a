// Geocentric apparent places of the planets and the annual aberration of stars.
#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/ArcsecondUnits.h"
#include "ephemeris/EphemerisContext.h"
#include "ephemeris/PlanetApparent.h"
#include "ephemeris/PlanetTheory.h"
#include "ephemeris/Precession.h"
#include "ephemeris/StellarAberration.h"

namespace qv {
namespace {

constexpr Real kAUTolerance = 1e-12;
constexpr Real kLightDaysPerAU = 1 / 173.1446327;

TPositionOptions Options(bool j2000, bool nutation, bool ecliptic) {
  TPositionOptions o;
  o.FJ2000 = j2000;
  o.FNutation = nutation;
  o.FEcliptic = ecliptic;
  return o;
}

Real AngleBetween(const TRectangular& a, const TRectangular& b) {
  const TRectangular c{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  return std::atan2(Length(c), a.x * b.x + a.y * b.y + a.z * b.z);
}

TEST(PlanetApparent, EarthAndUnknownIndexGiveZeroVectors) {
  TEphemerisContext ctx;
  for (int index : {0, 9, -1, 42}) {
    TRectangular v{1, 2, 3};
    TSpherical s{1, 2, 3};
    PlanetApparent(ctx, index, 2451545.0, TPositionOptions{}, v, s);
    EXPECT_EQ(Length(v), 0) << index;
    EXPECT_EQ(s.Lon, 0);
    EXPECT_EQ(s.Lat, 0);
    EXPECT_EQ(s.Dist, 0);
    const THorizontalPlace h = PlanetHorizontal(ctx, TObserverFrame{}, index);
    EXPECT_EQ(h.Dist, 0);
  }
}

// Without apparent corrections the place is geometric, P - E at one instant. With them
// the planet is taken one light time earlier (the distance it had then), and the
// direction moves by light time and aberration: up to about 50" for Mercury.
TEST(PlanetApparent, LightTimeAndAberration) {
  TEphemerisContext geometric, apparent;
  geometric.FEarthApparent = false;
  const Real jd = 2455000.5;
  for (int index = 1; index <= 8; ++index) {
    TRectangular g, a, P, E;
    TSpherical gs, as, s;
    PlanetApparent(geometric, index, jd, Options(true, false, false), g, gs);
    PlanetApparent(apparent, index, jd, Options(true, false, false), a, as);
    PlanetHeliocentric(geometric, index, jd, Options(true, false, false), P, s);
    PlanetHeliocentric(geometric, 0, jd, Options(true, false, false), E, s);
    EXPECT_NEAR(g.x, P.x - E.x, kAUTolerance);
    EXPECT_NEAR(g.y, P.y - E.y, kAUTolerance);
    EXPECT_NEAR(g.z, P.z - E.z, kAUTolerance);

    // The planet one light time earlier, seen from the Earth now.
    const Real tau = as.Dist * kLightDaysPerAU;
    PlanetHeliocentric(geometric, index, jd - tau, Options(true, false, false), P, s);
    const TRectangular retarded{P.x - E.x, P.y - E.y, P.z - E.z};
    EXPECT_NEAR(Length(retarded), as.Dist, 2e-4 * as.Dist) << index;  // aberration changes |G| slightly
    const Real shift = AngleBetween(g, a) / STR;
    EXPECT_GT(shift, 1.0) << index;
    EXPECT_LT(shift, 60.0) << index;
  }
}

TEST(PlanetApparent, OfDateIsJ2000Precessed) {
  TEphemerisContext ctx;
  ctx.FEarthApparent = true;
  for (Real jd : {2415020.5, 2488070.5}) {
    TRectangular j2000, ofDate;
    TSpherical s;
    PlanetApparent(ctx, 4, jd, Options(true, false, false), j2000, s);
    PlanetApparent(ctx, 4, jd, Options(false, false, false), ofDate, s);
    const TRectangular precessed = Precess(ctx, j2000, kPrecessFromJ2000, jd);
    EXPECT_NEAR(precessed.x, ofDate.x, kAUTolerance);
    EXPECT_NEAR(precessed.y, ofDate.y, kAUTolerance);
    EXPECT_NEAR(precessed.z, ofDate.z, kAUTolerance);
    EXPECT_NEAR(s.Dist, Length(ofDate), kAUTolerance);
  }
}

// The annual aberration of stars against the rigorous first-order aberration from the
// Earth's heliocentric velocity of the planetary theory (u' = u + v/c - (u.v/c) u).
TEST(StellarAberration, AgreesWithTheEarthsVelocity) {
  TEphemerisContext ctx;
  const Real h = 0.05;  // days, for the velocity
  struct TStar {
    Real ra, dec;  // degrees
  };
  const TStar stars[] = {{41.5599646, 49.3520685}, {101.287, -16.716}, {279.23, 38.78}, {0, 0}, {200, 70}};
  for (Real jd : {2462088.69, 2451545.0, 2433282.5}) {
    TRectangular e1, e0;
    TSpherical s;
    PlanetHeliocentric(ctx, 0, jd + h, Options(false, false, false), e1, s);
    PlanetHeliocentric(ctx, 0, jd - h, Options(false, false, false), e0, s);
    const TRectangular vc{(e1.x - e0.x) / (2 * h) * kLightDaysPerAU, (e1.y - e0.y) / (2 * h) * kLightDaysPerAU,
                          (e1.z - e0.z) / (2 * h) * kLightDaysPerAU};
    for (const TStar& star : stars) {
      Real ra = DegToRad(star.ra), dec = DegToRad(star.dec);
      const TRectangular u{std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
      const Real uv = u.x * vc.x + u.y * vc.y + u.z * vc.z;
      const TRectangular expected{u.x + vc.x - uv * u.x, u.y + vc.y - uv * u.y, u.z + vc.z - uv * u.z};
      StellarAberration(ctx, ra, dec, jd);
      const TRectangular got{std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
      // The Sun's own motion about the barycentre (up to 0.01") is not in either.
      EXPECT_LT(AngleBetween(got, expected) / STR, 0.05) << static_cast<double>(star.ra) << " at "
                                                           << static_cast<double>(jd);
    }
  }
}

}  // namespace
}  // namespace qv
