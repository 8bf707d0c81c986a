#include "ephemeris/SiderealTime.h"

#include "ephemeris/TimeArguments.h"

namespace qv {

Extended GMST(Extended jdUT) {
  const Extended T = JulianCenturies(jdUT);
  const Extended degrees = 280.46061837L + 360.98564736629L * (jdUT - kJ2000) +
                           0.000387933L * T * T - T * T * T / 38710000.0L;
  return degrees / 15.0L;
}

}  // namespace qv
