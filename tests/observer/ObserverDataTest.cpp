#include "observer/ObserverData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "observer/TimeShiftMode.h"
#include "time/EarthFigure.h"

namespace qv {
namespace {

constexpr double kArcsecond = 4.8481368110953599e-6;  // radians
constexpr double kMetre = 1.0 / 6378140.0;            // Earth equatorial radii

TEST(ObserverData, DefaultsAreBerlin) {
  const TObserverData o;
  EXPECT_EQ(o.GetPressure(), 1010);
  EXPECT_EQ(o.GetTemperature(), 20);
  EXPECT_EQ(o.GetHumidity(), 50);
  EXPECT_EQ(o.GetSnellenRatio(), 1);
  EXPECT_NEAR(static_cast<double>(RadToDeg(o.GetGeoLongitude())), -13.511, 1e-12);
  EXPECT_NEAR(static_cast<double>(RadToDeg(o.GetGeoLatitude())), 52.5, 1e-12);
  EXPECT_EQ(o.GetGeoElevation(), 50);
  EXPECT_EQ(o.GetPlace(), "Berlin (Germany)");
  EXPECT_EQ(o.GetStdTimeZone(), 3600);
  EXPECT_EQ(o.GetDSTs(), "202-003###203-010###199600000600");
  EXPECT_FALSE(o.GetOnChanged());
  // 13.511 deg east = 3242.64 s, rounded.
  EXPECT_EQ(o.GetMeanLocalTimeShift(), 3243);
  EXPECT_NEAR(static_cast<double>(o.GetHorizonDip()), 0.0039596, 5e-8);
}

TEST(ObserverData, MeanLocalTimeShiftRoundsHalvesToEven) {
  struct Case {
    double westDegrees;
    int32_t expected;
  };
  // 1/240 deg is one second of time: 0.5 s -> 0, 1.5 s -> 2, -2.5 s -> -2.
  const Case cases[] = {{15.0, -3600}, {-15.0, 3600}, {0.0, 0},          {0.5 / 240, 0},
                        {-1.5 / 240, 2}, {2.5 / 240, -2}, {-180.0, 43200}};
  TObserverData o;
  for (const Case& c : cases) {
    o.SetGeoLongitude(DegToRad(static_cast<Extended>(c.westDegrees)));
    EXPECT_EQ(o.GetMeanLocalTimeShift(), c.expected) << c.westDegrees << " deg west";
  }
}

TEST(ObserverData, HorizonDipAtSeaLevelIsZero) {
  TObserverData o;
  o.SetGeoElevation(0);
  EXPECT_EQ(o.GetHorizonDip(), 0);
  o.SetGeoElevation(1000);
  EXPECT_NEAR(static_cast<double>(o.GetHorizonDip()),
              static_cast<double>(std::acos(1.0L / (1.0L + 1000.0L / 6378160.0L))), 1e-15);
}

TEST(ObserverData, EverySetterNotifiesWithoutRangeCheck) {
  TObserverData o;
  int calls = 0;
  const TObserverData* sender = nullptr;
  o.SetOnChanged([&](TObserverData& s) {
    ++calls;
    sender = &s;
  });
  o.SetPressure(-5);
  o.SetTemperature(-300);
  o.SetHumidity(150);
  o.SetSnellenRatio(0);
  o.SetGeoLongitude(10);
  o.SetGeoLatitude(-10);
  o.SetGeoElevation(-100);
  o.SetPlace("");
  o.SetStdTimeZone(99999);
  o.SetDSTs("nonsense");
  EXPECT_EQ(calls, 10);
  EXPECT_EQ(sender, &o);
  EXPECT_EQ(o.GetGeoLatitude(), -10);
  EXPECT_EQ(o.GetStdTimeZone(), 99999);
  EXPECT_EQ(o.GetDSTs(), "nonsense");
}

TEST(ObserverData, AssignCopiesDataAndHandlerThenNotifiesTheNewHandler) {
  TObserverData source;
  source.SetGeoLatitude(0.1L);
  source.SetGeoLongitude(-0.2L);
  source.SetGeoElevation(123);
  source.SetTemperature(-4);
  source.SetPressure(990);
  source.SetHumidity(80);
  source.SetSnellenRatio(1.5L);
  source.SetPlace("Sydney (Australia)");
  source.SetStdTimeZone(36000);
  source.SetDSTs("");
  std::vector<const TObserverData*> notified;
  source.SetOnChanged([&](TObserverData& s) { notified.push_back(&s); });

  TObserverData target;  // no handler yet
  target.Assign(source);
  ASSERT_EQ(notified.size(), 1u);
  EXPECT_EQ(notified[0], &target);
  EXPECT_EQ(target.GetGeoLatitude(), 0.1L);
  EXPECT_EQ(target.GetGeoLongitude(), -0.2L);
  EXPECT_EQ(target.GetGeoElevation(), 123);
  EXPECT_EQ(target.GetTemperature(), -4);
  EXPECT_EQ(target.GetPressure(), 990);
  EXPECT_EQ(target.GetHumidity(), 80);
  EXPECT_EQ(target.GetSnellenRatio(), 1.5L);
  EXPECT_EQ(target.GetPlace(), "Sydney (Australia)");
  EXPECT_EQ(target.GetStdTimeZone(), 36000);
  EXPECT_EQ(target.GetDSTs(), "");

  target.SetHumidity(10);  // the handler now follows the target
  ASSERT_EQ(notified.size(), 2u);
  EXPECT_EQ(notified[1], &target);

  TObserverData silent;  // assigning from an object without handler removes it
  target.Assign(silent);
  target.SetHumidity(20);
  EXPECT_EQ(notified.size(), 2u);
}

// Meeus, Astronomical Algorithms, examples 12.a and 12.b: mean sidereal time at Greenwich
// 1987 April 10, 0h UT = 13h10m46.3668s; 19h21m UT = 8h34m57.0896s.
TEST(ObserverData, LMSTMatchesMeeusAndIsNotReduced) {
  TObserverData o;
  o.SetGeoLongitude(0);
  const double hoursToRad = static_cast<double>(kPi) / 12.0;
  const double at0h = (13 + 10 / 60.0 + 46.3668 / 3600.0) * hoursToRad;
  const double at19h = (8 + 34 / 60.0 + 57.0896 / 3600.0) * hoursToRad;
  EXPECT_NEAR(static_cast<double>(NormalizePositive(o.LMST(2446895.5))), at0h, 0.01 * kArcsecond);
  EXPECT_NEAR(static_cast<double>(NormalizePositive(o.LMST(2446896.30625))), at19h,
              0.01 * kArcsecond);
  // 18.6973746 h at J2000.0, in radians, unreduced; 13 years later it is far beyond 2 pi.
  EXPECT_NEAR(o.LMST(2451545.0), 18.6973746 * hoursToRad, 1e-7);
  EXPECT_GT(o.LMST(2451545.0 + 5000), 1000.0);
  // A place 90 deg west sees the sidereal time 6 hours earlier.
  o.SetGeoLongitude(DegToRad(90.0L));
  EXPECT_NEAR(static_cast<double>(NormalizePositive(o.LMST(2446895.5))),
              at0h - static_cast<double>(kPi) / 2, 0.01 * kArcsecond);
}

TEST(ObserverData, PositionOnTheEquatorAndAtThePole) {
  TObserverData o;
  o.SetGeoElevation(0);
  o.SetGeoLatitude(0);
  for (double jd : {2451545.0, 2455000.25, 2300000.7}) {
    const TRectangular p = o.Position(jd);
    EXPECT_NEAR(static_cast<double>(p.z), 0.0, 1e-18);
    EXPECT_NEAR(static_cast<double>(p.x * p.x + p.y * p.y), 1.0, 1e-15);
    // x towards the equinox: the direction of the position is the local sidereal time
    // (reduced here in double: 1e-10 rad at a million radians of unreduced sidereal time).
    EXPECT_NEAR(std::atan2(static_cast<double>(p.y), static_cast<double>(p.x)),
                static_cast<double>(NormalizeSigned(o.LMST(jd))), 1e-10);
  }
  // Both poles, whichever way pi/2 rounds (tan of it may come out hugely negative).
  for (const Extended north : {kPiExtended / 2, DegToRad(90.0L), static_cast<Extended>(M_PI_2)}) {
    o.SetGeoLatitude(north);
    const TRectangular pole = o.Position(2451545.0);
    EXPECT_NEAR(static_cast<double>(pole.x), 0.0, 1e-12);
    EXPECT_NEAR(static_cast<double>(pole.y), 0.0, 1e-12);
    EXPECT_NEAR(static_cast<double>(pole.z), kEarthAxisRatio, 1e-12);  // b/a
    o.SetGeoLatitude(-north);
    EXPECT_NEAR(static_cast<double>(o.Position(2451545.0).z), -kEarthAxisRatio, 1e-12);
  }
}

// Meeus, Astronomical Algorithms, example 11.a: Palomar Observatory, latitude +33d21'22",
// height 1706 m: rho sin phi' = +0.546861, rho cos phi' = +0.836339.
TEST(ObserverData, PositionMatchesMeeusPalomar) {
  TObserverData o;
  o.SetGeoLatitude(DegToRad(33 + 21 / 60.0L + 22 / 3600.0L));
  o.SetGeoElevation(1706);
  const TRectangular p = o.Position(2451545.0);
  EXPECT_NEAR(static_cast<double>(p.z), 0.546861, 1e-6);
  EXPECT_NEAR(std::hypot(static_cast<double>(p.x), static_cast<double>(p.y)), 0.836339, 1e-6);
}

// The site of every JPL Horizons file of the reference set: "Center geodetic" (east
// longitude, latitude in degrees, height in km) against "Center cylindric" (distance from
// the axis Dxy and from the equator plane Dz, km), which Horizons computes on the WGS-84
// ellipsoid. Ours is the IAU 1976 ellipsoid; the two differ by a few metres.
TEST(ObserverData, PositionMatchesHorizonsSites) {
  const std::filesystem::path folder =
      std::filesystem::path(QV_SHARED_DIR) / "reference" / "jpl" / "horizons";
  if (!std::filesystem::is_directory(folder))
    GTEST_SKIP() << "reference folder missing: " << folder;
  constexpr double kEquatorialRadiusKm = 6378.140;
  constexpr double kTolerance = 10 * kMetre;
  std::vector<double> errorsMetres;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path());
    std::string line;
    double lonE = 0, lat = 0, heightKm = 0, dxy = 0, dz = 0;
    int found = 0;
    while (std::getline(in, line) && found < 2) {
      char comma = 0;
      if (line.rfind("Center geodetic :", 0) == 0) {
        std::istringstream(line.substr(17)) >> lonE >> comma >> lat >> comma >> heightKm;
        ++found;
      } else if (line.rfind("Center cylindric:", 0) == 0) {
        std::istringstream(line.substr(17)) >> lonE >> comma >> dxy >> comma >> dz;
        ++found;
      }
    }
    if (found < 2 || (dxy == 0 && dz == 0)) continue;  // geocentric files have no site
    TObserverData o;
    o.SetGeoLatitude(DegToRad(static_cast<Extended>(lat)));
    o.SetGeoLongitude(DegToRad(static_cast<Extended>(-lonE)));
    o.SetGeoElevation(heightKm * 1000);
    const TRectangular p = o.Position(2451545.0);
    const double ourDxy = std::hypot(static_cast<double>(p.x), static_cast<double>(p.y));
    EXPECT_NEAR(ourDxy, dxy / kEquatorialRadiusKm, kTolerance) << entry.path();
    EXPECT_NEAR(static_cast<double>(p.z), dz / kEquatorialRadiusKm, kTolerance) << entry.path();
    errorsMetres.push_back(std::hypot(ourDxy - dxy / kEquatorialRadiusKm,
                                      static_cast<double>(p.z) - dz / kEquatorialRadiusKm) /
                           kMetre);
  }
  if (errorsMetres.empty()) GTEST_SKIP() << "no topocentric Horizons file in " << folder;
  std::sort(errorsMetres.begin(), errorsMetres.end());
  RecordProperty("sites", static_cast<int>(errorsMetres.size()));
  RecordProperty("max_error_m", std::to_string(errorsMetres.back()));
}

TEST(TimeShiftMode, ShiftAndDSTFlagByScaleAndMode) {
  TObserverData o;  // Berlin: MLT +3243 s, zone +3600 s
  struct Case {
    int32_t scale;
    TTimeShiftMode mode;
    TTimeShiftSetting expected;
  };
  const Case cases[] = {
      {kTimeScaleUT, tsmNone, {0, false}},     {kTimeScaleUT, tsmMLT, {3243, false}},
      {kTimeScaleUT, tsmSTZ, {3600, false}},   {kTimeScaleUT, tsmSTZDST, {3600, true}},
      {kTimeScaleTD, tsmNone, {0, false}},     {kTimeScaleTD, tsmMLT, {0, false}},
      {kTimeScaleTD, tsmSTZ, {0, false}},      {kTimeScaleTD, tsmSTZDST, {0, false}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TimeShiftForMode(c.scale, c.mode, o), c.expected)
        << "scale " << c.scale << " mode " << c.mode;
}

TEST(TimeShiftMode, Texts) {
  EXPECT_EQ(TimeShiftModeCaption(tsmNone), "No time shift");
  EXPECT_EQ(TimeShiftModeCaption(tsmMLT), "Mean local time");
  EXPECT_EQ(TimeShiftModeCaption(tsmSTZ), "Standard time zone");
  EXPECT_EQ(TimeShiftModeCaption(tsmSTZDST), "Standard time zone / DST");
  EXPECT_EQ(TimeScaleText(kTimeScaleTD), "TD");
  EXPECT_EQ(TimeScaleText(kTimeScaleUT), "UT");
  EXPECT_EQ(TimeShiftOverviewText("+1h", tsmSTZDST), "+1h / DST");
  EXPECT_EQ(TimeShiftOverviewText("+5h 30m", tsmSTZ), "+5h 30m");
  EXPECT_EQ(TimeShiftOverviewText("", tsmNone), "\u00B1" "0h");
}

}  // namespace
}  // namespace qv
