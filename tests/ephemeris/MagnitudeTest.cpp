// Visual magnitudes of the planets and the tilt of Saturn's ring.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "ephemeris/EphemerisContext.h"
#include "ephemeris/PlanetApparent.h"
#include "ephemeris/PlanetMagnitude.h"
#include "ephemeris/TimeArguments.h"
#include "ephemeris/PlanetReferenceData.h"

namespace qv {
namespace {

constexpr Real kMagTolerance = 1e-12;  // magnitudes, for exact formula checks

TEST(PlanetMagnitude, BarycentreAndUnknownIndexComputeNothing) {
  TEphemerisContext ctx;
  bool valid = false;
  EXPECT_EQ(PlanetMagnitude(ctx, 0, 2451545.0, valid), kMagnitudeOfEarth);
  EXPECT_TRUE(valid);
  EXPECT_EQ(PlanetMagnitude(ctx, 9, 2451545.0, valid), kMagnitudeUnknown);
  EXPECT_FALSE(valid);
  EXPECT_EQ(PlanetMagnitude(ctx, -1, 2451545.0, valid), kMagnitudeUnknown);
}

TEST(PlanetMagnitude, UnknownModelGivesNoFormula) {
  bool valid = false;
  EXPECT_EQ(PlanetMagnitudeFromGeometry(4, 3, 1.5, 1.0, 30, 0, valid), kMagnitudeUnknown);
  EXPECT_EQ(PlanetMagnitudeFromGeometry(-1, 3, 1.5, 1.0, 30, 0, valid), kMagnitudeUnknown);
}

// Model 3: Venus switches to its second phase law at 163.6 deg; Mercury and Venus are
// flagged invalid up to 2.7 deg and from 169.5 deg.
TEST(PlanetMagnitude, Model3PhaseLimits) {
  struct TCase {
    int index;
    Real i;
    Real expected;  // without the distance term (r = delta = 1)
    bool valid;
  };
  const Real im = 163.5;
  const TCase cases[] = {
      {2, 163.6, 0.98 - 0.0102 * 163.6, true},
      {2, im, -4.47 + 0.0103 * im + 0.000057 * im * im + 0.00000013 * im * im * im, true},
      {2, 169.5, 0.98 - 0.0102 * 169.5, false},
      {1, 2.7, -0.60 + 0.0498 * 2.7 - 0.000488 * 2.7 * 2.7 + 0.00000302 * 2.7 * 2.7 * 2.7, false},
      {1, 2.71, -0.60 + 0.0498 * 2.71 - 0.000488 * 2.71 * 2.71 + 0.00000302 * 2.71 * 2.71 * 2.71, true},
      {1, 169.49, -0.60 + 0.0498 * 169.49 - 0.000488 * 169.49 * 169.49 +
                       0.00000302 * 169.49 * 169.49 * 169.49, true},
  };
  for (const TCase& c : cases) {
    bool valid = !c.valid;
    const Real m = PlanetMagnitudeFromGeometry(3, c.index, 1, 1, c.i, 0, valid);
    EXPECT_NEAR(m, c.expected, kMagTolerance) << c.index << " at " << static_cast<double>(c.i);
    EXPECT_EQ(valid, c.valid) << c.index << " at " << static_cast<double>(c.i);
  }
  // Other models never flag.
  bool valid = false;
  PlanetMagnitudeFromGeometry(2, 1, 1, 1, 1.0, 0, valid);
  EXPECT_TRUE(valid);
}

TEST(PlanetMagnitude, DistanceTermAndPlutoConstant) {
  bool valid;
  const Real r = 5.2, delta = 4.3;
  EXPECT_NEAR(PlanetMagnitudeFromGeometry(0, 4, r, delta, 10, 0, valid), -8.93 + 5 * std::log10(r * delta),
              kMagTolerance);
  EXPECT_NEAR(PlanetMagnitudeFromGeometry(0, 8, 39, 38, 1, 0, valid), 14.9, kMagTolerance);
  EXPECT_NEAR(PlanetMagnitudeFromGeometry(2, 8, 39, 38, 1, 0, valid),
              -1.01 + 0.041 + 5 * std::log10(39.0 * 38.0), kMagTolerance);
}

TEST(PlanetMagnitude, SaturnRingTerms) {
  bool valid;
  const Real i = 5.0;
  // Edge-on ring (B = 0): only the phase term remains.
  EXPECT_NEAR(PlanetMagnitudeFromGeometry(2, 5, 1, 1, i, 0, valid), -8.88 + 0.044 * i, kMagTolerance);
  // The ring brightens the planet whichever side is turned to the Earth.
  const Real B = DegToRad(26.0);
  const Real s = std::sin(B);
  const Real expected = -8.88 + 0.044 * i - 2.60 * s + 1.25 * s * s;
  EXPECT_NEAR(PlanetMagnitudeFromGeometry(2, 5, 1, 1, i, B, valid), expected, kMagTolerance);
  EXPECT_NEAR(PlanetMagnitudeFromGeometry(2, 5, 1, 1, i, -B, valid), expected, kMagTolerance);
}

// The Earth crossed Saturn's ring plane on 2009 September 4: B changes sign then.
TEST(SaturnRing, EarthCrossesTheRingPlaneIn2009) {
  TEphemerisContext ctx;
  TPositionOptions ecliptic;
  ecliptic.FEcliptic = true;
  auto tilt = [&](Real jd) {
    TRectangular v;
    TSpherical s;
    PlanetApparent(ctx, 5, jd, ecliptic, v, s);
    return SaturnRingTilt(JulianCenturies(jd), s.Lon, s.Lat);
  };
  const Real crossing = 2455078.5;  // 2009 Sep 4
  EXPECT_LT(tilt(crossing - 10) * tilt(crossing + 10), 0);
  EXPECT_LT(std::fabs(RadToDeg(tilt(crossing))), 0.1);
}

// The ring's opening as the theory sees it: edge-on in 1995/96 and 2009, widest near
// 2002 (B about -26.7 deg), so Saturn is brightest then.
TEST(SaturnRing, MagnitudeFollowsTheRingOpening) {
  TEphemerisContext ctx;
  ctx.FMagnitudeModel = 2;
  bool valid;
  const Real opposition2002 = 2452615.5;   // 2002 Dec 17
  const Real opposition2009 = 2454876.5;   // 2009 Mar 8, ring nearly edge-on
  const Real m2002 = PlanetMagnitude(ctx, 5, opposition2002, valid);
  const Real m2009 = PlanetMagnitude(ctx, 5, opposition2009, valid);
  EXPECT_NEAR(m2002, -0.5, 0.15);
  EXPECT_NEAR(m2009, 0.5, 0.2);
}

// Horizons apparent magnitudes 2010..2030, geocentric, every 2 days. Model 2 is the one
// the program uses; Horizons itself follows model 3 for Mercury and Venus (Mallama & Hilton)
// and model 1 for Jupiter. UT -> TD with Horizons' own TDB - UT. Magnitudes are given to
// 0.01, so 0.005 is the best agreement possible.
struct TMagnitudeCase {
  const char* file;
  int theoryIndex;
  int model;
  double maxP95;  // magnitudes; limits above the measured figures
  double maxAbs;
};

class MagnitudeAccuracyTest : public ::testing::TestWithParam<TMagnitudeCase> {};

TEST_P(MagnitudeAccuracyTest, AgainstHorizons) {
  const TMagnitudeCase& c = GetParam();
  const std::string path = test::SharedFile(std::string("reference/jpl/magnitude/") + c.file);
  const auto rows = test::ReadHorizonsRows(path);
  test::THorizonsDeltaT deltaT;
  if (rows.empty() || !deltaT.Load()) GTEST_SKIP() << "reference data not found: " << path;
  TEphemerisContext ctx;
  ctx.FMagnitudeModel = c.model;
  std::vector<double> errors;
  std::size_t flagged = 0, notAvailable = 0, notAvailableButValid = 0;
  for (const test::THorizonsRow& row : rows) {
    bool valid;
    const double m =
        static_cast<double>(PlanetMagnitude(ctx, c.theoryIndex, row.jdUT + deltaT.Days(row.jdUT), valid));
    if (!valid) ++flagged;
    if (row.values.size() < 7) {  // "n.a.": Horizons gives no magnitude near conjunction
      ++notAvailable;
      if (valid) ++notAvailableButValid;
      continue;
    }
    if (valid) errors.push_back(std::fabs(m - row.values[0]));
  }
  const test::TErrorFigures f = test::Figures(errors);
  std::cout << c.file << " model " << c.model << ": " << f.count << " magnitudes (" << flagged
            << " flagged invalid, " << notAvailable << " n.a. in Horizons), |error| median " << f.median << ", 95% " << f.p95
            << ", max " << f.max << "\n";
  ASSERT_GT(f.count, 100u);
  // Horizons gives no magnitude where model 3's phase laws do not hold.
  if (c.model == 3) {
    EXPECT_EQ(notAvailableButValid, 0u);
  }
  EXPECT_LT(f.p95, c.maxP95);
  EXPECT_LT(f.max, c.maxAbs);
}

INSTANTIATE_TEST_SUITE_P(
    Horizons, MagnitudeAccuracyTest,
    ::testing::Values(TMagnitudeCase{"Mercury.txt", 1, 3, 0.02, 0.03}, TMagnitudeCase{"Mercury.txt", 1, 2, 0.4, 0.7},
                      TMagnitudeCase{"Venus.txt", 2, 3, 0.02, 0.03}, TMagnitudeCase{"Venus.txt", 2, 2, 0.4, 0.5},
                      TMagnitudeCase{"Mars.txt", 3, 2, 0.01, 0.02}, TMagnitudeCase{"Jupiter.txt", 4, 1, 0.01, 0.02},
                      TMagnitudeCase{"Jupiter.txt", 4, 2, 0.2, 0.2}, TMagnitudeCase{"Uranus.txt", 6, 2, 0.01, 0.02},
                      TMagnitudeCase{"Neptune.txt", 7, 2, 0.01, 0.02}, TMagnitudeCase{"Pluto.txt", 8, 2, 0.03, 0.03}),
    [](const ::testing::TestParamInfo<TMagnitudeCase>& info) {
      std::string name = info.param.file;
      return name.substr(0, name.find('.')) + "Model" + std::to_string(info.param.model);
    });

}  // namespace
}  // namespace qv
