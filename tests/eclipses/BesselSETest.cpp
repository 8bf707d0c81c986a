// Solar eclipses from Besselian elements: loading a Table_12 record and the local
// circumstances at sites inside, beside and outside the shadow paths.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "FakeCatalogueRecord.h"
#include "SolarEclipseFixtures.h"
#include "eclipses/BesselSE.h"
#include "time/DeltaTModel.h"

namespace qv {
namespace {

constexpr double kSecond = 1.0 / 86400.0;  // days
constexpr double kMinute = 60.0 * kSecond;

// Julian day of a UT instant on 2017 August 21.
double Aug21UT(int h, int m, double s = 0) { return 2457986.5 + (h + m / 60.0 + s / 3600.0) / 24.0; }

TBesselianElements Load(const test::FakeCatalogueRecord& r) {
  TBesselianElements e;
  e.ReadFromDataSet(r, BuiltInDeltaTModel());
  return e;
}

TBesselianElements::TLocalCircumstances Site(double latitudeNorth, double longitudeWest) {
  TBesselianElements::TLocalCircumstances lc;
  lc.Latitude = latitudeNorth;
  lc.Longitude = longitudeWest;
  return lc;
}

TEST(BesselianElements, CreateGivesAnEmptyEclipseOfTypeN) {
  const TBesselianElements e;
  EXPECT_EQ(e.GetEclipseType(), "N");
  EXPECT_EQ(e.GetDT(), "");
  EXPECT_EQ(e.GetJDE(), 0);
  EXPECT_EQ(e.GetSaros(), 0);
  EXPECT_EQ(e.GetDeltaT(), 0);
  EXPECT_EQ(e.X(2451545.0), 0);
}

TEST(BesselianElements, ReadFromDataSetMapsEveryColumn) {
  const TBesselianElements e = Load(test::Eclipse2017Aug21());
  EXPECT_EQ(e.GetSaros(), 145);
  EXPECT_EQ(e.GetLunation(), 218);
  EXPECT_EQ(e.GetCatNo(), 9546);
  EXPECT_EQ(e.GetT0(), 18);
  EXPECT_EQ(e.GetEclipseType(), "T");
  EXPECT_DOUBLE_EQ(static_cast<double>(e.GetGamma()), 0.43671);
  EXPECT_DOUBLE_EQ(static_cast<double>(e.GetMagnitude()), 1.03059);
  EXPECT_DOUBLE_EQ(static_cast<double>(e.GetTanF1()), 0.0046222);
  EXPECT_DOUBLE_EQ(static_cast<double>(e.GetTanF2()), 0.0045992);
  EXPECT_DOUBLE_EQ(static_cast<double>(e.GetJD0()), 2457987.25);
  EXPECT_EQ(e.GetDT(), "2017-08-21  18:26:40");
  // Delta T of the built-in model in 2017: about 68.6 s.
  EXPECT_NEAR(static_cast<double>(e.GetDeltaT()) * 86400.0, 68.6, 1.0);

  // The polynomials at t = 0 and t = 1 h: each coefficient lands in its place. A Julian date
  // in double resolves 20 microseconds, so t = 1 h carries about 5e-9 h.
  const Real jd0 = e.GetJD0(), jd1 = jd0 + 1.0 / 24.0;
  EXPECT_NEAR(static_cast<double>(e.X(jd0)), -0.129571, 1e-12);
  EXPECT_NEAR(static_cast<double>(e.X(jd1)), -0.129571 + 0.5406426 - 0.0000294 - 0.0000081, 1e-8);
  EXPECT_NEAR(static_cast<double>(e.Y(jd1)), 0.485416 - 0.14164 - 0.0000905 + 0.00000205, 1e-8);
  EXPECT_NEAR(static_cast<double>(e.d(jd1)), 11.86696 - 0.013622 - 0.000002, 1e-8);
  EXPECT_NEAR(static_cast<double>(e.M(jd1)), 89.24543 + 15.00394, 1e-6);
  EXPECT_NEAR(static_cast<double>(e.L1(jd1)), 0.542093 + 0.0001241 - 0.0000118, 1e-8);
  EXPECT_NEAR(static_cast<double>(e.L2(jd1)), -0.004025 + 0.0001234 - 0.0000117, 1e-8);
  EXPECT_NEAR(static_cast<double>(e.dX(jd1)), 0.5406426 + 2 * -0.0000294 + 3 * -0.0000081, 1e-8);
  EXPECT_NEAR(static_cast<double>(e.dY(jd1)), -0.14164 + 2 * -0.0000905 + 3 * 0.00000205, 1e-8);
}

TEST(BesselianElements, MissingColumnPropagatesTheReaderError) {
  test::FakeCatalogueRecord r = test::Eclipse2017Aug21();
  r.Erase("L21");
  TBesselianElements e;
  EXPECT_THROW(e.ReadFromDataSet(r, BuiltInDeltaTModel()), std::runtime_error);
}

TEST(BesselianElements, ColumnNamesAreNotCaseSensitive) {
  test::FakeCatalogueRecord r = test::Eclipse2017Aug21();
  r.Erase("TanF2");
  r.Set("TANF2", 0.5);
  EXPECT_DOUBLE_EQ(static_cast<double>(Load(r).GetTanF2()), 0.5);
}

// Nashville (36.1627 N, 86.7816 W) lay inside the path of totality of 2017 August 21.
// Published times (NASA, to the minute, CDT = UT - 5 h): partial eclipse begins 11:58,
// totality 13:27 to 13:29, partial eclipse ends 14:54; totality lasted 1 min 57 s.
TEST(BesselianElements, TotalEclipseAtNashville) {
  const TBesselianElements e = Load(test::Eclipse2017Aug21());
  auto lc = Site(36.1627, 86.7816);
  ASSERT_TRUE(e.LocalCircumstances(lc));
  EXPECT_EQ(lc.EclipseType, 'T');
  EXPECT_NEAR(lc.JD0, Aug21UT(16, 58, 30), kMinute);
  EXPECT_NEAR(lc.JD1, Aug21UT(18, 27, 30), kMinute);
  EXPECT_NEAR(lc.JD3, Aug21UT(18, 29, 30), kMinute);
  EXPECT_NEAR(lc.JD4, Aug21UT(19, 54, 30), kMinute);
  EXPECT_NEAR(lc.JD3 - lc.JD1, 117 * kSecond, 3 * kSecond);
  EXPECT_LT(lc.JD0, lc.JD1);
  EXPECT_LT(lc.JD1, lc.JD2);
  EXPECT_LT(lc.JD2, lc.JD3);
  EXPECT_LT(lc.JD3, lc.JD4);
  EXPECT_GT(lc.Magnitude, 1.0);
  // Early afternoon in late summer at 36 N: the Sun stands high.
  EXPECT_GT(lc.SA0, 55);
  EXPECT_GT(lc.SA2, 60);
  EXPECT_GT(lc.SA4, 50);
  EXPECT_GT(lc.SA0, lc.SA4);  // the Sun sinks through the eclipse
}

// At NASA's point of greatest eclipse the local circumstances reproduce the canon:
// 2017 Aug 21, 36.96635 N 87.66388 W: 18:26:40 TD, central duration 2 min 40.1 s,
// magnitude 1.03059, Sun's altitude 63.9 deg. 2023 Oct 14 (annular), 11.36796 N
// 83.09216 W: 18:00:41 TD, 5 min 17.2 s, magnitude 0.95204, altitude 67.9 deg.
struct GreatestEclipseCase {
  const char* name;
  test::FakeCatalogueRecord (*record)();
  double latitude, longitudeWest;
  char type;
  double centralSeconds, magnitude, sunAltitude;
};

class BesselianGreatestEclipse : public ::testing::TestWithParam<GreatestEclipseCase> {};

TEST_P(BesselianGreatestEclipse, ReproducesTheCanon) {
  const GreatestEclipseCase& c = GetParam();
  const TBesselianElements e = Load(c.record());
  auto lc = Site(c.latitude, c.longitudeWest);
  ASSERT_TRUE(e.LocalCircumstances(lc));
  EXPECT_EQ(lc.EclipseType, c.type);
  EXPECT_NEAR(lc.JD2 + e.GetDeltaT(), e.GetJDE(), 5 * kSecond);  // maximum, back in TD
  EXPECT_NEAR(lc.JD3 - lc.JD1, c.centralSeconds * kSecond, 1.5 * kSecond);
  // The local magnitude is the fraction of the Sun's diameter covered; on the shadow axis
  // that is (1 + k)/2 for the ratio k of the apparent diameters, the canon's magnitude.
  EXPECT_NEAR(lc.Magnitude, (1 + c.magnitude) / 2, 0.0005);
  EXPECT_NEAR(lc.SA2, c.sunAltitude, 0.1);
  EXPECT_LT(lc.JD1, lc.JD2);
  EXPECT_LT(lc.JD2, lc.JD3);
}

INSTANTIATE_TEST_SUITE_P(
    Canon, BesselianGreatestEclipse,
    ::testing::Values(GreatestEclipseCase{"Total2017", test::Eclipse2017Aug21, 36.96635, 87.66388, 'T',
                                          160.1, 1.03059, 63.9},
                      GreatestEclipseCase{"Annular2023", test::Eclipse2023Oct14, 11.36796, 83.09216,
                                          'A', 317.2, 0.95204, 67.9}),
    [](const auto& info) { return std::string(info.param.name); });

// New York saw only the partial phase in 2017: no second or third contact, which hold
// 0 - DeltaT after the conversion to UT.
TEST(BesselianElements, PartialEclipseBesideThePath) {
  const TBesselianElements e = Load(test::Eclipse2017Aug21());
  auto lc = Site(40.7128, 74.0060);
  ASSERT_TRUE(e.LocalCircumstances(lc));
  EXPECT_EQ(lc.EclipseType, 'P');
  EXPECT_GT(lc.Magnitude, 0.6);
  EXPECT_LT(lc.Magnitude, 0.8);
  EXPECT_DOUBLE_EQ(static_cast<double>(lc.JD1), static_cast<double>(-e.GetDeltaT()));
  EXPECT_DOUBLE_EQ(static_cast<double>(lc.JD3), static_cast<double>(-e.GetDeltaT()));
  EXPECT_EQ(lc.SA1, 0);
  EXPECT_EQ(lc.SA3, 0);
  EXPECT_LT(lc.JD0, lc.JD2);
  EXPECT_LT(lc.JD2, lc.JD4);
}

// NASA RP 1369 (Espenak & Anderson), table 11a, 1997 March 9, Angkor Wat (13 deg 26' N,
// 103 deg 52' E): partial, maximum 23:57:33.7 UT on March 8, Sun's altitude 9 deg,
// magnitude 0.262.
TEST(BesselianElements, PartialEclipseAtSunriseAtAngkorWat) {
  const TBesselianElements e = Load(test::Eclipse1997Mar9());
  auto lc = Site(13 + 26 / 60.0, -(103 + 52 / 60.0));
  e.LocalCircumstances(lc);
  EXPECT_EQ(lc.EclipseType, 'P');
  const double maximumUT = 2450515.5 + (23 + 57 / 60.0 + 33.7 / 3600.0) / 24.0;
  EXPECT_NEAR(lc.JD2, maximumUT, 5 * kSecond);
  EXPECT_NEAR(lc.SA2, 9.0, 0.5);
  EXPECT_NEAR(lc.Magnitude, 0.262, 0.002);
  // The eclipse began before sunrise there.
  EXPECT_LT(lc.SA0, 0);
}

// Sydney is on the night side on 2017 August 21: no eclipse; nothing is converted to UT
// and no contact is computed.
TEST(BesselianElements, SiteOutsideThePenumbraSeesNoEclipse) {
  const TBesselianElements e = Load(test::Eclipse2017Aug21());
  auto lc = Site(-33.8688, -151.2093);
  EXPECT_FALSE(e.LocalCircumstances(lc));
  EXPECT_EQ(lc.EclipseType, 'N');
  EXPECT_EQ(lc.JD0, 0);
  EXPECT_EQ(lc.JD4, 0);
  EXPECT_EQ(lc.SA2, 0);
  EXPECT_NEAR(lc.JD2, e.GetJDE(), 0.5);  // the last iterate, in TD
}

// Towards the edge of the penumbra the eclipse shrinks to a point in time: the partial
// phase's half-duration goes to 0 with the magnitude and the contacts close on the
// maximum.
TEST(BesselianElements, ContactsCloseOnTheMaximumAtThePenumbraEdge) {
  const TBesselianElements e = Load(test::Eclipse2017Aug21());
  // Bisect along the meridian of 100 W for the southern limit of the penumbra.
  double inside = 30, outside = -60;
  auto north = Site(inside, 100), south = Site(outside, 100);
  e.LocalCircumstances(north);
  e.LocalCircumstances(south);
  ASSERT_EQ(north.EclipseType, 'P');
  ASSERT_EQ(south.EclipseType, 'N');
  for (int i = 0; i < 60; ++i) {
    const double mid = 0.5 * (inside + outside);
    auto lc = Site(mid, 100);
    e.LocalCircumstances(lc);
    (lc.EclipseType == 'P' ? inside : outside) = mid;
  }
  auto lc = Site(inside, 100);
  e.LocalCircumstances(lc);
  EXPECT_EQ(lc.EclipseType, 'P');
  EXPECT_LT(lc.Magnitude, 1e-4);
  EXPECT_LT(lc.JD4 - lc.JD0, 2 * kMinute);
  EXPECT_LE(lc.JD0, lc.JD2 + kSecond);
  EXPECT_GE(lc.JD4, lc.JD2 - kSecond);
}

// Elements on which the iteration for the maximum never settles: for an observer at the
// pole with d = 0, the correction is Newton's step for X(t) = 0, and
// X = t^3 - 2t + 2 cycles between t = 0 and t = 1 h for ever.
TEST(BesselianElements, MaximumThatDoesNotConvergeGivesFalseAndTypeN) {
  const double jd = 2451545.0;
  test::FakeCatalogueRecord r = test::Table12Record(jd, jd, 0, 1, 1, 1, "P", 0, 0.5, {2, -2, 0, 1},
                                                    {0.3, 0, 0, 0}, {0, 0, 0}, {0, 15},
                                                    {0.55, 0, 0}, {0.01, 0, 0}, 0.0046, 0.0046);
  const TBesselianElements e = Load(r);
  auto lc = Site(90, 0);
  EXPECT_FALSE(e.LocalCircumstances(lc));
  EXPECT_EQ(lc.EclipseType, 'N');
  EXPECT_EQ(lc.Magnitude, 0);
  // Twenty-five steps from t = 0 end on t = 1 h, left in TD.
  EXPECT_NEAR(lc.JD2, jd + 1.0 / 24.0, 1e-9);
}

}  // namespace
}  // namespace qv
