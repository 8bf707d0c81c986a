#include "catalogue/LunarEclipseGeometry.h"

#include <algorithm>
#include <cmath>

#include "catalogue/StoredUnits.h"
#include "ephemeris/Moon.h"
#include "ephemeris/Sun.h"

namespace qv {

namespace {

constexpr Extended kArcsecond = kPi / (180.0L * 3600.0L);
constexpr Extended kEarthRadiusAU = kEarthRadiusKm / kKmPerAUOfLunarTheory;
// The Sun's semidiameter at 1 AU (959.63", IAU 1976 solar radius 696 000 km), the
// value of the NASA eclipse canons and of the Astronomical Almanac.
constexpr Extended kSunSemidiameterAt1AU = 959.63L * kArcsecond;

Extended Dot(const TRectangular& a, const TRectangular& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
Extended Norm(const TRectangular& a) { return std::sqrt(Dot(a, a)); }
TRectangular Scaled(const TRectangular& a, Extended f) { return {a.x * f, a.y * f, a.z * f}; }

// Lagrange interpolation of vectors given at equally spaced nodes -h*(n-1)/2 .. +h*(n-1)/2.
template <int N>
TRectangular Interpolate(const TRectangular (&nodes)[N], Extended spacing, Extended t) {
  TRectangular r;
  for (int i = 0; i < N; ++i) {
    const Extended ti = (i - (N - 1) / 2.0L) * spacing;
    Extended w = 1;
    for (int j = 0; j < N; ++j) {
      if (j == i) continue;
      const Extended tj = (j - (N - 1) / 2.0L) * spacing;
      w *= (t - tj) / (ti - tj);
    }
    r.x += w * nodes[i].x;
    r.y += w * nodes[i].y;
    r.z += w * nodes[i].z;
  }
  return r;
}

}  // namespace

TRectangular ApparentMoonVector(TEphemerisContext& ctx, Extended jdTD) {
  TRectangular rect;
  TSpherical spherical;
  MoonApparentEquatorial(ctx, jdTD, rect, spherical);
  return rect;
}

TRectangular ApparentSunVector(TEphemerisContext& ctx, Extended jdTD) {
  TRectangular rect;
  TSpherical spherical;
  SunApparentEquatorial(ctx, jdTD, rect, spherical);
  return rect;
}

TLunarShadowState LunarShadowState(const TRectangular& moon, const TRectangular& sun) {
  TLunarShadowState s;
  const Extended r = Norm(moon);
  const Extended sunDistance = Norm(sun);
  const TRectangular axis = Scaled(sun, -1 / sunDistance);
  const TRectangular m = Scaled(moon, 1 / r);
  const TRectangular d = {m.x - axis.x, m.y - axis.y, m.z - axis.z};
  s.FSeparation = 2 * std::asin(std::min<Extended>(1, Norm(d) / 2));
  // Celestial north at the axis: the pole minus its projection on the axis.
  TRectangular north = {-axis.z * axis.x, -axis.z * axis.y, 1 - axis.z * axis.z};
  north = Scaled(north, 1 / Norm(north));
  s.FNorth = Dot(d, north);
  s.FMoonDistance = r;
  s.FGamma = std::copysign(r * std::sin(s.FSeparation) / kEarthRadiusAU, s.FNorth);
  s.FMoonParallax = std::asin(kEarthRadiusAU / r);
  s.FMoonSemidiameter = std::asin(kMoonRadiusInEarthRadii * kEarthRadiusAU / r);
  s.FSunSemidiameter = kSunSemidiameterAt1AU / sunDistance;
  s.FSunParallax = std::asin(kEarthRadiusAU / sunDistance);
  s.FPenumbraRadius = kDanjonEnlargement * s.FMoonParallax + s.FSunSemidiameter + s.FSunParallax;
  s.FUmbraRadius = kDanjonEnlargement * s.FMoonParallax - s.FSunSemidiameter + s.FSunParallax;
  return s;
}

TLunarEclipseGeometry::TLunarEclipseGeometry(TEphemerisContext& ctx, Extended centreTD,
                                             const TRectangular& moonAtCentre,
                                             const TRectangular& sunAtCentre)
    : FCentre(centreTD) {
  const Extended moonSpacing = 2 * kReachHours / (kMoonNodes - 1) / 24;
  for (int i = 0; i < kMoonNodes; ++i) {
    const int offset = i - (kMoonNodes - 1) / 2;
    FMoon[i] = offset == 0 ? moonAtCentre : ApparentMoonVector(ctx, centreTD + offset * moonSpacing);
  }
  const Extended sunSpacing = 2 * kReachHours / (kSunNodes - 1) / 24;
  for (int i = 0; i < kSunNodes; ++i) {
    const int offset = i - (kSunNodes - 1) / 2;
    FSun[i] = offset == 0 ? sunAtCentre : ApparentSunVector(ctx, centreTD + offset * sunSpacing);
  }
}

TRectangular TLunarEclipseGeometry::MoonAt(Extended jdTD) const {
  return Interpolate(FMoon, 2 * kReachHours / (kMoonNodes - 1), (jdTD - FCentre) * 24);
}

TRectangular TLunarEclipseGeometry::SunAt(Extended jdTD) const {
  return Interpolate(FSun, 2 * kReachHours / (kSunNodes - 1), (jdTD - FCentre) * 24);
}

TLunarShadowState TLunarEclipseGeometry::At(Extended jdTD) const {
  return LunarShadowState(MoonAt(jdTD), SunAt(jdTD));
}

}  // namespace qv
