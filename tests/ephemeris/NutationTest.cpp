// IAU 1980 nutation and the nutation rotation.
#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/EphemerisContext.h"
#include "ephemeris/FrameTestSupport.h"
#include "ephemeris/Nutation.h"
#include "ephemeris/Obliquity.h"

namespace qv {
namespace {

using frametest::kRadPerArcsec;

TEST(NutationTest, IAU1980ReferenceValues) {
  TEphemerisContext ctx;
  Real dPsi, dEps;
  // Meeus, Astronomical Algorithms, example 22.a (full IAU 1980 series): 1987 April 10.0 TD,
  // dpsi = -3.788", deps = +9.443".
  Nutation(ctx, 2446895.5, dPsi, dEps);
  EXPECT_NEAR(static_cast<double>(dPsi / kRadPerArcsec), -3.788, 0.001);
  EXPECT_NEAR(static_cast<double>(dEps / kRadPerArcsec), 9.443, 0.001);
  // The IAU 1980 series as evaluated by IAU SOFA/ERFA (eraNut80), arcseconds, at J2000.0
  // and at both ends of the program's range (where the time terms matter most).
  struct TCase {
    Real JD;
    double DPsi, DEps;
  };
  const TCase cases[] = {{2451545.0, -13.923385, -5.773808},
                         {625673.5, 5.701096, 7.744239},
                         {2816787.5, 12.902152, -7.130951}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.JD));
    Nutation(ctx, c.JD, dPsi, dEps);
    EXPECT_NEAR(static_cast<double>(dPsi / kRadPerArcsec), c.DPsi, 5e-5);
    EXPECT_NEAR(static_cast<double>(dEps / kRadPerArcsec), c.DEps, 5e-5);
  }
}

TEST(NutationTest, CachedByExactJulianDay) {
  TEphemerisContext ctx;
  Real dPsi, dEps;
  Nutation(ctx, 2451545.0, dPsi, dEps);
  ctx.FNutation.FDPsi = 1.0;  // tamper: the same key returns the cache
  Real p2, e2;
  Nutation(ctx, 2451545.0, p2, e2);
  EXPECT_EQ(p2, 1.0);
  Nutation(ctx, 2451545.0 + 1e-9, p2, e2);
  EXPECT_NEAR(static_cast<double>(p2), static_cast<double>(dPsi), 1e-15);
}

// R1(a): rotation of the coordinate frame about the x axis.
TRectangular RotX(const TRectangular& v, Real a) {
  return {v.x, std::cos(a) * v.y + std::sin(a) * v.z, -std::sin(a) * v.y + std::cos(a) * v.z};
}
TRectangular RotZ(const TRectangular& v, Real a) {
  return {std::cos(a) * v.x + std::sin(a) * v.y, -std::sin(a) * v.x + std::cos(a) * v.y, v.z};
}

TEST(NutationTest, NutateVectorIsTheNutationMatrix) {
  // N = R1(-eps - deps) R3(-dpsi) R1(eps) applied step by step must equal the expanded
  // matrix, for several epochs (a sign slip in one element shows here).
  for (Real jd : {2451545.0, 2305447.5, 2816787.5, 625673.5}) {
    SCOPED_TRACE(static_cast<double>(jd));
    TEphemerisContext ctx;
    const TRectangular v{0.6, -0.48, 0.64};
    const TRectangular n = NutateVector(ctx, v, jd);
    Real dPsi, dEps;
    Nutation(ctx, jd, dPsi, dEps);
    const Real eps = MeanObliquity(ctx, jd);
    const TRectangular m = RotX(RotZ(RotX(v, eps), -dPsi), -eps - dEps);
    EXPECT_NEAR(static_cast<double>(n.x - m.x), 0, 1e-15);
    EXPECT_NEAR(static_cast<double>(n.y - m.y), 0, 1e-15);
    EXPECT_NEAR(static_cast<double>(n.z - m.z), 0, 1e-15);
    EXPECT_EQ(ctx.FObliquity.FJD, jd);  // the mean obliquity of jd stays cached
  }
}

}  // namespace
}  // namespace qv
