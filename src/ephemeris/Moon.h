#pragma once
// Geocentric positions and phase of the Moon.
#include "ephemeris/EphemerisContext.h"
#include "ephemeris/HorizontalPlace.h"
#include "ephemeris/ObserverFrame.h"
#include "ephemeris/PositionOptions.h"
#include "ephemeris/Spherical.h"
#include "time/Rectangular.h"

namespace qv {

// Geocentric Moon from Moshier's lunar theory of the ELP-2000 type fitted to JPL DE404
// (series in the Delaunay arguments with planetary perturbations; see MoonTheory.h).
//   jdTD: Julian day, TD. options: FJ2000 (precess to J2000.0), FNutation, FEcliptic;
//   FEarth is ignored.
//   Nutation applies to results of date only; J2000 results (FJ2000) are mean J2000, and
//   their ecliptic form uses the obliquity of J2000.
//   rect: geocentric vector, AU; spherical: RA/Dec or ecliptic lon/lat (radians, lon not
//   reduced) and distance (AU). No light time and no aberration.
// Accuracy against JPL DE431 over 1900..2100: see MoonTest (a few arcseconds).
void MoonPosition(TEphemerisContext& ctx, Real jdTD, const TPositionOptions& options,
                  TRectangular& rect, TSpherical& spherical);

// Geocentric place of date with nutation, equatorial. spherical = RA (not reduced), Dec,
// distance (AU).
void MoonApparentEquatorial(TEphemerisContext& ctx, Real jdTD, TRectangular& rect,
                            TSpherical& spherical);

// Topocentric place of the Moon for an observer, evaluated at the frame's JDTD:
// apparent place, TopocentricPlace, EquatorialToHorizontal. Dist is geocentric (AU).
THorizontalPlace MoonHorizontal(TEphemerisContext& ctx, const TObserverFrame& frame);

// Phase of the Moon (Meeus, Astronomical Algorithms, eq. 48.2 and 48.3 with the Sun's
// distance taken as 1 AU).
//   jdTD: Julian day, TD. phaseAngle: Sun-Moon-Earth angle i, radians (0 = full);
//   illuminatedFraction: k = (1 + cos i)/2, 0..1.
void MoonPhase(TEphemerisContext& ctx, Real jdTD, Real& phaseAngle,
               Real& illuminatedFraction);

}  // namespace qv
