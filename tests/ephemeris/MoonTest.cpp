// Geocentric and topocentric places and the phase of the Moon.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

#include "ephemeris/ArcsecondUnits.h"
#include "ephemeris/CoordinateRotation.h"
#include "ephemeris/EphemerisContext.h"
#include "ephemeris/FrameTestSupport.h"
#include "ephemeris/Moon.h"
#include "ephemeris/MoonTheory.h"
#include "ephemeris/Nutation.h"
#include "ephemeris/Obliquity.h"
#include "ephemeris/ObserverFrame.h"
#include "ephemeris/Sun.h"

namespace qv {
namespace {

using frametest::kRadPerArcsec;
using frametest::SeparationArcsec;
constexpr double kDeg = 0.017453292519943295;
constexpr double kKmPerAU = 149597870.7;

double D(Real x) { return static_cast<double>(x); }

TEST(MoonTest, MeanLongitudeElementAtJ2000) {
  TEphemerisContext ctx;
  LunarTheoryOfDate(ctx, 2451545.0);
  EXPECT_NEAR(D(ctx.FMoon.FSWELP), 785939.95571, 1e-6);  // 218.31665 deg
  EXPECT_EQ(ctx.FMoon.FT, 0.0);
}

TEST(MoonTest, GeometricPlaceAgainstDE431) {
  // Geometric place, mean ecliptic and equinox of date (no light time, no nutation),
  // JPL DE431: 1992 April 12.0 TD (the date of Meeus' example 47.a) and two epochs of the
  // second millennium BC. The ancient distances are those the T^1/T^2 sums of latitude and
  // distance carry into the final stage (without them the distance is off by 59 km there).
  struct TCase {
    Real JD;
    double Lon, Lat, DistKm, LonTol, DistTolKm;
  };
  const TCase cases[] = {
      {2448724.5, 133.1623135, -3.2292034, 0.002462639 * kKmPerAU, 2.0, 2.0},
      {993157.5, 9.8234604, 4.346541, 0.002476709 * kKmPerAU, 30.0, 25.0},
      {999357.5, 343.4279901, -0.1529395, 0.002457389 * kKmPerAU, 30.0, 25.0},
  };
  TEphemerisContext ctx;
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.JD));
    TPositionOptions o;
    o.FEcliptic = true;
    o.FNutation = false;
    TRectangular r;
    TSpherical s;
    MoonPosition(ctx, c.JD, o, r, s);
    EXPECT_NEAR(frametest::AngleDiffDeg(D(s.Lon) / kDeg, c.Lon) * 3600, 0, c.LonTol);
    EXPECT_NEAR((D(s.Lat) / kDeg - c.Lat) * 3600, 0, c.LonTol);
    EXPECT_NEAR(D(s.Dist) * kKmPerAU, c.DistKm, c.DistTolKm);
  }
}

TEST(MoonTest, DistanceAndLatitudeStayInRangeOverTheAllowedRange) {
  TEphemerisContext ctx;
  TPositionOptions o;
  o.FEcliptic = true;
  TRectangular r;
  TSpherical s;
  for (Real jd = 625673.5; jd <= 2816787.5; jd += 101.37) {
    MoonPosition(ctx, jd, o, r, s);
    const double km = D(s.Dist) * kKmPerAU;
    ASSERT_GT(km, 356000.0) << static_cast<double>(jd);
    ASSERT_LT(km, 407000.0) << static_cast<double>(jd);
    ASSERT_LT(std::fabs(D(s.Lat)) / kDeg, 5.31) << static_cast<double>(jd);
  }
}

TEST(MoonTest, OptionsAreConsistent) {
  TEphemerisContext ctx;
  for (Real jd : {2451545.0, 2305447.5, 1000000.5}) {
    SCOPED_TRACE(static_cast<double>(jd));
    TPositionOptions equatorial;
    TPositionOptions ecliptic;
    ecliptic.FEcliptic = true;
    TRectangular re, rl;
    TSpherical se, sl;
    MoonPosition(ctx, jd, equatorial, re, se);
    MoonPosition(ctx, jd, ecliptic, rl, sl);
    Real dPsi, dEps;
    Nutation(ctx, jd, dPsi, dEps);
    const Real eps = MeanObliquity(ctx, jd) + dEps;
    const TSpherical fromEcliptic = RectToSpherical(
        {rl.x, std::cos(eps) * rl.y - std::sin(eps) * rl.z, std::sin(eps) * rl.y + std::cos(eps) * rl.z});
    EXPECT_LT(SeparationArcsec(D(se.Lon), D(se.Lat), D(fromEcliptic.Lon), D(fromEcliptic.Lat)), 1e-6);

    // Nutation turns the place; it never changes the distance.
    TPositionOptions mean;
    mean.FNutation = false;
    TRectangular rm;
    TSpherical sm;
    MoonPosition(ctx, jd, mean, rm, sm);
    EXPECT_NEAR(D(sm.Dist), D(se.Dist), 1e-15);
    EXPECT_GT(SeparationArcsec(D(se.Lon), D(se.Lat), D(sm.Lon), D(sm.Lat)), 0.1);

    // Precessed to J2000 and back to the equinox of date by the frame: the same place.
    TPositionOptions j2000;
    j2000.FJ2000 = true;
    j2000.FNutation = false;
    TRectangular rj;
    TSpherical sj;
    MoonPosition(ctx, jd, j2000, rj, sj);
    EXPECT_NEAR(D(sj.Dist), D(sm.Dist), 1e-15);
  }
}

TEST(MoonTest, PhaseAtNewAndFullMoon) {
  // USNO: new Moon 2000 January 6, 18:14 UT; full Moon 2000 January 21, 4:40 UT (a total
  // lunar eclipse); Delta T 64 s.
  TEphemerisContext ctx;
  const Real dt = 64.0 / 86400;
  Real i, k;
  MoonPhase(ctx, 2451550.25972 + dt, i, k);
  EXPECT_LT(k, 0.005);
  EXPECT_GT(i / kDeg, 170.0);
  MoonPhase(ctx, 2451564.69444 + dt, i, k);
  EXPECT_GT(k, 0.9995);
  EXPECT_LT(i / kDeg, 3.0);

  // The phase angle differs from 180 deg - elongation by less than about 0.16 deg.
  for (Real jd = 2451545.0; jd < 2451575.0; jd += 1.3) {
    TRectangular r;
    TSpherical sun, moon;
    SunApparentEquatorial(ctx, jd, r, sun);
    MoonApparentEquatorial(ctx, jd, r, moon);
    const double psi = SeparationArcsec(D(sun.Lon), D(sun.Lat), D(moon.Lon), D(moon.Lat)) * kRadPerArcsec;
    MoonPhase(ctx, jd, i, k);
    EXPECT_LT(std::fabs(D(i) - (kPi - psi)) / kDeg, 0.16) << static_cast<double>(jd);
    EXPECT_NEAR(D(k), (1 + std::cos(D(i))) / 2, 1e-15);
  }
}

// Topocentric apparent places against JPL Horizons (DE431) for the site of the reference
// files (29 N, 81 W, 10 m), airless.
struct TMoonFigures {
  frametest::TStats Place, Altitude;
};

TMoonFigures CompareWithHorizons(const std::vector<frametest::THorizonsRow>& rows,
                                 const frametest::THorizonsDeltaT& deltaT) {
  TEphemerisContext ctx;
  std::vector<double> sep, alt;
  for (const auto& r : rows) {
    TObserverFrame f = SetupObserverFrame(ctx, 29 * kDeg, 81 * kDeg, 10, 15, 1010, r.JDUT);
    // UT to TD with Horizons' own Delta T: the program's model departs from it by up to
    // a minute after 2020 (its extrapolation), which alone moves the Moon by 30".
    f.DeltaT = deltaT.Seconds(r.JDUT) / 86400;
    f.JDTD = f.JD + f.DeltaT;
    const THorizontalPlace p = MoonHorizontal(ctx, f);
    sep.push_back(SeparationArcsec(r.Values[2] * kDeg, r.Values[3] * kDeg, D(p.RA), D(p.Dec)));
    alt.push_back(std::fabs(D(p.Altitude) / kDeg - r.Values[5]) * 3600);
  }
  return {frametest::Summarize(sep), frametest::Summarize(alt)};
}

class MoonAccuracyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string path = frametest::SharedFile("reference/jpl/delta-t-1500-2500-horizons.txt");
    if (!frametest::FileExists(path)) GTEST_SKIP() << "reference file missing: " << path;
    FLongSpan = frametest::ReadHorizons(path);
  }
  // Horizons' airless topocentric Moon every 10 days 1500..2500, with its TDB-UT column.
  std::vector<frametest::THorizonsRow> FLongSpan;
};

TEST_F(MoonAccuracyTest, TopocentricApparentPlace1900To2100) {
  const std::string path = frametest::SharedFile("reference/jpl/horizons/airless_Moon.txt");
  if (!frametest::FileExists(path)) GTEST_SKIP() << "reference file missing: " << path;
  const auto rows = frametest::ReadHorizons(path);
  ASSERT_GT(rows.size(), 7000u);
  const TMoonFigures f = CompareWithHorizons(rows, frametest::THorizonsDeltaT(FLongSpan));
  std::cout << "Moon vs Horizons 1900-2100, RA/Dec arcsec: median " << f.Place.Median << " p95 "
            << f.Place.P95 << " max " << f.Place.Max << "; altitude arcsec: median " << f.Altitude.Median
            << " p95 " << f.Altitude.P95 << " max " << f.Altitude.Max << "\n";
  EXPECT_LT(f.Place.Median, 1.5);
  EXPECT_LT(f.Place.P95, 3.0);
  EXPECT_LT(f.Place.Max, 6.0);
  // Altitudes use mean sidereal time with apparent places (no equation of the equinoxes).
  EXPECT_LT(f.Altitude.Max, 30.0);
}

TEST_F(MoonAccuracyTest, TopocentricApparentPlace1500To2500) {
  ASSERT_GT(FLongSpan.size(), 30000u);
  const TMoonFigures f = CompareWithHorizons(FLongSpan, frametest::THorizonsDeltaT(FLongSpan));
  std::cout << "Moon vs Horizons 1500-2500, RA/Dec arcsec: median " << f.Place.Median << " p95 "
            << f.Place.P95 << " max " << f.Place.Max << "\n";
  EXPECT_LT(f.Place.Median, 2.0);
  EXPECT_LT(f.Place.P95, 4.0);
  EXPECT_LT(f.Place.Max, 8.0);
}

}  // namespace
}  // namespace qv
