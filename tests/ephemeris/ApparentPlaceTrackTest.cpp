// The interpolated apparent place against the full evaluation it replaces in the rise/set
// searches. A rise moves by a second when the altitude is off by about 0.25" (15"/s at
// the equator, less at higher latitudes), so the interpolation must stay far below that.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ephemeris/ApparentPlaceTrack.h"
#include "ephemeris/BodyCodes.h"
#include "ephemeris/EphemerisContext.h"
#include "ephemeris/ObserverFrame.h"
#include "ephemeris/ObserverFrameTrack.h"
#include "ephemeris/SinCos.h"

namespace qv {
namespace {

constexpr double kArcsec = 4.8481368110953599e-6;  // radians

// Angle between two directions (radians).
double Separation(const TSpherical& a, const TSpherical& b) {
  const double c = std::sin(a.Lat) * std::sin(b.Lat) +
                   std::cos(a.Lat) * std::cos(b.Lat) * std::cos(a.Lon - b.Lon);
  const double s = std::hypot(std::cos(b.Lat) * std::sin(a.Lon - b.Lon),
                              std::cos(a.Lat) * std::sin(b.Lat) -
                                  std::sin(a.Lat) * std::cos(b.Lat) * std::cos(a.Lon - b.Lon));
  return std::atan2(s, c);
}

struct TBodyCase {
  int theoryIndex;
  const char* name;
};

class ApparentPlaceTrackTest : public ::testing::TestWithParam<TBodyCase> {};

// Each body over three days at 7 epochs from -2000 to 2900, at 97 instants a day that
// fall between the nodes, days visited in turn as a table visits them.
TEST_P(ApparentPlaceTrackTest, FollowsTheFullEvaluation) {
  const TBodyCase body = GetParam();
  TEphemerisContext tracked, full;
  TApparentPlaceTrack track(tracked, body.theoryIndex);
  TApparentPlaceTrack exact(full, body.theoryIndex);
  double worstAngle = 0, worstDist = 0;
  for (double jd0 : {990557.5, 2086302.5, 2415020.5, 2451544.5, 2455562.5, 2488069.5,
                     2780352.5}) {
    for (int i = 0; i < 3 * 97; ++i) {
      const double jd = jd0 + (i + 0.37) / 97.0;
      const TSpherical a = track.At(jd);
      const TSpherical b = exact.Exact(jd);
      worstAngle = std::max(worstAngle, Separation(a, b));
      worstDist = std::max(worstDist, std::fabs(a.Dist - b.Dist) / b.Dist);
    }
  }
  std::printf("[ track    ] %-8s largest difference %.2e\" in direction, %.1e relative in distance\n",
              body.name, worstAngle / kArcsec, worstDist);
  EXPECT_LT(worstAngle, 1e-3 * kArcsec);
  EXPECT_LT(worstDist, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Bodies, ApparentPlaceTrackTest,
                         ::testing::Values(TBodyCase{tiMoon, "Moon"}, TBodyCase{tiSun, "Sun"},
                                           TBodyCase{tiMercury, "Mercury"},
                                           TBodyCase{4, "Mars"}, TBodyCase{8, "Pluto"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same instant asked again after other days gives the same value (the day's series
// is fitted again from the same nodes), and a right ascension across 0h stays continuous.
TEST(ApparentPlaceTrack, RevisitedDaysAndRightAscensionWrap) {
  TEphemerisContext ctx;
  TApparentPlaceTrack track(ctx, tiSun);
  // The Sun crosses 0h at the March equinox, 2011 March 21 0:21 UT.
  const double jd = 2455641.51;
  const TSpherical first = track.At(jd);
  for (int d = 1; d <= 6; ++d) track.At(jd + d);
  const TSpherical again = track.At(jd);
  EXPECT_EQ(first.Lon, again.Lon);
  EXPECT_EQ(first.Lat, again.Lat);
  const TSpherical exact = track.Exact(jd);
  EXPECT_LT(Separation(first, exact), 1e-3 * kArcsec);
}

// A day fitted before a switch of the context changed is fitted again: the Moon without
// its long-term correction follows the full evaluation without it.
TEST(ApparentPlaceTrack, FollowsTheContextsSwitches) {
  TEphemerisContext ctx;
  TApparentPlaceTrack track(ctx, tiMoon);
  const double jd = 990557.8;  // -2000: the long-term correction is large
  const TSpherical corrected = track.At(jd);
  ctx.FCorrections.FSwitches.FMoon = false;
  const TSpherical uncorrected = track.At(jd);
  EXPECT_GT(Separation(corrected, uncorrected), 1.0 * kArcsec);
  EXPECT_LT(Separation(uncorrected, track.Exact(jd)), 1e-3 * kArcsec);
}

// Frames with Delta T interpolated between whole days: the same as the full frame but for
// far less than a millisecond of Delta T, at an ancient epoch where Delta T changes fastest.
TEST(ObserverFrameTrack, MatchesTheFullFrame) {
  const TEphemerisContext ctx;
  TObserverFrameTrack track;
  const double lat = DegToRad(52.52), lon = -DegToRad(13.405);
  track.SetObserver(ctx, lat, lon, 35, 10, 1010);
  for (double jd : {625680.3, 1500000.77, 2455562.123, 2816000.9}) {
    const TObserverFrame a = track.At(jd);
    const TObserverFrame b = SetupObserverFrame(ctx, lat, lon, 35, 10, 1010, jd);
    EXPECT_NEAR(a.DeltaT * 86400.0, b.DeltaT * 86400.0, 1e-3) << jd;
    EXPECT_NEAR(std::remainder(a.LST - b.LST, 2 * kPi), 0.0, 1e-8) << jd;  // GMST rounding: 2e-9
    EXPECT_EQ(a.JD, b.JD);
    EXPECT_EQ(a.SinLat, b.SinLat);
    EXPECT_EQ(a.Pressure, b.Pressure);
  }
}

}  // namespace
}  // namespace qv
