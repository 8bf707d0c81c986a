#pragma once
// Time arguments of the engine's theories, all counted from J2000.0 (JD 2451545.0, TD).
#include "time/Numeric.h"

namespace qv {

inline constexpr Real kJ2000 = 2451545.0;

// T: Julian centuries from J2000.0 (nutation, precession, sidereal time, Sun, Moon).
inline constexpr Real JulianCenturies(Real jd) { return (jd - kJ2000) / 36525.0; }
// U: Julian millennia from J2000.0 (mean obliquity, precession expansions).
inline constexpr Real JulianMillennia(Real jd) { return (jd - kJ2000) / 365250.0; }
// tau: units of 10 000 Julian years from J2000.0 (planetary theory).
inline constexpr Real JulianTenMillennia(Real jd) { return (jd - kJ2000) / 3652500.0; }

}  // namespace qv
