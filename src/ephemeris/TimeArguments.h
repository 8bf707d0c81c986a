#pragma once
// Time arguments of the engine's theories, all counted from J2000.0 (JD 2451545.0, TD).
#include "time/Numeric.h"

namespace qv {

inline constexpr Extended kJ2000 = 2451545.0L;

// T: Julian centuries from J2000.0 (nutation, precession, sidereal time, Sun, Moon).
inline constexpr Extended JulianCenturies(Extended jd) { return (jd - kJ2000) / 36525.0L; }
// U: Julian millennia from J2000.0 (mean obliquity, precession expansions).
inline constexpr Extended JulianMillennia(Extended jd) { return (jd - kJ2000) / 365250.0L; }
// tau: units of 10 000 Julian years from J2000.0 (planetary theory).
inline constexpr Extended JulianTenMillennia(Extended jd) { return (jd - kJ2000) / 3652500.0L; }

}  // namespace qv
