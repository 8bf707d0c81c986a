#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ephemeris/BennettRefraction.h"
#include "ephemeris/EphemerisContext.h"
#include "ephemeris/HorizontalCoordinates.h"
#include "ephemeris/ObserverFrame.h"
#include "ephemeris/RCSCalculator.h"

namespace qv {
namespace {

constexpr double kMinute = 1.0 / 1440.0;  // day
constexpr double kSecond = 1.0 / 86400.0;

TObserverData Observer(Real latDeg, Real lonEastDeg, Real heightM = 0) {
  TObserverData o;
  o.SetGeoLatitude(DegToRad(latDeg));
  o.SetGeoLongitude(-DegToRad(lonEastDeg));  // the engine counts west positive
  o.SetGeoElevation(heightM);
  o.SetTemperature(10);
  return o;
}

class RCSCalculatorTest : public ::testing::Test {
 protected:
  TEphemerisContext ctx;
  TRCSCalculator calc{ctx};
};

TEST_F(RCSCalculatorTest, Defaults) {
  EXPECT_EQ(calc.GetBody(), 10);
  EXPECT_EQ(calc.GetJDStart(), 2451544.5);
  EXPECT_EQ(calc.GetAltitudeMode(), amHorizon);
  EXPECT_EQ(calc.GetCriticalAlt(), 0);
  EXPECT_TRUE(calc.GetNeedRecalculation());
  EXPECT_EQ(calc.GetRCount() + calc.GetCCount() + calc.GetSCount(), 0);
  // The refraction table follows the observer (defaults 52.5 deg, 50 m, 20 deg C).
  EXPECT_EQ(calc.GetRefractionTable().GetTemperature(), calc.GetObserverData().GetTemperature());
  EXPECT_EQ(calc.GetRefractionTable().GetHeight(), 50);
  EXPECT_EQ(calc.GetFixedStar().GetName(), "Sirius");
}

TEST_F(RCSCalculatorTest, RefusesBodiesWithoutARiseSetSearchAndBadStarts) {
  calc.SetBody(9);
  for (std::uint8_t body : {2, 11, 13, 18, 140}) {
    EXPECT_THROW(calc.SetBody(body), ERCSError) << int(body);
  }
  try {
    calc.SetBody(2);
  } catch (const ERCSError& e) {
    EXPECT_STREQ(e.what(), "Body not allowed here (EMB).");
  }
  EXPECT_EQ(calc.GetBody(), 9);
  calc.SetBody(17);
  EXPECT_EQ(calc.GetBody(), 17);

  calc.SetJDStart(2451545.0);
  try {
    calc.SetJDStart(625673.4);
    ADD_FAILURE() << "no error";
  } catch (const ERCSError& e) {
    EXPECT_STREQ(e.what(), "Starting date out of range (625673.400000).");
  }
  EXPECT_THROW(calc.SetJDStart(2816787.6), ERCSError);
  EXPECT_THROW(calc.SetJDStart(std::nanl("")), ERCSError);
  EXPECT_EQ(calc.GetJDStart(), 2451545.0);
  calc.SetJDStart(625673.5);
  calc.SetJDStart(2816787.5);
}

TEST_F(RCSCalculatorTest, SettersNotifyAndCalculateClearsTheMark) {
  int marks = 0, starts = 0, stops = 0;
  calc.SetOnNeedRecalculation([&](TRCSCalculator&) { ++marks; });
  calc.SetOnStartCalculation([&](TRCSCalculator&) { ++starts; });
  calc.SetOnStopCalculation([&](TRCSCalculator& c) {
    ++stops;
    EXPECT_FALSE(c.GetNeedRecalculation());
  });
  calc.SetBody(10);  // unchanged: nothing happens
  EXPECT_EQ(marks, 0);
  calc.SetBody(9);
  calc.SetJDStart(2460000.5);
  calc.SetAltitudeMode(amHorizonDip);
  calc.SetCriticalAlt(DegToRad(1.0));
  calc.SetObserverData(Observer(40, 10));
  EXPECT_EQ(marks, 5);
  calc.Calculate();
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(calc.GetNeedRecalculation());
  TFixedStar star(ctx);
  calc.SetFixedStar(star);  // not the current body: no mark
  EXPECT_FALSE(calc.GetNeedRecalculation());
  calc.SetBody(17);
  calc.Calculate();
  calc.SetFixedStar(star);  // marks without the event
  EXPECT_TRUE(calc.GetNeedRecalculation());
  EXPECT_EQ(marks, 6);
}

TEST_F(RCSCalculatorTest, OwnObserverCopyKeepsTheOwnersHandler) {
  int notified = 0;
  TObserverData o = Observer(-33.9, 151.2, 120);
  o.SetOnChanged([&](TObserverData&) { ++notified; });
  calc.SetObserverData(o);
  calc.SetJDStart(2460000.5);
  calc.Calculate();
  EXPECT_EQ(notified, 0);
  EXPECT_EQ(calc.GetObserverData().GetGeoElevation(), 120);
  EXPECT_EQ(calc.GetRefractionTable().GetHeight(), 120);
  EXPECT_EQ(calc.GetRefractionTable().GetLatitude(), DegToRad(-33.9));
}

TEST_F(RCSCalculatorTest, ThresholdAltitudeByModeAndBody) {
  calc.SetObserverData(Observer(50, 0, 50));
  const Real P = 1010, T = 10;
  const Real semidiameter = DegToRad(0.25);
  const Real dip = calc.GetObserverData().GetHorizonDip();
  const Real refA0 = calc.GetRefractionTable().RefA(0);
  struct Case {
    std::uint8_t body;
    TAltitudeMode mode;
    Real critical;
    Real expected;
  };
  const Case cases[] = {
      {10, amHorizon, 0, -semidiameter - refA0},
      {9, amHorizon, 0, -semidiameter - refA0},
      {4, amHorizon, 0, -refA0},
      {10, amHorizonDip, 0, -semidiameter - BennettRefraction(P, T, 0) - dip},
      {17, amHorizonDip, 0, -BennettRefraction(P, T, 0) - dip},
      // A critical altitude of 0 carries no semidiameter, for the Sun and Moon too.
      {10, amCriticalAlt, 0, -BennettRefraction(P, T, 0)},
      {9, amCriticalAlt, 0, -BennettRefraction(P, T, 0)},
      {10, amCriticalAlt, DegToRad(-6.0), DegToRad(-6.0) - BennettRefraction(P, T, DegToRad(-6.0))},
      // The almanacs' 34' below a level horizon whatever the weather and the height (the
      // observer stands 50 m up); the limb is added to the altitude.
      {10, amAlmanac, 0, -DegToRad(34.0 / 60)},
      {9, amAlmanac, 0, -DegToRad(34.0 / 60)},
      {4, amAlmanac, 0, -DegToRad(34.0 / 60)},
  };
  for (const Case& c : cases) {
    calc.SetBody(c.body);
    calc.SetAltitudeMode(c.mode);
    calc.SetCriticalAlt(c.critical);
    EXPECT_NEAR(static_cast<double>(calc.ThresholdAltitude(P, T)),
                static_cast<double>(c.expected), 1e-15)
        << int(c.body) << " mode " << int(c.mode);
  }
}

// The almanac convention: the upper limb with the semidiameter of the date, so the
// Sun rises as much earlier than its centre would as its limb is wide (about 16' at
// 50 N in March: 1.7 min), and the weather does not enter.
TEST_F(RCSCalculatorTest, AlmanacConventionTakesTheLimbAndNoWeather) {
  const auto rise = [this](TAltitudeMode mode, Real temperature) {
    TObserverData o = Observer(50, 0);
    o.SetTemperature(temperature);
    calc.SetObserverData(o);
    calc.SetBody(10);
    calc.SetAltitudeMode(mode);
    calc.SetJDStart(2460389.5);  // 2024-03-20
    calc.Calculate();
    EXPECT_EQ(calc.GetRCount(), 1);
    return static_cast<double>(calc.GetJDR().GetJD());
  };
  const double almanac = rise(amAlmanac, 10);
  EXPECT_EQ(rise(amAlmanac, 35), almanac);
  EXPECT_NE(rise(amHorizon, 35), rise(amHorizon, 10));
  // The centre 34' + 16.1' below the horizon against 34' alone: 16.1' of a rise at
  // about 9.6' a minute.
  calc.SetAltitudeMode(amCriticalAlt);
  calc.SetCriticalAlt(0);
  TObserverData o = Observer(50, 0);
  o.SetPressure(1010);
  calc.SetObserverData(o);
  calc.Calculate();
  const double centreOnRefractedHorizon = static_cast<double>(calc.GetJDR().GetJD());
  EXPECT_NEAR((centreOnRefractedHorizon - almanac) / kMinute, 1.7, 0.2);
}

// Quito, 2850 m: the almanacs reckon with a level horizon at the observer, so the
// almanac convention's rise and set there are those of a sea-level site but for the
// Moon's parallax (a fraction of a second); the sea horizon (dip mode) lowers the horizon
// by 1.7 deg and brings sunrise about 7 minutes earlier. The dip for the whole height had
// moved the almanac convention's times by as much.
TEST_F(RCSCalculatorTest, AlmanacConventionAtHeightKeepsALevelHorizon) {
  const auto events = [this](std::uint8_t body, TAltitudeMode mode, Real heightM) {
    calc.SetObserverData(Observer(-0.22, -78.51, heightM));
    calc.SetBody(body);
    calc.SetAltitudeMode(mode);
    calc.SetJDStart(2460480.5);  // 2024-06-20 0h UT
    calc.Calculate();
    EXPECT_GE(calc.GetRCount(), 1);
    EXPECT_GE(calc.GetSCount(), 1);
    return std::pair{static_cast<double>(calc.GetJDR().GetJD()), static_cast<double>(calc.GetJDS().GetJD())};
  };
  for (std::uint8_t body : {std::uint8_t{10}, std::uint8_t{9}}) {
    const auto level = events(body, amAlmanac, 0);
    const auto quito = events(body, amAlmanac, 2850);
    EXPECT_NEAR((quito.first - level.first) / kMinute, 0, 1.0 / 60) << int(body);
    EXPECT_NEAR((quito.second - level.second) / kMinute, 0, 1.0 / 60) << int(body);
  }
  const auto seaHorizon = events(10, amHorizonDip, 2850);
  const auto almanac = events(10, amAlmanac, 2850);
  EXPECT_LT((seaHorizon.first - almanac.first) / kMinute, -6);
  EXPECT_GT((seaHorizon.second - almanac.second) / kMinute, 6);
}

TEST_F(RCSCalculatorTest, StartHalfAnHourBeforeSunriseGivesOneRise) {
  calc.SetObserverData(Observer(29, -81));
  calc.SetJDStart(2458484.5);  // 2019-01-01 0h UT
  calc.Calculate();
  ASSERT_EQ(calc.GetRCount(), 1);
  const Real rise = calc.GetJDR().GetJD();
  calc.SetJDStart(rise - 0.5 / 24);
  calc.Calculate();
  EXPECT_EQ(calc.GetRCount(), 1);
  EXPECT_NEAR(static_cast<double>(calc.GetJDR().GetJD()), static_cast<double>(rise), 2 * kSecond);
  EXPECT_EQ(calc.GetDeltaR(), 0);
}

TEST_F(RCSCalculatorTest, PolarDaySunHasOnlyACulmination) {
  calc.SetObserverData(Observer(80, 0));
  calc.SetJDStart(2460482.5);  // 2024-06-21
  calc.Calculate();
  EXPECT_EQ(calc.GetRCount(), 0);
  EXPECT_EQ(calc.GetSCount(), 0);
  ASSERT_EQ(calc.GetCCount(), 1);
  // Local noon at Greenwich: 12h UT minus the equation of time (-1.7 min).
  EXPECT_NEAR(static_cast<double>(calc.GetJDC().GetJD()), 2460483.0 + 1.7 * kMinute, kMinute);
  // Polar night: the culmination is still found, below the horizon.
  calc.SetJDStart(2460300.5);  // 2023-12-21
  calc.Calculate();
  EXPECT_EQ(calc.GetRCount() + calc.GetSCount(), 0);
  EXPECT_EQ(calc.GetCCount(), 1);
}

// USNO: sunset at 81 W 29 N at 2019-08-19 0:01 UT and 2019-08-20 0:00 UT. The second one
// falls into the window of August 19 (at 23:59:5x UT); it must not be lost.
TEST_F(RCSCalculatorTest, SecondSetAtTheEndOfTheWindow) {
  calc.SetObserverData(Observer(29, -81));
  calc.SetJDStart(2458714.5);
  calc.Calculate();
  ASSERT_EQ(calc.GetSCount(), 2);
  EXPECT_NEAR(static_cast<double>(calc.GetJDS().GetJD()), 2458714.5 + 1 * kMinute, kMinute);
  EXPECT_NEAR(static_cast<double>(calc.GetJDS().GetJD() + calc.GetDeltaS()), 2458715.5, kMinute);
  // The next window starts after it and reports the following sunset.
  calc.SetJDStart(2458715.5);
  calc.Calculate();
  EXPECT_GT(calc.GetJDS().GetJD(), 2458716.4);
}

TEST_F(RCSCalculatorTest, MoonRisesTwiceInOneDayAtHighLatitude) {
  calc.SetObserverData(Observer(65, 0));
  calc.SetBody(9);
  calc.SetJDStart(2460488.5);  // 2024-06-30
  calc.Calculate();
  ASSERT_EQ(calc.GetRCount(), 2);
  EXPECT_LT(calc.GetDeltaR(), 1);
  const Real second = calc.GetJDR().GetJD() + calc.GetDeltaR();
  // The second rise is the first rise of a window opened two hours before it.
  calc.SetJDStart(second - 2.0 / 24);
  calc.Calculate();
  EXPECT_NEAR(static_cast<double>(calc.GetJDR().GetJD()), static_cast<double>(second), 2 * kSecond);
}

// The last short night before the polar day at 80 N 10 E: on 2024-04-12 the Sun rises at
// 0:26:15, sets at 22:55:37 and rises again at 23:42:46 UT (Swiss Ephemeris, the same
// threshold). The set and the second rise fall into one hourly interval; the first rise
// must not be replaced by the second, which lies too close to the window's end to be
// searched past.
TEST_F(RCSCalculatorTest, ShortNightBeforePolarDayKeepsBothRises) {
  calc.SetObserverData(Observer(80, 10));
  calc.SetJDStart(2460412.5);
  calc.Calculate();
  ASSERT_EQ(calc.GetRCount(), 2);
  ASSERT_EQ(calc.GetSCount(), 1);
  const auto at = [](int h, int m, int s) { return 2460412.5 + (h * 3600 + m * 60 + s) * kSecond; };
  EXPECT_NEAR(static_cast<double>(calc.GetJDR().GetJD()), at(0, 26, 15), 5 * kSecond);
  EXPECT_NEAR(static_cast<double>(calc.GetJDR().GetJD() + calc.GetDeltaR()), at(23, 42, 46),
              5 * kSecond);
  EXPECT_NEAR(static_cast<double>(calc.GetJDS().GetJD()), at(22, 55, 37), 5 * kSecond);
}

TEST_F(RCSCalculatorTest, FixedStarCrossesTheThresholdAndCulminatesOnTheMeridian) {
  const TObserverData o = Observer(29, -81);
  calc.SetObserverData(o);
  calc.SetBody(17);
  calc.SetJDStart(2460000.5);
  calc.Calculate();
  ASSERT_EQ(calc.GetRCount(), 1);
  ASSERT_EQ(calc.GetSCount(), 1);
  ASSERT_GE(calc.GetCCount(), 1);
  const TFixedStar& star = calc.GetFixedStar();
  const Real h0 = calc.ThresholdAltitude(1010, 10);
  const auto altitude = [&](Real jd) {
    const TObserverFrame f = SetupDefaultObserverFrame(ctx, o.GetGeoLatitude(), o.GetGeoLongitude(), jd);
    Real az = 0, alt = 0;
    EquatorialToHorizontal(ctx, f, star.GetRA(), star.GetDEC(), az, alt);
    return alt;
  };
  // Two-hour parabolas: about 0.05 deg (15 s) at 29 N.
  EXPECT_NEAR(static_cast<double>(RadToDeg(altitude(calc.GetJDR().GetJD()) - h0)), 0, 0.1);
  EXPECT_NEAR(static_cast<double>(RadToDeg(altitude(calc.GetJDS().GetJD()) - h0)), 0, 0.1);
  const TObserverFrame f =
      SetupDefaultObserverFrame(ctx, o.GetGeoLatitude(), o.GetGeoLongitude(), calc.GetJDC().GetJD());
  // The one-minute forward difference of the star's rate puts the culmination half a
  // minute early (0.12 deg of hour angle); the bisection stops at 0.00025 day.
  EXPECT_NEAR(static_cast<double>(RadToDeg(NormalizeSigned(f.LST - star.GetRA()))), -0.125, 0.1);
}

}  // namespace
}  // namespace qv
