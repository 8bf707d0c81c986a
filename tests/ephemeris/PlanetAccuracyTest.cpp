// Planets against JPL Horizons (DE431), 1900..2099 (Neptune and Pluto 1960..2019), site
// 81 W 29 N, 10 m, UT -> TD with Horizons' own TDB - UT (reference/jpl/delta-t-1500-2500).
// Horizons' apparent places in these files are refracted, also below the horizon, so:
//  - the theories are measured by the topocentric astrometric places (J2000, light time,
//    no aberration), for all eight planets;
//  - the whole apparent pipeline (light time, aberration, precession, nutation, parallax,
//    azimuth/altitude) by the airless Jupiter file.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

#include "ephemeris/EphemerisContext.h"
#include "ephemeris/ObserverFrame.h"
#include "ephemeris/PlanetApparent.h"
#include "ephemeris/PlanetReferenceData.h"
#include "ephemeris/PlanetTheory.h"
#include "ephemeris/Precession.h"
#include "ephemeris/TopocentricPlace.h"
#include "time/SiderealTime.h"

namespace qv {
namespace {

constexpr double kArcsecPerRad = 180.0 / std::numbers::pi * 3600.0;
constexpr double kSiteLatitudeDeg = 29.0;
constexpr double kSiteWestLongitudeDeg = 81.0;
constexpr double kSiteElevationMetres = 10.0;
constexpr double kHighestComparedElevationDeg = -1.0;

// Observer frame of the reference site at jdUT, Delta T given (days).
TObserverFrame SiteFrame(double jdUT, double deltaTDays) {
  TObserverFrame f;
  f.Latitude = DegToRad(kSiteLatitudeDeg);
  f.Longitude = DegToRad(kSiteWestLongitudeDeg);
  f.Elevation = kSiteElevationMetres;
  f.Temperature = 15;
  f.Pressure = 1010;
  f.JD = jdUT;
  f.DeltaT = deltaTDays;
  f.JDTD = jdUT + deltaTDays;
  f.LST = GMST(jdUT) * kPi / 12 - f.Longitude;
  f.SinLat = std::sin(f.Latitude);
  f.CosLat = std::cos(f.Latitude);
  return f;
}

// Angle between two directions given by RA/Dec in degrees, arcseconds.
double SeparationArcsec(double ra1, double dec1, double ra2, double dec2) {
  const double d2r = std::numbers::pi / 180.0;
  const double a1 = ra1 * d2r, a2 = ra2 * d2r, d1 = dec1 * d2r, d2 = dec2 * d2r;
  // Haversine form: accurate for the sub-arcsecond separations measured here.
  const double h = std::pow(std::sin((d2 - d1) / 2), 2) +
                   std::cos(d1) * std::cos(d2) * std::pow(std::sin((a2 - a1) / 2), 2);
  return 2 * std::asin(std::sqrt(h)) * kArcsecPerRad;
}

struct TPlanetCase {
  const char* file;
  int theoryIndex;
  double maxP95Arcsec;  // limits above the measured figures, to catch real faults
  double maxArcsec;
};

void Report(const char* what, const std::vector<double>& errors, double maxP95, double maxAll) {
  const test::TErrorFigures f = test::Figures(errors);
  std::cout << what << ": " << f.count << " places, error median " << f.median << "\", 95% " << f.p95
            << "\", max " << f.max << "\"\n";
  ASSERT_GT(f.count, 100u) << what;
  EXPECT_LT(f.p95, maxP95) << what;
  EXPECT_LT(f.max, maxAll) << what;
}

// Topocentric astrometric place (J2000): the planet one light time earlier seen from the
// Earth now, the parallax taken in the frame of date.
TSpherical TopocentricAstrometric(TEphemerisContext& ctx, int index, const TObserverFrame& frame) {
  TPositionOptions j2000;
  j2000.FJ2000 = true;
  j2000.FNutation = false;
  TRectangular E, P;
  TSpherical s;
  PlanetHeliocentric(ctx, 0, frame.JDTD, j2000, E, s);
  Real tau = 0;
  for (int i = 0; i < 3; ++i) {
    PlanetHeliocentric(ctx, index, frame.JDTD - tau, j2000, P, s);
    const TRectangular g{P.x - E.x, P.y - E.y, P.z - E.z};
    tau = std::sqrt(g.x * g.x + g.y * g.y + g.z * g.z) / 173.1446327;
  }
  const TRectangular geocentric{P.x - E.x, P.y - E.y, P.z - E.z};
  TSpherical ofDate;
  Precess(ctx, geocentric, kPrecessFromJ2000, frame.JDTD, ofDate);
  Real ra, dec;
  TopocentricPlace(frame, ofDate.Lon, ofDate.Lat, ofDate.Dist, ra, dec);
  const TRectangular topocentric{std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
  TSpherical result;
  Precess(ctx, topocentric, kPrecessToJ2000, frame.JDTD, result);
  return result;
}

class PlanetAccuracyTest : public ::testing::TestWithParam<TPlanetCase> {};

TEST_P(PlanetAccuracyTest, AstrometricPlaceMatchesHorizons) {
  const TPlanetCase& c = GetParam();
  const std::string path = test::SharedFile(std::string("reference/jpl/horizons/") + c.file);
  const auto rows = test::ReadHorizonsRows(path);
  test::THorizonsDeltaT deltaT;
  if (rows.empty() || !deltaT.Load()) GTEST_SKIP() << "reference data not found: " << path;

  TEphemerisContext ctx;
  std::vector<double> errors;
  for (const test::THorizonsRow& row : rows) {
    ASSERT_GE(row.values.size(), 2u) << path;
    const TObserverFrame frame = SiteFrame(row.jdUT, deltaT.Days(row.jdUT));
    const TSpherical place = TopocentricAstrometric(ctx, c.theoryIndex, frame);
    errors.push_back(SeparationArcsec(static_cast<double>(RadToDeg(place.Lon)),
                                      static_cast<double>(RadToDeg(place.Lat)), row.values[0], row.values[1]));
  }
  Report(c.file, errors, c.maxP95Arcsec, c.maxArcsec);
}

INSTANTIATE_TEST_SUITE_P(
    Horizons, PlanetAccuracyTest,
    ::testing::Values(TPlanetCase{"Mercury.txt", 1, 0.3, 0.5}, TPlanetCase{"Venus.txt", 2, 0.5, 1.0},
                      TPlanetCase{"Mars.txt", 3, 0.6, 1.6}, TPlanetCase{"Jupiter.txt", 4, 0.6, 1.2},
                      TPlanetCase{"Saturn.txt", 5, 0.6, 1.2}, TPlanetCase{"Uranus.txt", 6, 0.9, 1.2},
                      TPlanetCase{"Neptune.txt", 7, 0.6, 0.9}, TPlanetCase{"Pluto.txt", 8, 1.2, 1.5}),
    [](const ::testing::TestParamInfo<TPlanetCase>& info) {
      std::string name = info.param.file;
      return name.substr(0, name.find('.'));
    });

TEST(PlanetApparentAccuracy, AirlessJupiterMatchesHorizons) {
  const std::string path = test::SharedFile("reference/jpl/horizons/airless_Jupiter.txt");
  const auto rows = test::ReadHorizonsRows(path);
  test::THorizonsDeltaT deltaT;
  if (rows.empty() || !deltaT.Load()) GTEST_SKIP() << "reference data not found: " << path;

  TEphemerisContext ctx;
  std::vector<double> equatorial, horizontal;
  for (const test::THorizonsRow& row : rows) {
    ASSERT_GE(row.values.size(), 6u) << path;
    const TObserverFrame frame = SiteFrame(row.jdUT, deltaT.Days(row.jdUT));
    const THorizontalPlace place = PlanetHorizontal(ctx, frame, 4);
    const double ra = static_cast<double>(RadToDeg(NormalizePositive(place.RA)));
    const double dec = static_cast<double>(RadToDeg(place.Dec));
    equatorial.push_back(SeparationArcsec(ra, dec, row.values[2], row.values[3]));
    // Horizons counts azimuths from the north through the east, the engine from the south
    // through the west.
    const double azNorth = static_cast<double>(RadToDeg(NormalizePositive(place.Azimuth + kPi)));
    const double alt = static_cast<double>(RadToDeg(place.Altitude));
    horizontal.push_back(SeparationArcsec(azNorth, alt, row.values[4], row.values[5]));
  }
  Report("Jupiter apparent RA/Dec", equatorial, 1.0, 2.0);
  // Azimuth and altitude add the sidereal time: the engine's hour angle uses the mean
  // sidereal time of UT (the equation of the equinoxes, up to 1.2 s, is left out by design),
  // Horizons the apparent sidereal time of UT1; together up to about 30".
  Report("Jupiter azimuth/altitude", horizontal, 25.0, 35.0);
}

}  // namespace
}  // namespace qv
