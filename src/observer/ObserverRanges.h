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
inline constexpr double kMinTemperatureC = -80;
inline constexpr double kMaxTemperatureC = 80;
inline constexpr double kMinPressureMbar = 850;
inline constexpr double kMaxPressureMbar = 1200;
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

}  // namespace qv
