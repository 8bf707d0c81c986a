#pragma once
// A position vector in rectangular coordinates: the ephemeris engine's places and the
// observer's geocentric place (TObserverData::Position).
#include <cmath>

#include "time/Numeric.h"

namespace qv {

// Rectangular position, AU unless the producing routine names another unit. Equatorial
// (x towards the equinox, z towards the pole) unless the routine says it is ecliptic.
struct TRectangular {
  Real x = 0;
  Real y = 0;
  Real z = 0;
};

inline Real Dot(const TRectangular& a, const TRectangular& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline Real Length(const TRectangular& v) { return std::sqrt(Dot(v, v)); }

}  // namespace qv
