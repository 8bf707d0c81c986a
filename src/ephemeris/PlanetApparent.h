#pragma once
// Geocentric apparent and topocentric horizontal places of the planets.
#include "ephemeris/EphemerisContext.h"
#include "ephemeris/HorizontalPlace.h"
#include "ephemeris/ObserverFrame.h"
#include "ephemeris/PositionOptions.h"
#include "ephemeris/Spherical.h"
#include "time/Rectangular.h"

namespace qv {

// Geocentric place of a planet (Moshier's DE404 theories, PlanetTheory.h).
//   theoryIndex: 1 Mercury .. 8 Pluto; any other index (also 0, the Earth itself) gives
//     zero vectors.
//   jdTD: Julian day, TD.
//   options: FEarth (Earth rather than the barycentre as the observer's centre), FJ2000
//     (mean equator and equinox J2000.0; otherwise of date), FNutation (true equator and
//     equinox; of date only), FEcliptic (ecliptic longitude/latitude output).
//   With the context's apparent-corrections switch on (always in this program) the place
//   is apparent: light time in two iterations including the Sun's gravitational delay
//   (1.97e-8 ln((E + D + Q)/(E - D + Q)) AU), and annual aberration from the Earth's
//   velocity over the last 0.005 day (first order, Explanatory Supplement 1992, 3.252).
//   Otherwise the geometric place P - E.
//   rect: geocentric vector, AU; spherical: RA/Dec or lon/lat (radians, longitude not
//   reduced) and the distance (AU; the light-time corrected one for apparent places).
// Accuracy against JPL Horizons (DE431) apparent RA/Dec over 1900..2099: see
// PlanetAccuracyTest.
void PlanetApparent(TEphemerisContext& ctx, int theoryIndex, Real jdTD,
                    const TPositionOptions& options, TRectangular& rect, TSpherical& spherical);

// Topocentric place of a planet for an observer: the apparent place of date (with
// nutation, equatorial) at the frame's JDTD, the rigorous parallax (TopocentricPlace) and
// azimuth/altitude (EquatorialToHorizontal; no refraction).
//   theoryIndex: 1..8 (others give a zero place).
//   Returns RA, Dec (radians, RA not reduced), azimuth from the south, true altitude and
//   the geocentric distance (AU).
THorizontalPlace PlanetHorizontal(TEphemerisContext& ctx, const TObserverFrame& frame,
                                  int theoryIndex);

}  // namespace qv
