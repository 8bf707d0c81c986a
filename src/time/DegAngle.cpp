#include "time/DegAngle.h"

#include <cmath>

namespace qv {
namespace {

// Splits a non-negative number of units into whole units, minutes and seconds.
TDegAngle SplitSexagesimal(Extended value) {
  TDegAngle angle;
  angle.signum = value >= 0 ? 1 : -1;
  const Extended a = std::fabs(value);
  const Extended whole = std::trunc(a);
  const Extended fraction = a - whole;
  angle.deg = static_cast<std::int32_t>(whole);
  angle.min = static_cast<std::int32_t>(std::trunc(60.0L * fraction));
  angle.sec = (60.0L * fraction - angle.min) * 60.0L;
  // Keep the documented range 0 <= sec < 60 against the last bit of rounding.
  if (angle.sec < 0) angle.sec = 0;
  if (angle.sec >= 60.0L) angle.sec = std::nextafter(60.0L, 0.0L);
  return angle;
}

}  // namespace

TDegAngle DegreesToDegAngle(Extended degrees) { return SplitSexagesimal(degrees); }

TDegAngle RadToDegAngle(Extended radians) { return SplitSexagesimal(radians * 180.0L / kPiExtended); }

TDegAngle RadToHourAngle(Extended radians) { return SplitSexagesimal(radians * 12.0L / kPiExtended); }

Extended DegAngleToRad(const TDegAngle& angle) {
  const Extended degrees = angle.deg + angle.min / 60.0L + angle.sec / 3600.0L;
  return NormalizeSigned(degrees * angle.signum * kPiExtended / 180.0L);
}

}  // namespace qv
