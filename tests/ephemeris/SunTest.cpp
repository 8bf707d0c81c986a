// Geocentric and topocentric places of the Sun.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

#include "ephemeris/CoordinateRotation.h"
#include "ephemeris/EphemerisContext.h"
#include "ephemeris/FrameTestSupport.h"
#include "ephemeris/Nutation.h"
#include "ephemeris/Obliquity.h"
#include "ephemeris/ObserverFrame.h"
#include "ephemeris/Sun.h"

namespace qv {
namespace {

using frametest::kRadPerArcsec;
using frametest::SeparationArcsec;
constexpr double kDeg = 0.017453292519943295;

double D(Real x) { return static_cast<double>(x); }

TEST(SunTest, MeanLongitude) {
  EXPECT_NEAR(D(SunMeanLongitude(2451545.0)) / kDeg, 280.46646, 1e-12);
  // Meeus, Astronomical Algorithms, example 25.a: 1992 October 13.0 TD, L0 = 201.80720 deg.
  EXPECT_NEAR(D(SunMeanLongitude(2448908.5)) / kDeg, 201.80720, 1e-5);
  const Real far = SunMeanLongitude(625673.5);
  EXPECT_GE(far, 0.0);
  EXPECT_LT(far, 2 * kPi);
}

TEST(SunTest, ApparentPlaceMeeusExample25b) {
  // 1992 October 13.0 TD: apparent alpha = 198.378178 deg, delta = -7.783871 deg,
  // R = 0.99760775 AU (Meeus, example 25.b, from the full VSOP87 theory).
  TEphemerisContext ctx;
  TRectangular rect;
  TSpherical s;
  SunApparentEquatorial(ctx, 2448908.5, rect, s);
  EXPECT_LT(SeparationArcsec(D(s.Lon), D(s.Lat), 198.378178 * kDeg, -7.783871 * kDeg), 0.5);
  EXPECT_NEAR(D(s.Dist), 0.99760775, 5e-6);
  EXPECT_NEAR(D(std::sqrt(rect.x * rect.x + rect.y * rect.y + rect.z * rect.z)), D(s.Dist), 1e-15);
}

TEST(SunTest, DistanceStaysNearOneAUOverTheAllowedRange) {
  TEphemerisContext ctx;
  TRectangular rect;
  TSpherical s;
  for (Real jd = 625673.5; jd <= 2816787.5; jd += 997.3) {
    SunApparentEquatorial(ctx, jd, rect, s);
    ASSERT_GT(s.Dist, 0.9815) << static_cast<double>(jd);
    ASSERT_LT(s.Dist, 1.0185) << static_cast<double>(jd);
  }
}

TEST(SunTest, OptionsAreConsistent) {
  TEphemerisContext ctx;
  for (Real jd : {2415020.5, 2451545.0, 1000000.5}) {
    SCOPED_TRACE(static_cast<double>(jd));
    TPositionOptions equatorial;  // of date, nutation, equatorial
    TPositionOptions ecliptic;
    ecliptic.FEcliptic = true;
    TRectangular re, rl;
    TSpherical se, sl;
    SunPosition(ctx, jd, equatorial, re, se);
    SunPosition(ctx, jd, ecliptic, rl, sl);
    // Apparent ecliptic (lambda + dpsi, beta) turned by the true obliquity is the apparent
    // equatorial place.
    const Real t = jd - 0.0057755183;
    Real dPsi, dEps;
    Nutation(ctx, t, dPsi, dEps);
    const Real eps = MeanObliquity(ctx, t) + dEps;
    const TSpherical fromEcliptic = RectToSpherical(
        {rl.x, std::cos(eps) * rl.y - std::sin(eps) * rl.z, std::sin(eps) * rl.y + std::cos(eps) * rl.z});
    EXPECT_LT(SeparationArcsec(D(se.Lon), D(se.Lat), D(fromEcliptic.Lon), D(fromEcliptic.Lat)), 1e-6);

    // Nutation turns the place; it never changes the distance.
    TPositionOptions mean;
    mean.FNutation = false;
    TRectangular rm;
    TSpherical sm;
    SunPosition(ctx, jd, mean, rm, sm);
    EXPECT_NEAR(D(sm.Dist), D(se.Dist), 1e-15);
    const double sep = SeparationArcsec(D(se.Lon), D(se.Lat), D(sm.Lon), D(sm.Lat));
    EXPECT_GT(sep, 0.1);
    EXPECT_LT(sep, 25.0);

    // J2000 ecliptic output is the J2000 equatorial vector turned by the J2000 obliquity.
    TPositionOptions j2000;
    j2000.FJ2000 = true;
    j2000.FNutation = false;
    TPositionOptions j2000Ecliptic = j2000;
    j2000Ecliptic.FEcliptic = true;
    TRectangular rj, rjl;
    TSpherical sj, sjl;
    SunPosition(ctx, jd, j2000, rj, sj);
    SunPosition(ctx, jd, j2000Ecliptic, rjl, sjl);
    MeanObliquity(ctx, 2451545.0);
    TSpherical expected;
    EquatorialToEcliptic(ctx, rj, expected);
    EXPECT_NEAR(D(sjl.Lat) / kRadPerArcsec, D(expected.Lat) / kRadPerArcsec, 1e-6);
    EXPECT_NEAR(D(sjl.Lon) / kRadPerArcsec, D(expected.Lon) / kRadPerArcsec, 1e-6);
  }
}

TEST(SunAccuracyTest, TopocentricApparentPlaceAgainstHorizons) {
  // JPL Horizons (DE431), airless apparent topocentric RA/Dec at 0 N 0 E, 2019 March 19..21
  // every minute; UT converted with the program's Delta T.
  const std::string path = frametest::SharedFile("reference/jpl/horizons/airless_Sun_equinox.txt");
  if (!frametest::FileExists(path)) GTEST_SKIP() << "reference file missing: " << path;
  const auto rows = frametest::ReadHorizons(path);
  ASSERT_GT(rows.size(), 2000u);
  TEphemerisContext ctx;
  std::vector<double> sep, alt;
  for (const auto& r : rows) {
    const TObserverFrame f = SetupObserverFrame(ctx, 0, 0, 0, 15, 1010, r.JDUT);
    const THorizontalPlace p = SunHorizontal(ctx, f);
    sep.push_back(SeparationArcsec(r.Values[2] * kDeg, r.Values[3] * kDeg, D(p.RA), D(p.Dec)));
    alt.push_back(std::fabs(D(p.Altitude) / kDeg - r.Values[5]) * 3600);
  }
  const auto s = frametest::Summarize(sep);
  const auto a = frametest::Summarize(alt);
  std::cout << "Sun vs Horizons 2019 equinox, RA/Dec arcsec: median " << s.Median << " p95 " << s.P95
            << " max " << s.Max << "; altitude arcsec: median " << a.Median << " p95 " << a.P95
            << " max " << a.Max << "\n";
  EXPECT_LT(s.Median, 0.5);
  EXPECT_LT(s.Max, 1.0);
  // Altitudes use mean sidereal time with apparent places (no equation of the equinoxes:
  // up to about 1.1 s of time).
  EXPECT_LT(a.Max, 20.0);
}

}  // namespace
}  // namespace qv
