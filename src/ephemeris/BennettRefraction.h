#pragma once
// Closed formula for the atmospheric refraction at a given altitude.
#include "time/Numeric.h"

namespace qv {

// Bennett's formula (Bennett 1982, J. Inst. Navigation 35; Meeus, Astronomical
// Algorithms, eq. 16.4) scaled for pressure and temperature:
//   R = (P / 1010) * (283 / (T + 273)) * 1' / tan(d + 7.31 / (d + 4.4)),
// d the altitude and the bracketed angle in degrees.
//   pressureMbar: air pressure, mbar; temperatureC: air temperature, deg C;
//   altitude: radians (meant as the apparent altitude, Bennett's argument).
// Returns the refraction in radians. Good to about 0.07' from the horizon to the zenith
// for standard air; undefined at d = -4.4 deg and not meaningful far below the horizon.
// Examples: R(1010 mbar, 10 deg C, 0) = 34.5'.
Real BennettRefraction(Real pressureMbar, Real temperatureC, Real altitude);

}  // namespace qv
