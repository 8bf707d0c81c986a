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

constexpr Extended kFirstJD = 625673.5L;   // -2999 Jan 1
constexpr Extended kLastJD = 2816787.5L;   // 3000 Jan 1
constexpr Extended kAUTolerance = 1e-12L;  // AU, for identities that hold to rounding

Extended Length(const TRectangular& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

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
    Extended minR, maxR;  // AU: perihelion and aphelion distances with some slack
  };
  const TCase cases[] = {{0, 0.9815L, 1.0185L}, {1, 0.3065L, 0.4668L}, {2, 0.7155L, 0.7310L},
                         {3, 1.37L, 1.68L},     {4, 4.93L, 5.47L},     {5, 8.85L, 10.25L},
                         {6, 18.2L, 20.2L},     {7, 29.7L, 30.5L},     {8, 29.4L, 49.8L}};
  TEphemerisContext ctx;
  for (const TCase& c : cases) {
    for (Extended jd = kFirstJD; jd <= kLastJD; jd += 7001.3L) {
      Extended L, B, R;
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
    Extended L = 1, B = 1, R = 1;
    TRectangular v{1, 1, 1};
    PlanetHeliocentricJ2000(ctx, index, 2451545.0L, L, B, R, v);
    EXPECT_EQ(L, 0);
    EXPECT_EQ(B, 0);
    EXPECT_EQ(R, 0);
    EXPECT_EQ(Length(v), 0);
    TSpherical s{1, 1, 1};
    PlanetHeliocentric(ctx, index, 2451545.0L, TPositionOptions{}, v, s);
    EXPECT_EQ(Length(v), 0);
    EXPECT_EQ(s.Dist, 0);
  }
}

// The J2000 ecliptic output gives back the theory's own L, B, R; the frames differ only by
// precession, and nutation turns the vector without changing its length.
TEST(PlanetTheory, FramesAndOutputsAgree) {
  TEphemerisContext ctx;
  for (Extended jd : {1000000.5L, 2451545.0L, 2500000.25L}) {
    for (int index : {1, 3, 5, 8}) {
      Extended L, B, R;
      TRectangular j2000;
      PlanetHeliocentricJ2000(ctx, index, jd, L, B, R, j2000);

      TRectangular v;
      TSpherical s;
      PlanetHeliocentric(ctx, index, jd, Options(true, true, true, true), v, s);
      EXPECT_NEAR(NormalizeSigned(s.Lon - L), 0, 1e-3L * STR) << index;  // obliquity epoch 0.5 d apart
      EXPECT_NEAR(s.Lat, B, 1e-3L * STR) << index;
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
      Extended dPsi, dEps;
      Nutation(ctx, jd, dPsi, dEps);
      const Extended eps = MeanObliquity(ctx, jd) + dEps;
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
  for (Extended jd : {2451545.0L, 2460000.5L}) {
    PlanetHeliocentric(ctx, 0, jd, Options(false, true, false, false), emb, s);
    PlanetHeliocentric(ctx, 0, jd, Options(true, true, false, false), earth, s);
    const Extended km = Length({earth.x - emb.x, earth.y - emb.y, earth.z - emb.z}) * 149597870.7L;
    EXPECT_GT(km, 4300);
    EXPECT_LT(km, 4950);
  }
}

// The engine keeps no state outside its context: two threads with a context each get the
// results one thread gets.
TEST(PlanetTheory, TwoContextsComputeAtOnce) {
  auto run = [](std::vector<Extended>& out) {
    TEphemerisContext ctx;
    for (int k = 0; k < 200; ++k) {
      for (int index = 0; index <= 8; ++index) {
        TRectangular v;
        TSpherical s;
        PlanetHeliocentric(ctx, index, 2400000.5L + 997.3L * k, TPositionOptions{}, v, s);
        out.push_back(v.x);
      }
    }
  };
  std::vector<Extended> alone, first, second;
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
