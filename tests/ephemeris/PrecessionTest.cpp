// Long-term precession of equatorial vectors and the general precession in longitude.
#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/CoordinateRotation.h"
#include "ephemeris/EphemerisContext.h"
#include "ephemeris/FrameTestSupport.h"
#include "ephemeris/Precession.h"

namespace qv {
namespace {

using frametest::kRadPerArcsec;
constexpr double kDeg = 0.017453292519943295;

TEST(PrecessionTest, NothingHappensAtJ2000) {
  TEphemerisContext ctx;
  const TRectangular v{0.3, -0.4, 0.5};
  for (int direction : {kPrecessToJ2000, kPrecessFromJ2000}) {
    TSpherical s;
    const TRectangular p = Precess(ctx, v, direction, 2451545.0, s);
    EXPECT_EQ(p.x, v.x);
    EXPECT_EQ(p.y, v.y);
    EXPECT_EQ(p.z, v.z);
    EXPECT_NEAR(static_cast<double>(s.Dist), std::sqrt(0.5), 1e-15);
  }
}

TEST(PrecessionTest, ThereAndBackAcrossTheAllowedRange) {
  TEphemerisContext ctx;
  const TRectangular v{0.3, -0.4, 0.5};
  for (Real jd : {625673.5, 1721057.5, 2415020.0, 2816787.5}) {
    SCOPED_TRACE(static_cast<double>(jd));
    const TRectangular to = Precess(ctx, v, kPrecessToJ2000, jd);
    const TRectangular back = Precess(ctx, to, kPrecessFromJ2000, jd);
    EXPECT_NEAR(static_cast<double>(back.x - v.x), 0, 1e-15);
    EXPECT_NEAR(static_cast<double>(back.y - v.y), 0, 1e-15);
    EXPECT_NEAR(static_cast<double>(back.z - v.z), 0, 1e-15);
  }
}

TEST(PrecessionTest, MeeusExample21b) {
  // theta Persei, J2000 alpha = 41.054063 deg, delta = 49.227750 deg (proper motion
  // applied) to 2028 November 13.19 TD: alpha = 41.547214 deg, delta = 49.348483 deg
  // (Meeus, Astronomical Algorithms, example 21.b, IAU 1976 precession).
  TEphemerisContext ctx;
  const TRectangular v = SphericalToRect({41.054063 * kDeg, 49.227750 * kDeg, 1});
  TSpherical s;
  Precess(ctx, v, kPrecessFromJ2000, 2462088.69, s);
  EXPECT_LT(frametest::SeparationArcsec(static_cast<double>(s.Lon), static_cast<double>(s.Lat),
                                        41.547214 * kDeg, 49.348483 * kDeg),
            0.05);
  // The spherical result: Lat = pi/2 - acos(z/r), Lon = atan2(y, x).
  EXPECT_NEAR(static_cast<double>(s.Dist), 1.0, 1e-15);
}

TEST(PrecessionTest, GeneralPrecessionInLongitude) {
  EXPECT_EQ(GeneralPrecession(2451545.0), 0.0);
  // One Julian century before J2000.0: 5029.0966 - 2.22226 + 1.11113 + ... = 5027.985".
  EXPECT_NEAR(static_cast<double>(GeneralPrecession(2415020.0) / kRadPerArcsec), 5027.985, 0.001);
  EXPECT_LT(GeneralPrecession(2488070.0), 0.0);
}

}  // namespace
}  // namespace qv
