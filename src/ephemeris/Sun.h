#pragma once
// Geocentric positions of the Sun.
#include "ephemeris/EphemerisContext.h"
#include "ephemeris/HorizontalPlace.h"
#include "ephemeris/ObserverFrame.h"
#include "ephemeris/PositionOptions.h"
#include "ephemeris/Spherical.h"
#include "time/Rectangular.h"

namespace qv {

// Light time for 1 AU, days (1 / 173.1446327), taken as constant for the Sun.
inline constexpr Real kLightTimeOneAU = 0.0057755183;

// Geocentric Sun from the Earth-Moon barycentre of the planetary theory (Moshier's
// DE404 fit) evaluated one constant AU light time (0.0057755183 d) earlier, which also
// accounts for annual aberration; the Earth is taken from the barycentre with the Moon
// of the lunar theory.
//   jdTD: Julian day, TD. options: FEarth, FJ2000, FNutation, FEcliptic (PositionOptions.h).
//   Nutation applies to results of date only; J2000 results (FJ2000) are mean J2000, and
//   their ecliptic form uses the obliquity of J2000.
//   rect: geocentric vector, AU (equatorial, or ecliptic with FEcliptic);
//   spherical: RA/Dec or ecliptic lon/lat (radians, lon not reduced) and distance (AU).
// Accuracy against JPL DE431 over 1900..2100: see SunTest (about 1" in RA/Dec).
void SunPosition(TEphemerisContext& ctx, Real jdTD, const TPositionOptions& options,
                 TRectangular& rect, TSpherical& spherical);

// Geocentric apparent place of date: SunPosition with the Earth, the equator of date,
// nutation and equatorial output. spherical = RA (not reduced), Dec, distance (AU).
void SunApparentEquatorial(TEphemerisContext& ctx, Real jdTD, TRectangular& rect,
                           TSpherical& spherical);

// Topocentric place of the Sun for an observer, evaluated at the frame's JDTD: apparent
// place, TopocentricPlace, EquatorialToHorizontal. Dist is the geocentric distance (AU).
THorizontalPlace SunHorizontal(TEphemerisContext& ctx, const TObserverFrame& frame);

// Geometric mean longitude of the Sun, mean equinox of date (Meeus, Astronomical
// Algorithms, eq. 25.2). jd: Julian day. Returns radians in [0, 2 pi).
Real SunMeanLongitude(Real jd);

}  // namespace qv
