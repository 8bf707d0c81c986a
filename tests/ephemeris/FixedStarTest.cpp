/*
 * Tests TFixedStar, a star bound to an ephemeris context: its default catalogue entry,
 * Calculate(jd) with precession, nutation and aberration switched on or off, the ecliptic place,
 * the constellation lookup, the change callbacks and Assign. A star reports that it needs
 * recalculation until Calculate runs, and again after any setter that moves its place.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/ArcsecondUnits.h"
#include "ephemeris/EphemerisContext.h"
#include "ephemeris/FixedStar.h"

namespace qv {
namespace {

// Radians in one arcsecond, the unit in which the differences are reported.
constexpr double kArcsec = 4.8481368110953599e-6;  // radians

// NormalizeSigned reduces the difference first, so two angles on either side of 0 and 2 pi give a
// small value.
double AngleDiffArcsec(Real a, Real b) {
  return static_cast<double>(std::fabs(NormalizeSigned(a - b))) / kArcsec;
}

Real HoursToRad(int h, int m, Real s) { return DegToRad((h + m / 60.0 + s / 3600.0) * 15); }
Real DegreesToRad(int d, int m, Real s) { return DegToRad(d + m / 60.0 + s / 3600.0); }

class FixedStarTest : public ::testing::Test {
 protected:
  TEphemerisContext ctx;
  // ctx is declared first, so it is constructed before the star that keeps it.
  TFixedStar star{ctx};
};

TEST_F(FixedStarTest, DefaultStarIsSiriusAtItsJ2000Place) {
  EXPECT_EQ(star.GetName(), "Sirius");
  EXPECT_EQ(star.GetCns(), "CMa");
  EXPECT_EQ(star.GetCnsName(), "Canis Major");
  EXPECT_EQ(star.GetHR(), 2491);
  EXPECT_EQ(star.GetJD(), 2451544.5);
  EXPECT_EQ(star.GetRA(), star.GetRA2000());
  EXPECT_EQ(star.GetDEC(), star.GetDEC2000());
  EXPECT_TRUE(star.GetPrecession() && star.GetNutation() && star.GetAbberation());
  EXPECT_FALSE(star.GetMarkAsVariable() || star.GetMarkAsDouble());
  // A new star has not been calculated yet, so it starts marked for recalculation.
  EXPECT_TRUE(star.GetNeedRecalculation());
}

TEST_F(FixedStarTest, WithoutPrecessionTheEpochGivesTheCataloguePlace) {
  star.SetPrecession(false);
  star.Calculate(2451544.5);
  EXPECT_EQ(star.GetRA(), NormalizePositive(star.GetRA2000()));
  EXPECT_EQ(star.GetDEC(), NormalizeSigned(star.GetDEC2000()));
  EXPECT_FALSE(star.GetNeedRecalculation());
  // Ecliptic place of Sirius, J2000: lambda 104.08 deg, beta -39.61 deg.
  EXPECT_NEAR(static_cast<double>(RadToDeg(star.Getl())), 104.08, 0.01);
  EXPECT_NEAR(static_cast<double>(RadToDeg(star.Getb())), -39.61, 0.01);
}

TEST_F(FixedStarTest, AtJ2000PrecessionAloneLeavesHalfADayOfProperMotion) {
  star.SetNutation(false);
  star.SetAbberation(false);
  star.Calculate(2451545.0);
  const Real years = 0.5 / 365.25;
  // The proper motions are in arcseconds per year, added directly to RA and Dec and turned into
  // radians by STR, over the half day from the star's epoch 2451544.5.
  EXPECT_LT(AngleDiffArcsec(star.GetRA(), star.GetRA2000() + star.GetpmRA() * years * STR), 1e-6);
  EXPECT_LT(AngleDiffArcsec(star.GetDEC(), star.GetDEC2000() + star.GetpmDEC() * years * STR), 1e-6);
}

// Meeus, Astronomical Algorithms (2nd ed.), example 23.a: theta Persei on 2028 November
// 13.19 TD, apparent place 2h46m14.390s, +49d21'07.45" (IAU 1976 precession, IAU 1980
// nutation, aberration with the e-terms).
TEST_F(FixedStarTest, ApparentPlaceAgreesWithMeeusExample) {
  star.SetRA2000(HoursToRad(2, 44, 11.986));
  star.SetDEC2000(DegreesToRad(49, 13, 42.48));
  // 0.03425 s of time per year times 15 gives 0.51375" per year.
  star.SetpmRA(0.03425 * 15);  // 0.03425 s of time per year
  star.SetpmDEC(-0.0895);
  star.Calculate(2462088.69);
  EXPECT_LT(AngleDiffArcsec(star.GetRA(), HoursToRad(2, 46, 14.390)), 0.3);
  EXPECT_LT(AngleDiffArcsec(star.GetDEC(), DegreesToRad(49, 21, 7.45)), 0.3);
}

TEST_F(FixedStarTest, EclipticPlaceTakesTheSameCorrections) {
  // Ecliptic longitude and latitude must describe the same direction as RA/Dec; with
  // nutation the longitude is referred to the true equinox, so compare without it.
  star.SetNutation(false);
  for (Real jd : {2451545.0, 2469807.5}) {
    star.Calculate(jd);
    // The mean obliquity, linear in Julian centuries from J2000: at 2469807.5, 0.5 century later,
    // it is 0.0065 deg smaller.
    const Real eps = DegToRad(23.4392911) - DegToRad(0.013004167) * (jd - 2451545) / 36525;
    const Real sinDec = std::sin(star.Getb()) * std::cos(eps) +
                            std::cos(star.Getb()) * std::sin(eps) * std::sin(star.Getl());
    EXPECT_NEAR(static_cast<double>(std::asin(sinDec)), static_cast<double>(star.GetDEC()),
                2 * kArcsec)
        << jd;
  }
}

TEST_F(FixedStarTest, ConstellationByAbbreviationNameOrGenitive) {
  for (const char* text : {"tau", "Taurus", "Tauri", "TAURI"}) {
    star.SetCns("CMa");
    star.SetCns(text);
    EXPECT_EQ(star.GetCns(), "Tau") << text;
    EXPECT_EQ(star.GetCnsName(), "Taurus") << text;
  }
  // An unknown constellation text leaves the previous one in place.
  star.SetCns("Nowhere");
  EXPECT_EQ(star.GetCns(), "Tau");
  EXPECT_EQ(star.GetCnsName(), "Taurus");
}

TEST_F(FixedStarTest, SettersMarkOnlyWhatMovesThePlace) {
  int changed = 0, marked = 0;
  star.SetOnChanged([&](TFixedStar&) { ++changed; });
  star.SetOnNeedRecalculation([&](TFixedStar&) { ++marked; });
  star.Calculate(2451545.0);
  star.SetName("Vega");
  star.SetMagnitude(0.03);
  star.SetHR(7001);
  // The name, the magnitude and the HR number fire only OnChanged. The catalogue declination and
  // the aberration switch fire both callbacks, which gives 5 and 2. Calculate itself fires neither
  // callback.
  EXPECT_EQ(changed, 3);
  EXPECT_EQ(marked, 0);
  EXPECT_FALSE(star.GetNeedRecalculation());
  star.SetDEC2000(DegToRad(38.78));
  star.SetAbberation(false);
  EXPECT_EQ(changed, 5);
  EXPECT_EQ(marked, 2);
  EXPECT_TRUE(star.GetNeedRecalculation());
}

TEST_F(FixedStarTest, AssignCopiesTheStarAndComputesAtItsInstant) {
  TFixedStar other(ctx);
  other.SetName("Vega");
  other.SetCns("Lyr");
  other.SetRA2000(HoursToRad(18, 36, 56.336));
  other.SetDEC2000(DegreesToRad(38, 47, 1.28));
  other.Calculate(2460000.5);
  // Assign computes the copy at the other star's instant, JD 2460000.5, not at its own.
  star.Assign(other);
  EXPECT_EQ(star.GetName(), "Vega");
  EXPECT_EQ(star.GetCns(), "Lyr");
  EXPECT_EQ(star.GetCnsName(), "Lyra");
  EXPECT_EQ(star.GetJD(), 2460000.5);
  EXPECT_LT(AngleDiffArcsec(star.GetRA(), other.GetRA()), 1e-6);
  EXPECT_LT(AngleDiffArcsec(star.GetDEC(), other.GetDEC()), 1e-6);
}

}  // namespace
}  // namespace qv
