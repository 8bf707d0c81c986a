#include "catalogue/LunarEclipseGeometry.h"

#include <algorithm>
#include <cmath>

#include "catalogue/StoredUnits.h"
#include "ephemeris/Moon.h"
#include "ephemeris/Sun.h"
#include "time/EarthFigure.h"
#include "time/Rectangular.h"

namespace qv {

namespace {

constexpr Real kArcsecond = kPi / (180.0 * 3600.0);
constexpr Real kEarthRadiusAU = kEarthEquatorialRadiusKm / kKmPerAUOfLunarTheory;
// The Sun's semidiameter at 1 AU (959.63", IAU 1976 solar radius 696 000 km), the
// value of the NASA eclipse canons and of the Astronomical Almanac.
constexpr Real kSunSemidiameterAt1AU = 959.63 * kArcsecond;

Real Norm(const TRectangular& a) { return std::sqrt(Dot(a, a)); }
TRectangular Scaled(const TRectangular& a, Real f) { return {a.x * f, a.y * f, a.z * f}; }

// Lagrange interpolation of vectors given at equally spaced nodes -h*(n-1)/2 .. +h*(n-1)/2.
template <int N>
TRectangular Interpolate(const TRectangular (&nodes)[N], Real spacing, Real t) {
  TRectangular r;
  for (int i = 0; i < N; ++i) {
    const Real ti = (i - (N - 1) / 2.0) * spacing;
    Real w = 1;
    for (int j = 0; j < N; ++j) {
      if (j == i) continue;
      const Real tj = (j - (N - 1) / 2.0) * spacing;
      w *= (t - tj) / (ti - tj);
    }
    r.x += w * nodes[i].x;
    r.y += w * nodes[i].y;
    r.z += w * nodes[i].z;
  }
  return r;
}

}  // namespace

TRectangular ApparentMoonVector(TEphemerisContext& ctx, Real jdTD) {
  TRectangular rect;
  TSpherical spherical;
  MoonApparentEquatorial(ctx, jdTD, rect, spherical);
  return rect;
}

TRectangular ApparentSunVector(TEphemerisContext& ctx, Real jdTD) {
  TRectangular rect;
  TSpherical spherical;
  SunApparentEquatorial(ctx, jdTD, rect, spherical);
  return rect;
}

TLunarShadowState LunarShadowState(const TRectangular& moon, const TRectangular& sun) {
  TLunarShadowState s;
  const Real r = Norm(moon);
  const Real sunDistance = Norm(sun);
  const TRectangular axis = Scaled(sun, -1 / sunDistance);
  const TRectangular m = Scaled(moon, 1 / r);
  const TRectangular d = {m.x - axis.x, m.y - axis.y, m.z - axis.z};
  s.FSeparation = 2 * std::asin(std::min<Real>(1, Norm(d) / 2));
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

TLunarEclipseGeometry::TLunarEclipseGeometry(TEphemerisContext& ctx, Real centreTD,
                                             const TRectangular& moonAtCentre,
                                             const TRectangular& sunAtCentre)
    : FCentre(centreTD) {
  const Real moonSpacing = 2 * kReachHours / (kMoonNodes - 1) / 24;
  for (int i = 0; i < kMoonNodes; ++i) {
    const int offset = i - (kMoonNodes - 1) / 2;
    FMoon[i] = offset == 0 ? moonAtCentre : ApparentMoonVector(ctx, centreTD + offset * moonSpacing);
  }
  const Real sunSpacing = 2 * kReachHours / (kSunNodes - 1) / 24;
  for (int i = 0; i < kSunNodes; ++i) {
    const int offset = i - (kSunNodes - 1) / 2;
    FSun[i] = offset == 0 ? sunAtCentre : ApparentSunVector(ctx, centreTD + offset * sunSpacing);
  }
}

TRectangular TLunarEclipseGeometry::MoonAt(Real jdTD) const {
  return Interpolate(FMoon, 2 * kReachHours / (kMoonNodes - 1), (jdTD - FCentre) * 24);
}

TRectangular TLunarEclipseGeometry::SunAt(Real jdTD) const {
  return Interpolate(FSun, 2 * kReachHours / (kSunNodes - 1), (jdTD - FCentre) * 24);
}

TLunarShadowState TLunarEclipseGeometry::At(Real jdTD) const {
  return LunarShadowState(MoonAt(jdTD), SunAt(jdTD));
}

}  // namespace qv
