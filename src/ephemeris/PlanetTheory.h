#pragma once
// Heliocentric positions of the Earth-Moon barycentre, the Earth and the planets from
// Moshier's analytical planetary theories fitted to JPL DE404 (Moshier 1992, A&A 262, 613,
// in the plan404 form): trigonometric series in the mean longitudes of the nine planets
// with polynomial amplitudes in tau = (JD - 2451545) / 3652500.
#include "ephemeris/EphemerisContext.h"
#include "ephemeris/PositionOptions.h"
#include "ephemeris/Spherical.h"
#include "time/Rectangular.h"

namespace qv {

// Heliocentric place of one theory, mean ecliptic and equinox J2000.0, with the long-term
// correction of the body applied (LongTermCorrection.h).
//   theoryIndex: 0 Earth-Moon barycentre, 1 Mercury .. 8 Pluto; any other index gives
//     zeros everywhere.
//   jdTD: Julian day, TD. The theories are meant for -3000..+3000 and beyond.
//   L, B: ecliptic longitude (not reduced) and latitude, radians; R: radius vector, AU.
//   equatorial: the same position as an equatorial J2000 vector (AU), rotated with the
//     mean obliquity of JD 2451544.5 (the obliquity cache is left there).
// Accuracy against JPL DE431 over 1900..2100: see PlanetAccuracyTest (geocentric apparent
// places to about 1" for the inner planets, a few arcseconds for the outer ones).
void PlanetHeliocentricJ2000(TEphemerisContext& ctx, int theoryIndex, Real jdTD, Real& L,
                             Real& B, Real& R, TRectangular& equatorial);

// Heliocentric place of the Earth: the barycentre's theory moved by the Earth's offset
// (EarthFromBarycentreJ2000: the larger lunar terms, or the full theory with
// fullLunarOffset), as an equatorial J2000 vector (AU). The last two results are kept in the
// context.
TRectangular EarthHeliocentricJ2000(TEphemerisContext& ctx, Real jdTD, bool fullLunarOffset);

// Heliocentric place in the frame the options ask for.
//   theoryIndex: 0..8 as above (others give zeros); for 0 with options.FEarth the Earth is
//     taken instead of the barycentre, with the Moon of the lunar theory (mass ratio
//     0.012150581918706896191 of the Moon's geocentric vector).
//   jdTD: Julian day, TD.
//   options.FJ2000: mean equator/ecliptic and equinox J2000.0; otherwise of date, precessed
//     from J2000 and, with FEarth and FNutation both on, referred to the true equator and
//     equinox (ecliptic output: Delta psi added to the longitude).
//   options.FEcliptic: ecliptic output; otherwise equatorial.
//   rect: the heliocentric vector (AU); spherical: RA/Dec or ecliptic lon/lat (radians, the
//     longitude not reduced) and distance (AU).
void PlanetHeliocentric(TEphemerisContext& ctx, int theoryIndex, Real jdTD,
                        const TPositionOptions& options, TRectangular& rect, TSpherical& spherical);

}  // namespace qv
