// Transits of Mercury and Venus: loading a Table_13 record, the geocentric phase against
// NASA's transit catalogues, and the local circumstances.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "TransitFixtures.h"
#include "eclipses/TransitElements.h"
#include "time/DeltaTModel.h"

namespace qv {
namespace {

constexpr double kSecond = 1.0 / 86400.0;  // days
constexpr double kMinute = 60.0 * kSecond;
constexpr double kArcsecond = 1.0;

TTransitElements Load(const test::FakeCatalogueRecord& r) {
  TTransitElements e;
  e.ReadFromDataSet(r, BuiltInDeltaTModel());
  return e;
}

TTransitElements::TLocalCircumstances Site(double latitudeNorth, double longitudeWest) {
  TTransitElements::TLocalCircumstances lc;
  lc.Latitude = latitudeNorth;
  lc.Longitude = longitudeWest;
  return lc;
}

// Julian day of a UT instant given as day of month, hour, minute.
double UT(double jdMidnightOfMonthDay0, int day, int h, int m, double s = 0) {
  return jdMidnightOfMonthDay0 + day + (h + m / 60.0 + s / 3600.0) / 24.0;
}
constexpr double kJune2012Day0 = 2456078.5;  // 2012 May 31, 0h
constexpr double kMay1937Day0 = 2428653.5;   // 1937 April 30, 0h

TEST(TransitElements, ReadFromDataSetMapsEveryColumn) {
  const TTransitElements e = Load(test::Venus2012Jun6());
  EXPECT_EQ(e.GetBody(), 1);
  EXPECT_EQ(e.GetSeries(), 0);
  EXPECT_EQ(e.GetT0(), 1);
  EXPECT_DOUBLE_EQ(static_cast<double>(e.GetJD0()), 2456084.5);
  EXPECT_NEAR(static_cast<double>(e.GetdeltaT()) * 86400.0, 66.9, 1.0);  // the built-in model, 2012
  EXPECT_NEAR(static_cast<double>(e.X(1)), 20.37877418 + 232.6646632 + 0.01607201594 - 7.971795615e-05, 1e-9);
  EXPECT_NEAR(static_cast<double>(e.dY(1)), -60.56020216 + 2 * 0.06694509318 + 3 * 3.486790761e-05, 1e-9);
  EXPECT_NEAR(static_cast<double>(e.d(1)), 22.67326875 + 0.004233999549 - 5.747602171e-06, 1e-12);
  EXPECT_NEAR(static_cast<double>(e.M(1)), 195.3353678 + 14.99811312 - 1.121864998e-06, 1e-9);
  EXPECT_NEAR(static_cast<double>(e.d1(0)), 22.83091251, 1e-12);
  EXPECT_NEAR(static_cast<double>(e.M1(0)), 195.3415098, 1e-12);
  EXPECT_NEAR(static_cast<double>(e.R(0)), 1.014739072, 1e-12);
  EXPECT_NEAR(static_cast<double>(e.delta(0)), 0.2887029682, 1e-12);
}

TEST(TransitElements, SeriesLetterAndMissingColumn) {
  test::FakeCatalogueRecord r = test::Venus2012Jun6();
  r.Set("Series", std::string("C"));
  EXPECT_EQ(Load(r).GetSeries(), 2);
  r.Set("Series", std::string(""));
  EXPECT_EQ(Load(r).GetSeries(), 0);
  r.Erase("delta2");
  TTransitElements e;
  EXPECT_THROW(e.ReadFromDataSet(r, BuiltInDeltaTModel()), std::runtime_error);
}

TEST(TransitElements, PlanetSemidiameterByBody) {
  TTransitElements e;
  EXPECT_DOUBLE_EQ(static_cast<double>(e.BodySemidiameterAt1AU()), 3.3629);
  e.SetBody(1);
  EXPECT_DOUBLE_EQ(static_cast<double>(e.BodySemidiameterAt1AU()), 8.41);
  e.SetBody(7);  // any body but Mercury counts as Venus
  EXPECT_DOUBLE_EQ(static_cast<double>(e.BodySemidiameterAt1AU()), 8.41);
}

// NASA (Espenak), transit of Venus 2012 June 5/6, geocentric UT: I 22:09, II 22:27,
// greatest 01:29, III 04:32, IV 04:49; least distance 554.4".
TEST(TransitElements, GeocentricPhaseOfVenus2012MatchesNasa) {
  const TTransitElements e = Load(test::Venus2012Jun6());
  TGeocentricPhase g;
  ASSERT_TRUE(e.CalcGeocentricPhase(g));
  EXPECT_TRUE(g.HasContacts);
  EXPECT_TRUE(g.HasInteriorContacts);
  EXPECT_EQ(g.Body, 1);
  EXPECT_NEAR(BuiltInDeltaTModel().ConvertTDToUT(g.JD0), UT(kJune2012Day0, 5, 22, 9), kMinute);
  EXPECT_NEAR(BuiltInDeltaTModel().ConvertTDToUT(g.JD1), UT(kJune2012Day0, 5, 22, 27), kMinute);
  EXPECT_NEAR(BuiltInDeltaTModel().ConvertTDToUT(g.JDM), UT(kJune2012Day0, 6, 1, 29), kMinute);
  EXPECT_NEAR(BuiltInDeltaTModel().ConvertTDToUT(g.JD2), UT(kJune2012Day0, 6, 4, 32), kMinute);
  EXPECT_NEAR(BuiltInDeltaTModel().ConvertTDToUT(g.JD3), UT(kJune2012Day0, 6, 4, 49), kMinute);
  EXPECT_NEAR(g.LAD, 554.4, 0.5 * kArcsecond);
  EXPECT_NEAR(g.sSun, 959.63 / 1.01474, 0.1);
  EXPECT_NEAR(g.sBody, 8.41 / 0.28870, 0.01);
  // Venus enters at the Sun's eastern limb north of the centre and leaves in the west.
  EXPECT_GT(g.P0, 0);
  EXPECT_LT(g.P0, 90);
  EXPECT_GT(g.P3, 270);
  EXPECT_LT(g.P3, 360);
  // Exterior contacts lie outside the interior ones, symmetric about the least distance.
  EXPECT_LT(g.JD0, g.JD1);
  EXPECT_LT(g.JD1, g.JDM);
  EXPECT_LT(g.JDM, g.JD2);
  EXPECT_LT(g.JD2, g.JD3);
  EXPECT_NEAR(g.JDM - g.JD0, g.JD3 - g.JDM, 2 * kMinute);
}

// NASA (Espenak), transit of Mercury 1937 May 11, geocentric UT: I 08:53, no interior
// contacts, greatest 08:59, IV 09:06; least distance 955.5".
TEST(TransitElements, GrazingTransitOfMercury1937HasNoInteriorContacts) {
  const TTransitElements e = Load(test::Mercury1937May11());
  TGeocentricPhase g;
  ASSERT_TRUE(e.CalcGeocentricPhase(g));
  EXPECT_FALSE(g.HasInteriorContacts);
  EXPECT_NEAR(BuiltInDeltaTModel().ConvertTDToUT(g.JD0), UT(kMay1937Day0, 11, 8, 53), kMinute);
  EXPECT_NEAR(BuiltInDeltaTModel().ConvertTDToUT(g.JDM), UT(kMay1937Day0, 11, 8, 59), kMinute);
  EXPECT_NEAR(BuiltInDeltaTModel().ConvertTDToUT(g.JD3), UT(kMay1937Day0, 11, 9, 6), kMinute);
  EXPECT_NEAR(g.LAD, 955.5, 0.5 * kArcsecond);
  EXPECT_EQ(g.JD1, 0);
  EXPECT_EQ(g.JD2, 0);
  EXPECT_EQ(g.P1, 0);
  EXPECT_EQ(g.P2, 0);
}

// Moving Mercury 30" further from the Sun's centre: the discs no longer touch.
TEST(TransitElements, NoTransitWhenTheDiscsMiss) {
  test::FakeCatalogueRecord r = test::Mercury1937May11();
  r.Set("Y0", -859.0153329 - 30);
  const TTransitElements e = Load(r);
  TGeocentricPhase g;
  EXPECT_FALSE(e.CalcGeocentricPhase(g));
  EXPECT_FALSE(g.HasContacts);
  EXPECT_GT(g.JDM, 2428664.5);
  EXPECT_GT(g.LAD, g.sSun + g.sBody);
  EXPECT_EQ(g.JD0, 0);
  EXPECT_EQ(g.JD3, 0);

  auto lc = Site(-33.92, -18.42);
  EXPECT_FALSE(e.LocalCircumstances(lc));
  EXPECT_FALSE(lc.HasContacts);
  EXPECT_GT(lc.JDM, 2428664.5);
  EXPECT_NE(lc.AltM, 0);
  EXPECT_EQ(lc.JD0, 0);
}

// Local contacts computed from DE431 topocentric places (Swiss Ephemeris, by the tool
// named in TransitFixtures.h) for Honolulu, where the whole transit of 2012 was seen:
// I 22:10:07, II 22:27:46, least distance 01:26:20 (556.4"), III 04:26:38, IV 04:44:37 UT.
TEST(TransitElements, LocalCircumstancesOfVenus2012AtHonolulu) {
  const TTransitElements e = Load(test::Venus2012Jun6());
  auto lc = Site(21.3069, 157.8583);
  ASSERT_TRUE(e.LocalCircumstances(lc));
  EXPECT_TRUE(lc.HasContacts);
  EXPECT_TRUE(lc.HasInteriorContacts);
  EXPECT_EQ(lc.Body, 1);
  EXPECT_DOUBLE_EQ(static_cast<double>(lc.deltaT), static_cast<double>(e.GetdeltaT()));
  EXPECT_NEAR(lc.JD0, UT(kJune2012Day0, 5, 22, 10, 7), 20 * kSecond);
  EXPECT_NEAR(lc.JD1, UT(kJune2012Day0, 5, 22, 27, 46), 20 * kSecond);
  EXPECT_NEAR(lc.JDM, UT(kJune2012Day0, 6, 1, 26, 20), kMinute);
  EXPECT_NEAR(lc.JD2, UT(kJune2012Day0, 6, 4, 26, 38), 20 * kSecond);
  EXPECT_NEAR(lc.JD3, UT(kJune2012Day0, 6, 4, 44, 37), 20 * kSecond);
  EXPECT_NEAR(lc.LAD, 556.4, 0.5 * kArcsecond);
  // Topocentric semidiameters exceed the geocentric ones by the parallax of distance.
  TGeocentricPhase g;
  e.CalcGeocentricPhase(g);
  EXPECT_GT(lc.sBody, g.sBody);
  EXPECT_GT(lc.sSun, g.sSun);
  // From noon into the evening at Honolulu (UT - 10 h): the Sun sinks but stays up.
  EXPECT_GT(lc.Alt0, lc.AltM);
  EXPECT_GT(lc.AltM, lc.Alt3);
  EXPECT_GT(lc.Alt3, 0);
}

// The local least distance is UT, the geocentric one TD. With the distances made so
// large that the parallaxes vanish, the two differ by Delta T exactly.
TEST(TransitElements, LocalInstantsAreUniversalTime) {
  test::FakeCatalogueRecord r = test::Venus2012Jun6();
  r.Set("R0", 1e9);
  r.Set("delta0", 1e9);
  const TTransitElements e = Load(r);
  TGeocentricPhase g;
  e.CalcGeocentricPhase(g);
  auto lc = Site(21.3069, 157.8583);
  e.LocalCircumstances(lc);
  EXPECT_NEAR(g.JDM - lc.JDM, static_cast<double>(e.GetdeltaT()), 0.01 * kSecond);
}

// Buenos Aires had night through the whole transit of 2012: the discs touch there, but
// with the Sun below the horizon at every instant the result is false.
TEST(TransitElements, TransitAtNightIsNotSeen) {
  const TTransitElements e = Load(test::Venus2012Jun6());
  auto lc = Site(-34.6037, 58.3816);
  EXPECT_FALSE(e.LocalCircumstances(lc));
  EXPECT_TRUE(lc.HasContacts);
  EXPECT_LT(lc.Alt0, 0);
  EXPECT_LT(lc.AltM, 0);
  EXPECT_LT(lc.Alt3, 0);
  EXPECT_NEAR(lc.JD0, UT(kJune2012Day0, 5, 22, 8, 37), 20 * kSecond);
}

// The grazing transit of 1937 seen from Cape Town (DE431 topocentric: I 08:39:12,
// IV 09:23:14 UT) and missed from central Europe, where the planet passed outside the
// Sun's limb.
TEST(TransitElements, GrazingTransitDependsOnTheSite) {
  const TTransitElements e = Load(test::Mercury1937May11());
  auto capeTown = Site(-33.92, -18.42);
  ASSERT_TRUE(e.LocalCircumstances(capeTown));
  EXPECT_FALSE(capeTown.HasInteriorContacts);
  EXPECT_EQ(capeTown.JD1, 0);
  EXPECT_EQ(capeTown.JD2, 0);
  EXPECT_NEAR(capeTown.JD0, UT(kMay1937Day0, 11, 8, 39, 12), 30 * kSecond);
  EXPECT_NEAR(capeTown.JD3, UT(kMay1937Day0, 11, 9, 23, 14), 30 * kSecond);

  auto europe = Site(50, -10);
  EXPECT_FALSE(e.LocalCircumstances(europe));
  EXPECT_FALSE(europe.HasContacts);
  EXPECT_GT(europe.AltM, 0);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// At the edge of the zone where the grazing transit of 1937 was seen, the discs touch by
// the topocentric semidiameters but not by the geocentric ones with which the contacts
// are solved (S^2 > 1): the contacts are then reported as absent (0) instead of as the
// stray value of an iteration that cannot converge.
TEST(TransitElements, UnsolvableContactIsReportedAsAbsent) {
  const TTransitElements e = Load(test::Mercury1937May11());
  double inside = -33.92, outside = 50;
  for (int i = 0; i < 80; ++i) {
    const double mid = 0.5 * (inside + outside);
    auto lc = Site(mid, -18.42);
    e.LocalCircumstances(lc);
    (lc.HasContacts ? inside : outside) = mid;
  }
  auto lc = Site(inside, -18.42);
  e.LocalCircumstances(lc);
  ASSERT_TRUE(lc.HasContacts);
  EXPECT_EQ(lc.JD0, 0);
  EXPECT_EQ(lc.Alt0, 0);
  EXPECT_EQ(lc.JD3, 0);
  EXPECT_EQ(lc.Alt3, 0);
}

}  // namespace
}  // namespace qv
