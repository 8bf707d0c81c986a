// Lunar eclipses: loading a Table_14 record, the phase instants, and the Moon's place in
// the observer's sky at each.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "LunarEclipseFixtures.h"
#include "eclipses/LunarEclipses.h"
#include "ephemeris/EphemerisContext.h"
#include "time/DeltaTModel.h"

namespace qv {
namespace {

constexpr double kSecond = 1.0 / 86400.0;  // days
constexpr double kHour = 1.0 / 24.0;
constexpr double kAltitudeTolDeg = 0.02;
constexpr double kDistanceTolAU = 2e-6;  // 300 km: the simple lunar parallax

class LunarEclipseTest : public ::testing::Test {
 protected:
  TLunarEclipse Load(const test::FakeCatalogueRecord& r) const {
    TLunarEclipse e;
    e.ReadFromDataSet(r, FContext.DeltaT());
    return e;
  }
  TLunarEclipse::TLocalCircumstances Observe(const TLunarEclipse& e, double latitudeNorth,
                                             double longitudeWest) {
    TLunarEclipse::TLocalCircumstances lc;
    lc.Latitude = DegToRad(static_cast<Real>(latitudeNorth));
    lc.Longitude = DegToRad(static_cast<Real>(longitudeWest));
    e.LocalCirumstances(lc, FContext);
    return lc;
  }
  TEphemerisContext FContext;
};

TEST_F(LunarEclipseTest, ReadFromDataSetScalesTheStoredNumbers) {
  const TLunarEclipse e = Load(test::Lunar2022Nov8());
  EXPECT_EQ(e.GetCatNo(), 9701);
  EXPECT_EQ(e.GetSaros(), 136);
  EXPECT_EQ(e.GetLunation(), 282);
  EXPECT_DOUBLE_EQ(e.GetJD(), 2459891.958587963);
  EXPECT_DOUBLE_EQ(e.GetGamma(), 0.257);
  EXPECT_DOUBLE_EQ(e.GetMagPenumbra(), 2.4143);
  EXPECT_DOUBLE_EQ(e.GetMagUmbra(), 1.3589);
  EXPECT_DOUBLE_EQ(e.GetDurationPenumbra(), 353.9 / 60.0);
  EXPECT_DOUBLE_EQ(e.GetDurationPartial(), 219.8 / 60.0);
  EXPECT_DOUBLE_EQ(e.GetDurationTotal(), 85.0 / 60.0);
  EXPECT_EQ(e.GetEclipseType(), "T+");
  EXPECT_EQ(e.GetQSE(), "p-");
  EXPECT_DOUBLE_EQ(e.GetdeltaT(), static_cast<double>(FContext.DeltaT().ComputeDeltaT(2459891.958587963)));
  EXPECT_NEAR(static_cast<double>(e.RA(2)), 43.45058905 + 2 * 0.5168956195 + 4 * 0.000348278048, 1e-9);
  EXPECT_NEAR(static_cast<double>(e.DEC(-1)), 16.8518546 - 0.2004577833 - 0.0007244152109, 1e-9);
  EXPECT_NEAR(static_cast<double>(e.R(0)), 0.002611353586, 1e-15);
}

TEST_F(LunarEclipseTest, MissingColumnPropagatesTheReaderError) {
  test::FakeCatalogueRecord r = test::Lunar2022Nov8();
  r.Erase("QSE");
  TLunarEclipse e;
  EXPECT_THROW(e.ReadFromDataSet(r, FContext.DeltaT()), std::runtime_error);
}

// Phase instants: symmetric about greatest eclipse by the catalogued durations, each
// converted from TD to UT with the Delta T of the instant itself.
TEST_F(LunarEclipseTest, TotalEclipsePhaseInstants) {
  const TLunarEclipse e = Load(test::Lunar2022Nov8());
  const auto lc = Observe(e, 21.3069, 157.8583);
  const double jd = e.GetJD();
  const double half[7] = {-353.9, -219.8, -85.0, 0, 85.0, 219.8, 353.9};
  for (int i = 0; i < 7; ++i) {
    const double td = jd + half[i] / 2 / 1440.0;
    EXPECT_NEAR(lc.JD[i], static_cast<double>(FContext.DeltaT().ConvertTDToUT(td)), 1e-3 * kSecond)
        << "phase " << i;
  }
  EXPECT_NEAR(lc.JD[6] - lc.JD[0], 353.9 / 1440.0, 0.01 * kSecond);
}

// A penumbral duration of 4.0 h places the penumbral contacts 2 h either side.
TEST_F(LunarEclipseTest, PenumbralDurationIsInHours) {
  test::FakeCatalogueRecord r = test::Lunar2020Jan10();
  r.Set("DurationPen", 4.0);
  const TLunarEclipse e = Load(r);
  const auto lc = Observe(e, 0, 0);
  EXPECT_NEAR(lc.JD[3] - lc.JD[0], 2 * kHour, 0.01 * kSecond);
  EXPECT_NEAR(lc.JD[6] - lc.JD[3], 2 * kHour, 0.01 * kSecond);
}

// Phases that do not occur keep JD 0 and altitude -1.
TEST_F(LunarEclipseTest, PhasesThatDoNotOccurStayEmpty) {
  struct Case {
    test::FakeCatalogueRecord (*record)();
    bool computed[7];
  };
  const Case cases[] = {
      {test::Lunar2020Jan10, {true, false, false, true, false, false, true}},  // penumbral
      {test::Lunar2023Oct28, {true, true, false, true, false, true, true}},    // partial
  };
  for (const Case& c : cases) {
    const TLunarEclipse e = Load(c.record());
    const auto lc = Observe(e, 30, -30);
    for (int i = 0; i < 7; ++i) {
      SCOPED_TRACE(e.GetEclipseType() + " phase " + std::to_string(i));
      if (c.computed[i]) {
        EXPECT_GT(lc.JD[i], 1);
        EXPECT_GT(lc.Moon[i].Distance, 0);
      } else {
        EXPECT_EQ(lc.JD[i], 0);
        EXPECT_EQ(lc.Moon[i].Altitude, -1);
        EXPECT_EQ(lc.Moon[i].Azimuth, 0);
        EXPECT_EQ(lc.Moon[i].Distance, 0);
      }
    }
  }
}

// The Moon's topocentric place against DE431 (Swiss Ephemeris, topocentric apparent place
// and swe_azalt without refraction, by the tool named in LunarEclipseFixtures.h) at the
// start, maximum and end of the eclipse of 2022 November 8, from Honolulu, where all of
// it was seen. Azimuths from the south.
TEST_F(LunarEclipseTest, MoonPlaceAtHonoluluMatchesDe431) {
  const TLunarEclipse e = Load(test::Lunar2022Nov8());
  const auto lc = Observe(e, 21.3069, 157.8583);
  EXPECT_TRUE(lc.Observable);
  struct Reference {
    int phase;
    double azimuth, altitude, distance;
  };
  const Reference refs[] = {{0, 274.0669, 59.1116, 0.00257172},
                            {3, 68.9074, 78.4134, 0.00256959},
                            {6, 95.5650, 38.4727, 0.00258760}};
  for (const Reference& r : refs) {
    SCOPED_TRACE(r.phase);
    const TLunarEclipse::TMoonPlace& m = lc.Moon[r.phase];
    EXPECT_NEAR(static_cast<double>(m.Azimuth), r.azimuth, 0.02);
    EXPECT_NEAR(static_cast<double>(m.Altitude), r.altitude, kAltitudeTolDeg);
    EXPECT_NEAR(static_cast<double>(m.Distance), r.distance, kDistanceTolAU);
  }
  // The apparent diameter at the last instant: 2 arcsin(1.16178e-5 AU / distance).
  EXPECT_NEAR(lc.AppDiaMoon, 2 * std::asin(1.16178e-5 / 0.0025876) * 180 / std::numbers::pi * 3600, 1.0);
}

// From Berlin the Moon was below the horizon through the whole eclipse; from Kolkata it
// rose during it (DE431: altitude -39.27 deg at the start, +3.40 at the end of totality,
// +33.11 at the end).
TEST_F(LunarEclipseTest, ObservableOnlyWithTheMoonAboveTheHorizon) {
  const TLunarEclipse e = Load(test::Lunar2022Nov8());
  const auto berlin = Observe(e, 52.52, -13.405);
  EXPECT_FALSE(berlin.Observable);
  for (const auto& m : berlin.Moon) EXPECT_LT(m.Altitude, 0);

  const auto kolkata = Observe(e, 22.5726, -88.3639);
  EXPECT_TRUE(kolkata.Observable);
  EXPECT_NEAR(static_cast<double>(kolkata.Moon[0].Altitude), -39.2730, kAltitudeTolDeg);
  EXPECT_NEAR(static_cast<double>(kolkata.Moon[4].Altitude), 3.3964, kAltitudeTolDeg);
  EXPECT_NEAR(static_cast<double>(kolkata.Moon[6].Altitude), 33.1116, kAltitudeTolDeg);
  EXPECT_LT(kolkata.Moon[3].Altitude, 0);
}

// Seen only at the start of the penumbral phase, with the Moon setting right after:
// still observable.
TEST_F(LunarEclipseTest, ObservableWhenOnlyTheFirstInstantIsAboveTheHorizon) {
  const TLunarEclipse e = Load(test::Lunar2022Nov8());
  // Walk east from New York (Moon setting during the eclipse) until only the first
  // instant keeps the Moon up.
  for (double eastLongitude = -74.0; eastLongitude < 0; eastLongitude += 0.25) {
    const auto lc = Observe(e, 40.7128, -eastLongitude);
    if (lc.Moon[0].Altitude > 0 && lc.Moon[1].Altitude <= 0) {
      EXPECT_TRUE(lc.Observable);
      return;
    }
  }
  ADD_FAILURE() << "no site found where only the first instant is seen";
}

TEST_F(LunarEclipseTest, EmptyEclipseComputesNothing) {
  const TLunarEclipse e;
  const auto lc = Observe(e, 10, 10);
  EXPECT_FALSE(lc.Observable);
  EXPECT_EQ(lc.AppDiaMoon, 0);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(lc.JD[i], 0);
}

}  // namespace
}  // namespace qv
