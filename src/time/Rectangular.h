#pragma once
// A position vector in rectangular coordinates: the ephemeris engine's places and the
// observer's geocentric place (TObserverData::Position).
#include "time/Numeric.h"

namespace qv {

// Rectangular position, AU unless the producing routine names another unit. Equatorial
// (x towards the equinox, z towards the pole) unless the routine says it is ecliptic.
struct TRectangular {
  Real x = 0;
  Real y = 0;
  Real z = 0;
};

}  // namespace qv
