// Heliocentric positions from the planetary theories.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "ephemeris/ArcsecondUnits.h"
#include "ephemeris/EphemerisContext.h"
#include "ephemeris/Nutation.h"
#include "ephemeris/Obliquity.h"
#include "ephemeris/PlanetTheory.h"
#include "ephemeris/Precession.h"
#include "ephemeris/TimeArguments.h"

namespace qv {
namespace {

constexpr Real kFirstJD = 625673.5;   // -2999 Jan 1
constexpr Real kLastJD = 2816787.5;   // 3000 Jan 1
constexpr Real kAUTolerance = 1e-12;  // AU, for identities that hold to rounding

TPositionOptions Options(bool earth, bool j2000, bool nutation, bool ecliptic) {
  TPositionOptions o;
  o.FEarth = earth;
  o.FJ2000 = j2000;
  o.FNutation = nutation;
  o.FEcliptic = ecliptic;
  return o;
}

// Perihelion and aphelion bounds over -3000..+3000 (the barycentre spans 0.9815..1.0185 AU).
TEST(PlanetTheory, RadiusVectorsStayInTheirOrbitsOverTheWholeRange) {
  struct TCase {
    int index;
    Real minR, maxR;  // AU: perihelion and aphelion distances with some slack
  };
  const TCase cases[] = {{0, 0.9815, 1.0185}, {1, 0.3065, 0.4668}, {2, 0.7155, 0.7310},
                         {3, 1.37, 1.68},     {4, 4.93, 5.47},     {5, 8.85, 10.25},
                         {6, 18.2, 20.2},     {7, 29.7, 30.5},     {8, 29.4, 49.8}};
  TEphemerisContext ctx;
  for (const TCase& c : cases) {
    for (Real jd = kFirstJD; jd <= kLastJD; jd += 7001.3) {
      Real L, B, R;
      TRectangular v;
      PlanetHeliocentricJ2000(ctx, c.index, jd, L, B, R, v);
      EXPECT_GT(R, c.minR) << c.index << " at " << static_cast<double>(jd);
      EXPECT_LT(R, c.maxR) << c.index << " at " << static_cast<double>(jd);
      EXPECT_NEAR(Length(v), R, kAUTolerance);
    }
  }
}

TEST(PlanetTheory, IndexOutsideTheTheoriesGivesZeros) {
  TEphemerisContext ctx;
  for (int index : {-1, 9, 10, 255}) {
    Real L = 1, B = 1, R = 1;
    TRectangular v{1, 1, 1};
    PlanetHeliocentricJ2000(ctx, index, 2451545.0, L, B, R, v);
    EXPECT_EQ(L, 0);
    EXPECT_EQ(B, 0);
    EXPECT_EQ(R, 0);
    EXPECT_EQ(Length(v), 0);
    TSpherical s{1, 1, 1};
    PlanetHeliocentric(ctx, index, 2451545.0, TPositionOptions{}, v, s);
    EXPECT_EQ(Length(v), 0);
    EXPECT_EQ(s.Dist, 0);
  }
}

// The J2000 ecliptic output gives back the theory's own L, B, R; the frames differ only by
// precession, and nutation turns the vector without changing its length.
TEST(PlanetTheory, FramesAndOutputsAgree) {
  TEphemerisContext ctx;
  for (Real jd : {1000000.5, 2451545.0, 2500000.25}) {
    for (int index : {1, 3, 5, 8}) {
      Real L, B, R;
      TRectangular j2000;
      PlanetHeliocentricJ2000(ctx, index, jd, L, B, R, j2000);

      TRectangular v;
      TSpherical s;
      PlanetHeliocentric(ctx, index, jd, Options(true, true, true, true), v, s);
      EXPECT_NEAR(NormalizeSigned(s.Lon - L), 0, 1e-3 * STR) << index;  // obliquity epoch 0.5 d apart
      EXPECT_NEAR(s.Lat, B, 1e-3 * STR) << index;
      EXPECT_NEAR(s.Dist, R, kAUTolerance);

      TRectangular mean;
      PlanetHeliocentric(ctx, index, jd, Options(true, false, false, false), mean, s);
      const TRectangular precessed = Precess(ctx, j2000, kPrecessFromJ2000, jd);
      EXPECT_NEAR(mean.x, precessed.x, kAUTolerance);
      EXPECT_NEAR(mean.y, precessed.y, kAUTolerance);
      EXPECT_NEAR(mean.z, precessed.z, kAUTolerance);

      TRectangular nutated;
      TSpherical ns;
      PlanetHeliocentric(ctx, index, jd, Options(true, false, true, false), nutated, ns);
      EXPECT_NEAR(Length(nutated), Length(mean), kAUTolerance);
      EXPECT_GT(Length({nutated.x - mean.x, nutated.y - mean.y, nutated.z - mean.z}), 0);
      EXPECT_NEAR(ns.Dist, Length(nutated), kAUTolerance);

      TRectangular ecl;
      TSpherical es;
      PlanetHeliocentric(ctx, index, jd, Options(true, false, true, true), ecl, es);
      EXPECT_NEAR(es.Dist, ns.Dist, kAUTolerance);
      EXPECT_NEAR(Length(ecl), es.Dist, kAUTolerance);
      // The true ecliptic of date is the true equator turned by the true obliquity.
      Real dPsi, dEps;
      Nutation(ctx, jd, dPsi, dEps);
      const Real eps = MeanObliquity(ctx, jd) + dEps;
      const TRectangular turned{nutated.x, std::cos(eps) * nutated.y + std::sin(eps) * nutated.z,
                                -std::sin(eps) * nutated.y + std::cos(eps) * nutated.z};
      EXPECT_NEAR(turned.x, ecl.x, kAUTolerance * R) << index;
      EXPECT_NEAR(turned.y, ecl.y, kAUTolerance * R) << index;
      EXPECT_NEAR(turned.z, ecl.z, kAUTolerance * R) << index;
    }
  }
}

// The Earth is the barycentre less 1/82.3 of the geocentric Moon: about 4700 km away.
TEST(PlanetTheory, EarthDiffersFromTheBarycentreByTheMoonsShare) {
  TEphemerisContext ctx;
  TRectangular emb, earth;
  TSpherical s;
  for (Real jd : {2451545.0, 2460000.5}) {
    PlanetHeliocentric(ctx, 0, jd, Options(false, true, false, false), emb, s);
    PlanetHeliocentric(ctx, 0, jd, Options(true, true, false, false), earth, s);
    const Real km = Length({earth.x - emb.x, earth.y - emb.y, earth.z - emb.z}) * 149597870.7;
    EXPECT_GT(km, 4300);
    EXPECT_LT(km, 4950);
  }
}

// The engine keeps no state outside its context: two threads with a context each get the
// results one thread gets.
TEST(PlanetTheory, TwoContextsComputeAtOnce) {
  auto run = [](std::vector<Real>& out) {
    TEphemerisContext ctx;
    for (int k = 0; k < 200; ++k) {
      for (int index = 0; index <= 8; ++index) {
        TRectangular v;
        TSpherical s;
        PlanetHeliocentric(ctx, index, 2400000.5 + 997.3 * k, TPositionOptions{}, v, s);
        out.push_back(v.x);
      }
    }
  };
  std::vector<Real> alone, first, second;
  run(alone);
  std::thread a(run, std::ref(first));
  std::thread b(run, std::ref(second));
  a.join();
  b.join();
  EXPECT_EQ(first, alone);
  EXPECT_EQ(second, alone);
}

}  // namespace
}  // namespace qv
