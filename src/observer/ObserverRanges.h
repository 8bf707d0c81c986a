#pragma once
// The values an observer may take, one set for every way in: the command line, the
// settings dialogs, table documents and the configuration, and the places store. A
// value outside them is refused where it enters; inside them every table is computed
// and shown (refraction, dip of the horizon and the rise/set search stay finite).
#include <cmath>

namespace qv {

// Degrees, north positive; degrees, east positive (-180 and 180 are one meridian).
inline constexpr double kMinLatitudeDeg = -90;
inline constexpr double kMaxLatitudeDeg = 90;
inline constexpr double kMinLongitudeDeg = -180;
inline constexpr double kMaxLongitudeDeg = 180;
// Metres above sea level; the places store's 9999 ("unknown") lies inside.
inline constexpr double kMinElevationM = -1000;
inline constexpr double kMaxElevationM = 10000;
// Weather for refraction: degrees Celsius, millibar, per cent (100 itself excluded).
// The pressures reach down to those of high mountains (about 330 mbar on the highest
// summits; La Paz, Quito, Bogota and Mexico City lie between 650 and 780 mbar).
inline constexpr double kMinTemperatureC = -80;
inline constexpr double kMaxTemperatureC = 80;
inline constexpr double kMinPressureMbar = 300;
inline constexpr double kMaxPressureMbar = 1200;
// The program's pressure at sea level when none is given.
inline constexpr double kDefaultPressureMbar = 1010;
inline constexpr double kMinHumidityPercent = 0;
inline constexpr double kHumidityPercentBelow = 100;
// Standard time zones in hours east of UT (UTC-12 to UTC+14 exist).
inline constexpr double kMinTimeZoneHours = -14;
inline constexpr double kMaxTimeZoneHours = 14;

inline bool IsObserverLatitude(double deg) { return deg >= kMinLatitudeDeg && deg <= kMaxLatitudeDeg; }
inline bool IsObserverLongitude(double deg) { return deg >= kMinLongitudeDeg && deg <= kMaxLongitudeDeg; }
inline bool IsObserverElevation(double m) { return m >= kMinElevationM && m <= kMaxElevationM; }
inline bool IsObserverTemperature(double c) { return c >= kMinTemperatureC && c <= kMaxTemperatureC; }
inline bool IsObserverPressure(double mbar) { return mbar >= kMinPressureMbar && mbar <= kMaxPressureMbar; }
inline bool IsObserverHumidity(double percent) {
  return percent >= kMinHumidityPercent && percent < kHumidityPercentBelow;
}
inline bool IsObserverTimeZone(double hours) { return hours >= kMinTimeZoneHours && hours <= kMaxTimeZoneHours; }

// The pressure offered for a height when the user has set none: the standard
// atmosphere's fall with height (ICAO: p = p0 (1 - 2.25577e-5 h)^5.25588, h in metres)
// from the program's 1010 mbar at sea level, rounded to whole millibar: 1010 at 0 m,
// 896 at 1000 m, 712 at 2850 m, 644 at 3640 m; kept inside the accepted pressures
// (300 mbar from about 9200 m up). The places store's 9999 m ("unknown") gives 1010.
inline constexpr double kUnknownElevationM = 9999;
inline double StandardPressureMbar(double heightM) {
  if (heightM == kUnknownElevationM) return kDefaultPressureMbar;
  const double base = 1.0 - 2.25577e-5 * heightM;
  const double p = base > 0 ? kDefaultPressureMbar * std::pow(base, 5.25588) : kMinPressureMbar;
  const double rounded = std::round(p);
  return rounded < kMinPressureMbar ? kMinPressureMbar : rounded > kMaxPressureMbar ? kMaxPressureMbar : rounded;
}

}  // namespace qv
