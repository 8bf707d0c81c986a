#pragma once
// Mean obliquity of the ecliptic.
#include "ephemeris/EphemerisContext.h"

namespace qv {

// Mean obliquity of the ecliptic of date, Laskar's ten-term long-term polynomial
// (Laskar 1986, A&A 157, 59; Meeus, Astronomical Algorithms, eq. 22.3) in Julian
// millennia U from J2000.0.
//   jdTD: Julian day, TD. Returns epsilon in radians.
// Also leaves epsilon, cos epsilon and sin epsilon in ctx.FObliquity, which every
// ecliptic/equator rotation of the engine uses; a call with exactly the cached JD
// returns at once. Valid to about 0.01" over 1000..3000 and a few arcseconds over
// +-10 000 years from J2000.
Real MeanObliquity(TEphemerisContext& ctx, Real jdTD);

}  // namespace qv
