#pragma once
// Precession of equatorial vectors between the equinox of date and J2000.0.
#include "ephemeris/EphemerisContext.h"
#include "ephemeris/Spherical.h"
#include "time/Rectangular.h"

namespace qv {

// Precession directions of Precess.
inline constexpr int kPrecessToJ2000 = 1;     // from the equinox of jd to J2000.0
inline constexpr int kPrecessFromJ2000 = -1;  // from J2000.0 to the equinox of jd

// Precesses an equatorial vector by elementary rotations about the moving ecliptic,
// using the long-term expansions of the precession in longitude and of the node and
// inclination of the ecliptic (Laskar 1986; Williams 1994; Simon et al. 1994) in
// Julian millennia from J2000.0.
//   v: equatorial vector (mean equator and equinox of the starting epoch);
//   direction: kPrecessToJ2000 (+1) or kPrecessFromJ2000 (-1); jdTD: Julian day, TD.
//   Returns the precessed vector; spherical gets RA = atan2(y, x) (not reduced),
//   Dec = pi/2 - acos(z/r), Dist = r.
// Nothing happens at jdTD = 2451545.0 exactly. Leaves the obliquity cache at the final
// epoch (J2000 for +1, jdTD for -1). Meant for several thousand years from J2000.
TRectangular Precess(TEphemerisContext& ctx, const TRectangular& v, int direction, Real jdTD);
TRectangular Precess(TEphemerisContext& ctx, const TRectangular& v, int direction, Real jdTD,
                     TSpherical& spherical);

// Accumulated general precession in longitude from jd to J2000.0 (Lieske et al. 1977;
// Meeus, Astronomical Algorithms, eq. 21.5 with the ecliptic of date).
//   jd: Julian day. Returns radians; positive for dates before 2000.
Real GeneralPrecession(Real jd);

}  // namespace qv
