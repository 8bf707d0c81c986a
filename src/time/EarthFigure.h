#pragma once
// The Earth's figure of the program: the IAU 1976 reference ellipsoid, equatorial radius
// a = 6378140 m and flattening f = 1/298.257 (Meeus, Astronomical Algorithms, ch. 11).
// The observer's geocentric place, the engine's topocentric places, the eclipse and
// transit circumstances and the catalogue's eclipse geometry take it from here.
//
// The axis ratio b/a = 1 - f and the squared eccentricity e^2 = f (2 - f) are used
// rounded to eight decimals, the values the event catalogue is computed with; the
// unrounded ratio (0.99664718682) would move a place on the ellipsoid by 2 cm.
#include "time/Numeric.h"

namespace qv {

inline constexpr Real kEarthEquatorialRadiusMetres = 6378140.0;
inline constexpr Real kEarthEquatorialRadiusKm = kEarthEquatorialRadiusMetres / 1000.0;
// b/a: polar over equatorial radius, also sqrt(1 - e^2).
inline constexpr Real kEarthAxisRatio = 0.99664719;
// e^2 of the meridian ellipse.
inline constexpr Real kEarthEccentricitySquared = 0.00669438;

}  // namespace qv
