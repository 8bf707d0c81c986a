#pragma once
// Annual aberration of a star.
#include "ephemeris/EphemerisContext.h"
#include "time/Numeric.h"

namespace qv {

// Adds the annual aberration to a star's place, including the e-terms of the Earth's
// elliptic orbit (Meeus, Astronomical Algorithms, eq. 23.3; constant of aberration
// kappa = 20.49552"; the Sun's true longitude from its mean longitude and equation of the
// centre, Meeus eq. 25.2 and 25.4).
//   ra, dec: right ascension and declination of date, radians, corrected in place
//     (|dec| well below pi/2: the right-ascension term divides by cos dec);
//   jdTD: Julian day, TD. Leaves the obliquity cache at jdTD.
// Agrees with the rigorous aberration to about 0.01" (first order in v/c).
void StellarAberration(TEphemerisContext& ctx, Real& ra, Real& dec, Real jdTD);

}  // namespace qv
