#pragma once
// Angle units and reductions used by the series of the ephemeris engine.
#include <cmath>

#include "time/Numeric.h"

namespace qv {

// Radians per arcsecond.
inline constexpr Real STR = 4.8481368110953599359e-6;
// Degrees to radians and back, as the engine's series were fitted with.
inline constexpr Real kRadPerDeg = 0.017453292519943295769;
inline constexpr Real kDegPerRad = 57.295779513082320877;
// Arcseconds in a full circle.
inline constexpr Real kArcsecPerCircle = 1296000.0;

// Removes whole turns from an angle in arcseconds, truncating toward zero so the result
// keeps the sign of x: ReduceArcsec(-1296001) = -1. Used on the linear parts of mean
// elements before the secular terms are added, to keep precision at large |T|.
inline Real ReduceArcsec(Real x) {
  return x - std::trunc(x / kArcsecPerCircle) * kArcsecPerCircle;
}

}  // namespace qv
