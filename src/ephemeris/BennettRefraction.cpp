#include "ephemeris/BennettRefraction.h"

#include <cmath>

namespace qv {

namespace {
constexpr Real kArcminute = 0.0002908882087;  // one arcminute, radians
}

Real BennettRefraction(Real pressureMbar, Real temperatureC, Real altitude) {
  const Real d = RadToDeg(altitude);
  const Real argumentDeg = d + 7.31 / (d + 4.4);
  return (pressureMbar / 1010.0) * (283.0 / (temperatureC + 273.0)) * kArcminute /
         std::tan(DegToRad(argumentDeg));
}

}  // namespace qv
