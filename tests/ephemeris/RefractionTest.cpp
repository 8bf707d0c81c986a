/*
 * Checks the refraction table against its defaults, monotonicity, clamped and interpolated
 * lookups, published formulas and the inversion between true and apparent altitude. It also checks
 * that parameter changes and copies recompute the table, and that Bennett's formula scales with
 * pressure and absolute temperature. Read-only tests share one default table through the fixture,
 * and tests that change parameters build their own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/BennettRefraction.h"
#include "ephemeris/Refraction.h"

namespace qv {
namespace {

constexpr Real kArcsec = 4.8481368110953599e-6;  // radians
constexpr Real kArcmin = 60.0 * kArcsec;

Real Deg(Real d) { return DegToRad(d); }

// Building a table integrates 911 refraction integrals; share the default one.
class RefractionTableTest : public ::testing::Test {
 protected:
  static const TRefractionTable& Default() {
    // A function-local static is built on the first call only and then reused by every test of the
    // fixture.
    static const TRefractionTable table;
    return table;
  }
};

TEST_F(RefractionTableTest, DefaultsAreThoseOfAMidLatitudeSeaLevelSite) {
  const TRefractionTable& t = Default();
  EXPECT_NEAR(static_cast<double>(t.GetLatitude()), 0.8726646259971648, 1e-15);
  EXPECT_EQ(t.GetHeight(), 0.0);
  EXPECT_EQ(t.GetTemperature(), 10.0);
  EXPECT_EQ(t.GetHumidity(), 50.0);
  EXPECT_EQ(t.GetPressure(), 1010.0);
  EXPECT_EQ(t.GetLambda(), 0.574);
  EXPECT_EQ(t.GetAtmosphereModel().HT, 11000.0);
  EXPECT_EQ(t.GetAtmosphereModel().HS, 80000.0);
  EXPECT_EQ(t.GetAtmosphereModel().TL, 0.0065);
}

TEST_F(RefractionTableTest, TableDecreasesSteadilyToZeroAtTheZenith) {
  const TRefractionTable& t = Default();
  // Indices are tenths of a degree of apparent altitude, and each entry must exceed the next one.
  for (int i = TRefractionTable::kFirstIndex; i < TRefractionTable::kLastIndex; ++i) {
    ASSERT_GT(t.GetValue(i), t.GetValue(i + 1)) << "at " << i / 10.0 << " deg";
  }
  EXPECT_EQ(t.GetValue(TRefractionTable::kLastIndex), 0.0);
}

TEST_F(RefractionTableTest, LookupEndsAndInterpolation) {
  const TRefractionTable& t = Default();
  // At the zenith and beyond it, the lookup gives zero refraction.
  EXPECT_EQ(t.RefA(Deg(90)), 0.0);
  EXPECT_EQ(t.RefA(Deg(95)), 0.0);
  // Between 89.9 and 90 deg the table runs linearly into 0.
  EXPECT_NEAR(static_cast<double>(t.RefA(Deg(89.95))), t.GetValue(899) / 2, 1e-12);
  // Below -1 deg the value at -1 deg.
  EXPECT_EQ(t.RefA(Deg(-3)), static_cast<Real>(t.GetValue(-10)));
  // A lookup just below the first entry is clamped to it and not extrapolated.
  EXPECT_EQ(t.RefA(Deg(-1.05)), static_cast<Real>(t.GetValue(-10)));
  // Halfway between two entries.
  EXPECT_NEAR(static_cast<double>(t.RefA(Deg(0.05))), (t.GetValue(0) + t.GetValue(1)) / 2, 1e-12);
  // NaN is passed through and not clamped to an end of the table.
  EXPECT_TRUE(std::isnan(t.RefA(std::nanl(""))));
}

// The refraction integral against two outside formulas for standard air (10 deg C,
// 1010 mbar): Bennett's (1982) near the horizon, and the Astronomical Almanac's
// R = 0.00452 deg * P tan z / (273 + T) above 30 deg altitude.
TEST_F(RefractionTableTest, AgreesWithPublishedFormulas) {
  const TRefractionTable& t = Default();
  struct Case {
    double altDeg;
    double toleranceArcmin;
  };
  // Measured differences from Bennett: 0.77' at 0 deg, 0.34' at 1 deg, below 0.13' above.
  for (const Case c : {Case{0.0, 0.9}, Case{0.5, 0.7}, Case{1.0, 0.4}, Case{2.0, 0.15},
                       Case{5.0, 0.15}, Case{10.0, 0.15}, Case{30.0, 0.1}}) {
    const Real bennett = BennettRefraction(1010, 10, Deg(c.altDeg));
    // Both values are compared in arcminutes, with a tolerance that widens toward the horizon.
    EXPECT_NEAR(static_cast<double>(t.RefA(Deg(c.altDeg)) / kArcmin),
                static_cast<double>(bennett / kArcmin), c.toleranceArcmin)
        << c.altDeg << " deg";
  }
  for (double alt : {30.0, 45.0, 60.0, 75.0}) {
    // At 45 deg, tan z is 1, so 0.00452 * 1010 / 283 gives 0.01613 deg, about 58.1 arcseconds.
    const Real almanacDeg = 0.00452 * 1010 * std::tan(Deg(90 - alt)) / (273 + 10);
    EXPECT_NEAR(static_cast<double>(t.RefA(Deg(alt)) / kArcsec),
                static_cast<double>(almanacDeg * 3600), 1.0)
        << alt << " deg";
  }
}

TEST_F(RefractionTableTest, ApparentFromTrueInvertsTrueFromApparent) {
  const TRefractionTable& t = Default();
  // The 0.37 deg step samples altitudes between the table's tenth-degree entries, from -1 up to
  // 89.73 deg.
  for (double alt = -1.0; alt <= 90.0; alt += 0.37) {
    const Real a = Deg(alt);
    EXPECT_NEAR(static_cast<double>(t.AfT(t.TfA(a))), static_cast<double>(a),
                static_cast<double>(kArcsec))
        << alt << " deg";
  }
  // Refraction is zero at 90 deg, so the inversion there is exact.
  EXPECT_EQ(t.AfT(Deg(90)), Deg(90));
}

TEST(RefractionTable, EveryParameterChangeRecomputes) {
  TRefractionTable t;
  const Real standard = t.RefA(0);
  t.SetTemperature(-20);
  const Real cold = t.RefA(0);
  EXPECT_GT(cold, standard);
  t.SetTemperature(10);
  // Going back to the old temperature must restore the old value, so no state is left over from
  // the cold table.
  EXPECT_NEAR(static_cast<double>(t.RefA(0)), static_cast<double>(standard), 1e-15);
  // The arguments are latitude, height, temperature, humidity and pressure, as the getters below
  // confirm.
  t.Calculate(Deg(-33.9), 120, 25, 80, 1015);
  EXPECT_EQ(t.GetHumidity(), 80);
  EXPECT_EQ(t.GetHeight(), 120);
  TRefractionTable copy;
  copy.SetLambda(0.45);
  EXPECT_NE(copy.RefA(0), standard);
  // Assign takes over every parameter, the wavelength included, together with the values read from
  // the table.
  copy.Assign(t);
  EXPECT_EQ(copy.GetLambda(), t.GetLambda());
  EXPECT_EQ(copy.GetPressure(), 1015);
  EXPECT_EQ(copy.RefA(Deg(0.33)), t.RefA(Deg(0.33)));
}

TEST(RefractionTable, HalfThePressureHalvesTheRefractionHighUp) {
  TRefractionTable full;
  TRefractionTable half;
  half.SetPressure(505);
  // 505 is half of 1010, and at 45 deg the refraction is close to proportional to pressure.
  EXPECT_NEAR(static_cast<double>(half.RefA(Deg(45)) / full.RefA(Deg(45))), 0.5, 0.005);
}

TEST(RefractionTable, ExtremeInputsEndWithoutHanging) {
  TRefractionTable t;
  t.SetHeight(20000);  // above the tropopause: outside the model, but the table is filled
  // The test passes as long as filling the table ends and the zenith entry is still zero.
  EXPECT_EQ(t.GetValue(TRefractionTable::kLastIndex), 0.0);
}

TEST(BennettRefraction, ScalesWithPressureAndTemperature) {
  const Real atHorizon = BennettRefraction(1010, 10, 0);
  EXPECT_NEAR(static_cast<double>(atHorizon),
              0.0002908882087 / std::tan(7.31 / 4.4 * 3.14159265358979323846 / 180), 1e-16);
  EXPECT_NEAR(static_cast<double>(atHorizon / kArcmin), 34.5, 0.05);
  EXPECT_NEAR(static_cast<double>(BennettRefraction(505, 10, 0) / atHorizon), 0.5, 1e-15);
  // -273 + 566 is 293 deg C, that is 566 K, which is twice the 283 K of 10 deg C, so the
  // refraction halves.
  EXPECT_NEAR(static_cast<double>(BennettRefraction(1010, -273 + 566, 0) / atHorizon), 0.5, 1e-15);
  EXPECT_NEAR(static_cast<double>(BennettRefraction(1010, 10, Deg(90)) / kArcsec), 0.0, 0.1);
}

}  // namespace
}  // namespace qv
