#pragma once
// Conversions from the engine's units (radians, AU) to the catalogue's stored units:
// angles in degrees x 10^4, distances in AU x 10^7, the Moon's distance in kilometres,
// magnitudes x 100. Stored values are rounded to whole stored units (the catalogue's
// resolution: 0.0001 deg, 1e-7 AU, 1 km, 0.01 mag).
#include <cmath>

#include "time/Numeric.h"

namespace qv {

// Kilometres per AU of the lunar theory (MoonTheory), so stored Moon distances are the
// theory's own kilometres.
inline constexpr Real kKmPerAUOfLunarTheory = 149597870.66;

// Longitude (radians, any turn) -> degrees x 10^4 in [0, 3600000).
inline double StoredLongitude(Real rad) {
  const double v = std::round(static_cast<double>(RadToDeg(NormalizePositive(rad)) * 1e4));
  return v >= 3600000.0 ? v - 3600000.0 : v;
}
// Latitude or any signed angle (radians) -> degrees x 10^4.
inline double StoredAngle(Real rad) {
  return std::round(static_cast<double>(RadToDeg(rad) * 1e4));
}
// AU -> AU x 10^7.
inline double StoredAU(Real au) { return std::round(static_cast<double>(au * 1e7)); }
// AU -> kilometres (Moon).
inline double StoredKm(Real au) {
  return std::round(static_cast<double>(au * kKmPerAUOfLunarTheory));
}
// Magnitude -> magnitude x 100.
inline double StoredMagnitude(Real mag) { return std::round(static_cast<double>(mag * 100.0)); }

}  // namespace qv
