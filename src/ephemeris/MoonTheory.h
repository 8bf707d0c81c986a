#pragma once
// Moshier's lunar theory: an analytical theory of the ELP-2000 type whose mean elements
// and coefficients were fitted to the JPL DE404 ephemeris (Moshier, 1995; tables in
// LunarTables.h). Periodic series in the Delaunay arguments D, M, MP, NF with polynomial
// amplitudes in T, plus explicit planetary perturbation terms.
#include "ephemeris/EphemerisContext.h"
#include "ephemeris/Spherical.h"

namespace qv {

// The secular coefficients z1..z25 of this program's edition of the theory (corrections
// to the T^2..T^4 terms of the mean elements, z1..z12, and the secular amplitudes of the
// explicit terms, z13..z25).
extern const Real kLunarSecularCoefficients[25];

// Geocentric place of the Moon, mean ecliptic and equinox of date.
//   jdTD: Julian day, TD; meant for the program's range (-3000..3000).
//   Returns Lon = ecliptic longitude (radians, reduced to one turn with its sign, long-term
//   correction applied), Lat = ecliptic latitude (radians), Dist = distance (AU).
// Leaves the working values in ctx.FMoon, FVector = the same place as an equatorial vector
// of the mean equator and equinox of date, and the obliquity cache at jdTD.
TSpherical LunarTheoryOfDate(TEphemerisContext& ctx, Real jdTD);

// The same with another set of secular coefficients z1..z25 (for comparing editions).
TSpherical LunarTheoryOfDate(TEphemerisContext& ctx, Real jdTD, const Real (&z)[25]);

// The Moon from the terms of the theory that reach 0.5" or 0.5 km somewhere in the program's
// range: mean ecliptic and equinox of date, within a few arcseconds and kilometres of the
// full theory (same long-term correction switch). Meant for the Earth's offset from the
// Earth-Moon barycentre, 1/82 of the Moon's geocentric vector; changes nothing in ctx.
TSpherical LunarMainTerms(const TEphemerisContext& ctx, Real jdTD);

}  // namespace qv
