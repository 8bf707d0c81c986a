#pragma once
// Angle units and reductions used by the series of the ephemeris engine.
#include <cmath>

#include "time/Numeric.h"

namespace qv {

// Radians per arcsecond.
inline constexpr Extended STR = 4.8481368110953599359e-6L;
// Degrees to radians and back, as the engine's series were fitted with.
inline constexpr Extended kRadPerDeg = 0.017453292519943295769L;
inline constexpr Extended kDegPerRad = 57.295779513082320877L;
// Arcseconds in a full circle.
inline constexpr Extended kArcsecPerCircle = 1296000.0L;

// Removes whole turns from an angle in arcseconds, truncating toward zero so the result
// keeps the sign of x: ReduceArcsec(-1296001) = -1. Used on the linear parts of mean
// elements before the secular terms are added, to keep precision at large |T|.
inline Extended ReduceArcsec(Extended x) {
  return x - std::trunc(x / kArcsecPerCircle) * kArcsecPerCircle;
}

}  // namespace qv
