#pragma once
// IAU 1980 theory of nutation.
#include "ephemeris/EphemerisContext.h"
#include "time/Rectangular.h"

namespace qv {

// Nutation in longitude and obliquity, the IAU 1980 series with all 106 terms
// (Seidelmann 1982, Celest. Mech. 27, 79; Explanatory Supplement 1992, table 3.222.1).
//   jdTD: Julian day, TD. dPsi, dEps: nutation in longitude and obliquity, radians.
// Cached in ctx.FNutation by exact JD. Accuracy about 0.002" near J2000 against
// IAU 2000A; meant for the program's whole range (-3000..3000), where it degrades
// slowly (its time terms are linear).
void Nutation(TEphemerisContext& ctx, Real jdTD, Real& dPsi, Real& dEps);

// Refers an equatorial vector of the mean equator and equinox of date to the true
// equator and equinox of date (the rigorous rotation of the nutation matrix).
//   v: equatorial vector, any unit; jdTD: Julian day, TD. Returns the rotated vector.
// Calls Nutation and MeanObliquity for jdTD first (the obliquity cache is left at jdTD).
TRectangular NutateVector(TEphemerisContext& ctx, const TRectangular& v, Real jdTD);

}  // namespace qv
