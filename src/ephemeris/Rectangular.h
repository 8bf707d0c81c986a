#pragma once
// A position vector in rectangular coordinates.
#include "time/Numeric.h"

namespace qv {

// Rectangular position, AU. Equatorial (x towards the equinox, z towards the pole)
// unless the producing routine says it is ecliptic.
struct TRectangular {
  Real x = 0;
  Real y = 0;
  Real z = 0;
};

}  // namespace qv
