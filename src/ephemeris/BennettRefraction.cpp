#include "ephemeris/BennettRefraction.h"

#include <cmath>

namespace qv {

namespace {
constexpr Extended kArcminute = 0.0002908882087L;  // one arcminute, radians
}

Extended BennettRefraction(Extended pressureMbar, Extended temperatureC, Extended altitude) {
  const Extended d = RadToDeg(altitude);
  const Extended argumentDeg = d + 7.31L / (d + 4.4L);
  return (pressureMbar / 1010.0L) * (283.0L / (temperatureC + 273.0L)) * kArcminute /
         std::tan(DegToRad(argumentDeg));
}

}  // namespace qv
