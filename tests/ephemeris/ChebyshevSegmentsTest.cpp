#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/ChebyshevSegments.h"
#include "ephemeris/EphemerisContext.h"
#include "ephemeris/PlanetTheory.h"
#include "ephemeris/PlanetTrack.h"

namespace qv {
namespace {

TRectangular TheoryEcliptic(TEphemerisContext& ctx, int theory, Real jd) {
  Real L, B, R;
  TRectangular equatorial;
  PlanetHeliocentricJ2000(ctx, theory, jd, L, B, R, equatorial);
  return {R * std::cos(B) * std::cos(L), R * std::cos(B) * std::sin(L), R * std::sin(B)};
}

Real Distance(const TRectangular& a, const TRectangular& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// Every theory's segments against the theory itself at instants spread over the whole
// range, on segment edges and in between, out of order: the scans trust them to 1e-8 AU.
TEST(PlanetTrack, FollowsEachTheoryWithin1e8AU) {
  TEphemerisContext ctx;
  for (int theory = 0; theory <= 8; ++theory) {
    TChebyshevSegments track = HeliocentricEclipticTrack(ctx, theory);
    for (const Real jd : {2816787.4, 625673.5, 2451545.0, 2451545.0 + 512.0, 2451545.0 - 1e-9,
                          1721423.3, 2100000.77, 2299160.5, 1000000.0, 2500000.123}) {
      const Real d = Distance(track.At(jd), TheoryEcliptic(ctx, theory, jd));
      EXPECT_LT(d, 1e-8) << "theory " << theory << " at JD " << jd;
    }
  }
}

// A value must not depend on what was asked before (the segments lie on a fixed grid):
// catalogue jobs share nothing, yet the same instant must give the same stand-in.
TEST(ChebyshevSegments, ValuesDoNotDependOnTheOrderOfQuestions) {
  auto f = [](Real jd) { return TRectangular{std::sin(jd / 50), std::cos(jd / 70), jd * 1e-7}; };
  TChebyshevSegments forward(f, 30, 12), backward(f, 30, 12);
  const Real instants[] = {2451000.3, 2451029.9, 2451545.0, 2451600.5, 2452000.25};
  TRectangular first[5];
  for (int i = 0; i < 5; ++i) first[i] = forward.At(instants[i]);
  for (int i = 4; i >= 0; --i) {
    const TRectangular v = backward.At(instants[i]);
    EXPECT_EQ(v.x, first[i].x);
    EXPECT_EQ(v.y, first[i].y);
    EXPECT_EQ(v.z, first[i].z);
    EXPECT_NEAR(v.x, std::sin(instants[i] / 50), 1e-10);
    EXPECT_NEAR(v.z, instants[i] * 1e-7, 1e-10);
  }
  EXPECT_EQ(forward.FittedSegments(), backward.FittedSegments());
}

}  // namespace
}  // namespace qv
