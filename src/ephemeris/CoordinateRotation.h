#pragma once
// Rotations between the ecliptic and the equator, and rectangular/spherical conversions.
#include "ephemeris/EphemerisContext.h"
#include "ephemeris/Spherical.h"
#include "time/Rectangular.h"

namespace qv {

// Rotates an ecliptic vector to the equator by the obliquity cached in ctx (call
// MeanObliquity for the wanted epoch immediately before).
//   Returns the equatorial vector; spherical gets RA = atan2(y, x) (not reduced),
//   Dec = asin(z/r), Dist = r.
TRectangular EclipticToEquatorial(const TEphemerisContext& ctx, const TRectangular& v);
TRectangular EclipticToEquatorial(const TEphemerisContext& ctx, const TRectangular& v,
                                  TSpherical& spherical);

// Rotates an equatorial vector to the ecliptic by the obliquity cached in ctx.
//   spherical gets Lon = atan2(y, x) (not reduced), Lat = asin(z/r), Dist = r.
TRectangular EquatorialToEcliptic(const TEphemerisContext& ctx, const TRectangular& v);
TRectangular EquatorialToEcliptic(const TEphemerisContext& ctx, const TRectangular& v,
                                  TSpherical& spherical);

// Lon = atan2(y, x) (not reduced), Lat = pi/2 - acos(z/r), Dist = r. A zero vector gives zeros.
TSpherical RectToSpherical(const TRectangular& v);
// x = r cos Lat cos Lon, y = r cos Lat sin Lon, z = r sin Lat.
TRectangular SphericalToRect(const TSpherical& s);

}  // namespace qv
