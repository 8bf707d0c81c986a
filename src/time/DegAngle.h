#pragma once
// An angle split into degrees (or hours), minutes and seconds, with the sign kept apart
// so that -0deg 30' keeps its sign.
#include <cstdint>

#include "time/Numeric.h"

namespace qv {

struct TDegAngle {
  std::int32_t deg = 0;     // whole degrees or hours, never negative
  std::int32_t min = 0;     // 0..59
  Extended sec = 0;         // 0 <= sec < 60
  std::int32_t signum = 1;  // 1 or -1
};

// Splits an angle in decimal degrees (no detour through radians, so 52.5 gives 52° 30' 0'').
TDegAngle DegreesToDegAngle(Extended degrees);
// Splits an angle in radians into degrees, arcminutes and arcseconds.
TDegAngle RadToDegAngle(Extended radians);
// Splits an angle in radians into hours, minutes and seconds of time (15 deg = 1 h).
TDegAngle RadToHourAngle(Extended radians);
// Radians of a degree split, reduced to (-pi, pi].
Extended DegAngleToRad(const TDegAngle& angle);

}  // namespace qv
