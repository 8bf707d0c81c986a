#pragma once
// The place of a body as seen by an observer: the result of the horizontal reductions
// (SunHorizontal, MoonHorizontal, PlanetHorizontal, MoonTopocentricHorizontal).
#include "time/Numeric.h"

namespace qv {

struct THorizontalPlace {
  Real RA = 0;        // topocentric right ascension, radians
  Real Dec = 0;       // topocentric declination, radians
  Real Azimuth = 0;   // radians in [0, 2 pi), counted from the south through the west
  Real Altitude = 0;  // true (unrefracted) altitude, radians
  Real Dist = 0;      // distance, AU (geocentric unless the routine says topocentric)
};

}  // namespace qv
