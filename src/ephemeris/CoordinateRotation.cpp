#include "ephemeris/CoordinateRotation.h"

#include <cmath>

#include "ephemeris/SinCos.h"

namespace qv {

namespace {
// Lon = atan2(y, x), Lat = asin(z / r), Dist = r; zeros for a zero vector.
TSpherical SphericalOfRotated(const TRectangular& v) {
  const Real r = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (r == 0) return {};
  return {std::atan2(v.y, v.x), std::asin(v.z / r), r};
}
}  // namespace

TRectangular EclipticToEquatorial(const TEphemerisContext& ctx, const TRectangular& v) {
  const Real c = ctx.FObliquity.FCosEps, s = ctx.FObliquity.FSinEps;
  return {v.x, c * v.y - s * v.z, s * v.y + c * v.z};
}

TRectangular EclipticToEquatorial(const TEphemerisContext& ctx, const TRectangular& v,
                                  TSpherical& spherical) {
  const TRectangular r = EclipticToEquatorial(ctx, v);
  spherical = SphericalOfRotated(r);
  return r;
}

TRectangular EquatorialToEcliptic(const TEphemerisContext& ctx, const TRectangular& v) {
  const Real c = ctx.FObliquity.FCosEps, s = ctx.FObliquity.FSinEps;
  return {v.x, c * v.y + s * v.z, -s * v.y + c * v.z};
}

TRectangular EquatorialToEcliptic(const TEphemerisContext& ctx, const TRectangular& v,
                                  TSpherical& spherical) {
  const TRectangular r = EquatorialToEcliptic(ctx, v);
  spherical = SphericalOfRotated(r);
  return r;
}

TSpherical RectToSpherical(const TRectangular& v) {
  const Real r = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (r == 0) return {};
  return {std::atan2(v.y, v.x), kPi / 2 - std::acos(v.z / r), r};
}

TRectangular SphericalToRect(const TSpherical& s) {
  Real sb, cb, sl, cl;
  SinCos(s.Lat, sb, cb);
  SinCos(s.Lon, sl, cl);
  return {s.Dist * cb * cl, s.Dist * cb * sl, s.Dist * sb};
}

}  // namespace qv
