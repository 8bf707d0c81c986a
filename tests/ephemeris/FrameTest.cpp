// Body codes, angle reductions, coordinate rotations, observer frames and horizontal
// reductions of the engine's reduction frame.
#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/ArcsecondUnits.h"
#include "ephemeris/BodyCodes.h"
#include "ephemeris/CoordinateRotation.h"
#include "ephemeris/EphemerisContext.h"
#include "ephemeris/HorizontalCoordinates.h"
#include "ephemeris/Obliquity.h"
#include "ephemeris/ObserverFrame.h"
#include "ephemeris/TopocentricPlace.h"
#include "ephemeris/FrameTestSupport.h"
#include "time/DeltaTModel.h"
#include "time/SiderealTime.h"

namespace qv {
namespace {

using frametest::kRadPerArcsec;

constexpr double kDeg = 0.017453292519943295;

TEST(BodyCodesTest, NamesAndTheoryIndices) {
  struct TCase {
    int Code;
    const char* Name;
    int Index;
  };
  const TCase cases[] = {
      {0, "Mercury", 1}, {1, "Venus", 2},     {2, "EMB", 0},          {3, "Mars", 3},
      {8, "Pluto", 8},   {9, "Moon", 10},     {10, "Sun", 9},         {11, "Nutation", -1},
      {12, "Libration", -1}, {13, "Earth", 0}, {14, "Small Body", -1}, {16, "Small Body", -1},
      {17, "Fixed Star", 11}, {18, "Fixed Star", -1}, {19, "Fixed Star", -1}, {20, "", -1},
      {140, "Io (JI)", 140}, {143, "Callisto (JIV)", 143}, {144, "", -1},
      {150, "Pan (SXVIII)", 150}, {164, "Titan (SVI)", 164}, {167, "Phoebe (SIX)", 167},
      {168, "", -1}, {170, "Miranda (UV)", 170}, {174, "Oberon (UIV)", 174}, {175, "", -1},
      {255, "", -1}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Code);
    EXPECT_EQ(BodyName(static_cast<std::uint8_t>(c.Code)), c.Name);
    EXPECT_EQ(BodyToTheoryIndex(static_cast<std::uint8_t>(c.Code)), c.Index);
  }
}

TEST(BodyCodesTest, BodySetHoldsCodes) {
  TBodySet set{bcSun, bcMoon};
  set.Include(bcPan);
  EXPECT_TRUE(set.Contains(bcSun));
  EXPECT_TRUE(set.Contains(150));
  EXPECT_FALSE(set.Contains(bcMercury));
  set.Exclude(bcSun);
  EXPECT_FALSE(set.Contains(bcSun));
  EXPECT_EQ(set.Count(), 2u);
  EXPECT_TRUE(TBodySet{}.IsEmpty());
}

TEST(AngleReductionTest, ReduceArcsecKeepsTheSign) {
  EXPECT_EQ(ReduceArcsec(-1296001.0), -1.0);
  EXPECT_EQ(ReduceArcsec(1296001.0), 1.0);
  EXPECT_EQ(ReduceArcsec(-5.0), -5.0);
  EXPECT_EQ(ReduceArcsec(2592000.0), 0.0);
}

TEST(ObliquityTest, J2000ValueAndExactKeyCache) {
  TEphemerisContext ctx;
  // The context starts with the obliquity of JD 2451544.5 in its cache.
  EXPECT_TRUE(ctx.FObliquity.FValid);
  EXPECT_EQ(ctx.FObliquity.FJD, 2451544.5);

  const Real eps = MeanObliquity(ctx, 2451545.0);
  EXPECT_NEAR(static_cast<double>(eps / kRadPerArcsec), 84381.448, 1e-6);  // 23 26' 21.448"
  EXPECT_NEAR(static_cast<double>(ctx.FObliquity.FCosEps), std::cos(static_cast<double>(eps)), 1e-15);
  // A tampered cache is returned as is for the same key and recomputed for another key:
  // the key is the exact Julian day.
  ctx.FObliquity.FEps = 1.0;
  EXPECT_EQ(MeanObliquity(ctx, 2451545.0), 1.0);
  EXPECT_NEAR(static_cast<double>(MeanObliquity(ctx, 2451545.0 + 1e-9)), static_cast<double>(eps), 1e-12);
  // Meeus, Astronomical Algorithms, example 22.a: 1987 April 10.0 TD, 23 26' 27.407".
  EXPECT_NEAR(static_cast<double>(MeanObliquity(ctx, 2446895.5) / kRadPerArcsec), 84387.407, 0.01);
}

TEST(CoordinateRotationTest, SphericalRoundTripAndConventions) {
  const TSpherical s{-2.5, -0.7, 3.25};
  const TSpherical back = RectToSpherical(SphericalToRect(s));
  EXPECT_NEAR(static_cast<double>(back.Lon), -2.5, 1e-15);  // atan2, not reduced
  EXPECT_NEAR(static_cast<double>(back.Lat), -0.7, 1e-15);
  EXPECT_NEAR(static_cast<double>(back.Dist), 3.25, 1e-15);
  const TSpherical zero = RectToSpherical(TRectangular{});
  EXPECT_EQ(zero.Dist, 0.0);
}

TEST(CoordinateRotationTest, EclipticEquatorialRoundTripUsesCachedObliquity) {
  TEphemerisContext ctx;
  MeanObliquity(ctx, 2451545.0);
  // The ecliptic pole lies at RA 270 deg (18h), Dec 90 deg - epsilon.
  TSpherical pole;
  EclipticToEquatorial(ctx, TRectangular{0, 0, 1}, pole);
  EXPECT_NEAR(static_cast<double>(pole.Lon) / kDeg, -90.0, 1e-12);
  EXPECT_NEAR(static_cast<double>(pole.Lat / kRadPerArcsec), 90 * 3600.0 - 84381.448, 1e-6);

  const TRectangular v{0.3, -0.8, 0.52};
  TSpherical ecl;
  const TRectangular e = EquatorialToEcliptic(ctx, v, ecl);
  const TRectangular q = EclipticToEquatorial(ctx, e);
  EXPECT_NEAR(static_cast<double>(q.x - v.x), 0, 1e-16);
  EXPECT_NEAR(static_cast<double>(q.y - v.y), 0, 1e-16);
  EXPECT_NEAR(static_cast<double>(q.z - v.z), 0, 1e-16);
  EXPECT_NEAR(static_cast<double>(ecl.Lat), std::asin(static_cast<double>(e.z / ecl.Dist)), 1e-15);
}

TEST(ObserverFrameTest, SetsDeltaTSiderealTimeAndDefaults) {
  const Real jd = 2451545.0;
  const TEphemerisContext ctx;
  const TObserverFrame f = SetupObserverFrame(ctx, 0.5, 1.25, 100.0, 20.0, 950.0, jd);
  EXPECT_EQ(f.Latitude, 0.5);
  EXPECT_EQ(f.Longitude, 1.25);
  EXPECT_EQ(f.Elevation, 100.0);
  EXPECT_EQ(f.Temperature, 20.0);
  EXPECT_EQ(f.Pressure, 950.0);
  EXPECT_EQ(f.JD, jd);
  EXPECT_EQ(f.DeltaT, static_cast<Real>(ctx.DeltaT().ComputeDeltaT(jd)));
  EXPECT_EQ(f.JDTD, jd + f.DeltaT);
  EXPECT_EQ(f.SinLat, std::sin(0.5));
  EXPECT_EQ(f.CosLat, std::cos(0.5));
  // Longitude positive west is subtracted; LST is not reduced.
  EXPECT_NEAR(static_cast<double>(f.LST), static_cast<double>(GMST(jd) * kPi / 12 - 1.25), 1e-15);

  const TObserverFrame d = SetupDefaultObserverFrame(ctx, 0.5, 1.25, jd);
  EXPECT_EQ(d.Pressure, 1010.0);
  EXPECT_EQ(d.Temperature, 15.0);
  EXPECT_EQ(d.Elevation, 0.0);
}

// Frame with a given local sidereal time, for the reductions alone.
TObserverFrame FrameWithLST(double latDeg, double lstDeg, double elevation) {
  TObserverFrame f;
  f.Latitude = latDeg * kDeg;
  f.SinLat = std::sin(f.Latitude);
  f.CosLat = std::cos(f.Latitude);
  f.LST = lstDeg * kDeg;
  f.Elevation = elevation;
  return f;
}

TEST(HorizontalCoordinatesTest, MeeusExample13b) {
  // Venus from Washington, 1987 April 10, 19:21 UT (Meeus, example 13.b): hour angle
  // 64.352133 deg, declination -6 43' 11.61", latitude 38 55' 17": A = 68.0337 deg from
  // the south, h = 15.1249 deg.
  TEphemerisContext ctx;
  const double ra = 347.3193375;
  const TObserverFrame f = FrameWithLST(38 + 55 / 60.0 + 17 / 3600.0, ra + 64.352133, 0);
  Real az, alt;
  EquatorialToHorizontal(ctx, f, ra * kDeg, -(6 + 43 / 60.0 + 11.61 / 3600) * kDeg, az, alt);
  EXPECT_NEAR(static_cast<double>(az) / kDeg, 68.0337, 1e-4);
  EXPECT_NEAR(static_cast<double>(alt) / kDeg, 15.1249, 1e-4);

  // West of the meridian the azimuth is below 180 deg; east of it, above; never negative.
  EquatorialToHorizontal(ctx, f, (ra + 128.7) * kDeg, 0.1, az, alt);
  EXPECT_GT(static_cast<double>(az), kPi);
  EXPECT_LT(static_cast<double>(az), 2 * kPi);
}

TEST(TopocentricPlaceTest, MeeusExample40a) {
  // Mars from Palomar, 2003 August 28, 3:17 UT (Meeus, example 40.a): hour angle
  // 288.7958 deg, Delta = 0.37276 AU, 1706 m: alpha' = 22h38m08.54s, delta' = -15 46' 30.0".
  const double ra = 339.530208;
  const TObserverFrame f = FrameWithLST(33 + 21 / 60.0 + 22 / 3600.0, ra + 288.7958, 1706);
  Real raTopo, decTopo;
  TopocentricPlace(f, ra * kDeg, -15.771083 * kDeg, 0.37276, raTopo, decTopo);
  EXPECT_NEAR(static_cast<double>(raTopo) / kDeg * 240, (22 * 3600 + 38 * 60 + 8.54), 0.01);  // seconds of time
  EXPECT_NEAR(static_cast<double>(decTopo) / kDeg * 3600, -(15 * 3600 + 46 * 60 + 30.0), 0.1);
}

TEST(TopocentricPlaceTest, MoonSimpleReduction) {
  TEphemerisContext ctx;
  const double ra = 1.0, dec = 0.3, dist = 0.0025;  // AU, about 374 000 km
  // At latitude exactly 0 the place stays geocentric.
  const TObserverFrame equator = FrameWithLST(0, 40, 0);
  THorizontalPlace p = MoonTopocentricHorizontal(ctx, equator, ra, dec, dist);
  EXPECT_EQ(p.RA, ra);
  EXPECT_EQ(p.Dec, dec);

  // Elsewhere: the Moon near the zenith is displaced little and comes closer by about
  // one Earth radius; near the horizon the displacement is close to the horizontal
  // parallax (about 58').
  const TObserverFrame north = FrameWithLST(dec / kDeg, ra / kDeg, 0);
  p = MoonTopocentricHorizontal(ctx, north, ra, dec, dist);
  const double parallax = std::asin(8.527046541504902e-5 / 2 / dist);
  EXPECT_LT(frametest::SeparationArcsec(ra, dec, static_cast<double>(p.RA), static_cast<double>(p.Dec)), 60.0);
  EXPECT_NEAR(static_cast<double>(p.Dist), dist - 8.527046541504902e-5 / 2, 2e-7);
  EXPECT_NEAR(static_cast<double>(p.Altitude) / kDeg, 90.0, 0.1);

  const TObserverFrame setting = FrameWithLST(40, ra / kDeg + 90, 0);
  p = MoonTopocentricHorizontal(ctx, setting, ra, dec, dist);
  const double shift = frametest::SeparationArcsec(ra, dec, static_cast<double>(p.RA), static_cast<double>(p.Dec));
  EXPECT_NEAR(shift * kRadPerArcsec, parallax * std::cos(static_cast<double>(p.Altitude)), parallax * 0.02);
}

}  // namespace
}  // namespace qv
