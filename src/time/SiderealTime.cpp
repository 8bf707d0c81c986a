#include "time/SiderealTime.h"

namespace qv {

Real GMST(Real jdUT) {
  const Real days = jdUT - 2451545.0;  // from J2000.0
  const Real T = days / 36525.0;       // Julian centuries
  const Real degrees = 280.46061837 + 360.98564736629 * days + 0.000387933 * T * T -
                       T * T * T / 38710000.0;
  return degrees / 15.0;
}

}  // namespace qv
