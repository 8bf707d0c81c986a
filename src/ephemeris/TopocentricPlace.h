#pragma once
// Parallax: geocentric to topocentric places.
#include "ephemeris/EphemerisContext.h"
#include "ephemeris/HorizontalPlace.h"
#include "ephemeris/ObserverFrame.h"

namespace qv {

// Rigorous topocentric right ascension and declination (Meeus, Astronomical Algorithms,
// ch. 11 and eq. 40.2, 40.3; the Earth's figure of time/EarthFigure.h).
//   ra, dec: geocentric place of date, radians; distAU: geocentric distance, AU.
//   raTopo, decTopo: topocentric place, radians (raTopo not reduced).
void TopocentricPlace(const TObserverFrame& frame, Real ra, Real dec, Real distAU,
                      Real& raTopo, Real& decTopo);

// Simple topocentric reduction of the Moon (parallax in hour angle and declination with
// a spherical-Earth latitude correction), then azimuth and altitude; used for lunar
// eclipses. At latitude exactly 0 the place is left geocentric.
//   ra, dec: geocentric place of date, radians; distAU: geocentric distance, AU.
//   Returns the topocentric RA, Dec, azimuth (from the south), altitude and the
//   topocentric distance (AU).
THorizontalPlace MoonTopocentricHorizontal(const TEphemerisContext& ctx, const TObserverFrame& frame,
                                           Real ra, Real dec, Real distAU);

}  // namespace qv
