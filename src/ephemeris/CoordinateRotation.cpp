#include "ephemeris/CoordinateRotation.h"

#include <cmath>

namespace qv {

namespace {
// Lon = atan2(y, x), Lat = asin(z / r), Dist = r; zeros for a zero vector.
TSpherical SphericalOfRotated(const TRectangular& v) {
  const Extended r = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (r == 0) return {};
  return {std::atan2(v.y, v.x), std::asin(v.z / r), r};
}
}  // namespace

TRectangular EclipticToEquatorial(const TEphemerisContext& ctx, const TRectangular& v) {
  const Extended c = ctx.FObliquity.FCosEps, s = ctx.FObliquity.FSinEps;
  return {v.x, c * v.y - s * v.z, s * v.y + c * v.z};
}

TRectangular EclipticToEquatorial(const TEphemerisContext& ctx, const TRectangular& v,
                                  TSpherical& spherical) {
  const TRectangular r = EclipticToEquatorial(ctx, v);
  spherical = SphericalOfRotated(r);
  return r;
}

TRectangular EquatorialToEcliptic(const TEphemerisContext& ctx, const TRectangular& v) {
  const Extended c = ctx.FObliquity.FCosEps, s = ctx.FObliquity.FSinEps;
  return {v.x, c * v.y + s * v.z, -s * v.y + c * v.z};
}

TRectangular EquatorialToEcliptic(const TEphemerisContext& ctx, const TRectangular& v,
                                  TSpherical& spherical) {
  const TRectangular r = EquatorialToEcliptic(ctx, v);
  spherical = SphericalOfRotated(r);
  return r;
}

TSpherical RectToSpherical(const TRectangular& v) {
  const Extended r = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (r == 0) return {};
  return {std::atan2(v.y, v.x), kPi / 2 - std::acos(v.z / r), r};
}

TRectangular SphericalToRect(const TSpherical& s) {
  const Extended cb = std::cos(s.Lat);
  return {s.Dist * cb * std::cos(s.Lon), s.Dist * cb * std::sin(s.Lon), s.Dist * std::sin(s.Lat)};
}

}  // namespace qv
