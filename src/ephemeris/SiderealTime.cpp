#include "ephemeris/SiderealTime.h"

#include "ephemeris/TimeArguments.h"

namespace qv {

Real GMST(Real jdUT) {
  const Real T = JulianCenturies(jdUT);
  const Real degrees = 280.46061837 + 360.98564736629 * (jdUT - kJ2000) +
                           0.000387933 * T * T - T * T * T / 38710000.0;
  return degrees / 15.0;
}

}  // namespace qv
