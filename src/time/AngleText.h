#pragma once
// Texts of angles split into degrees or hours, minutes and seconds (table cells of
// angle and right-ascension columns). Rounding carries seconds into minutes and minutes
// into degrees (360 deg becomes 0) or hours (24 h becomes 0). Formatting never fails.
#include <string>

#include "time/DegAngle.h"

namespace qv {

// secondDigits 0: to the minute, seconds above 30 round up: "12° 05' " (ends with a blank).
// secondDigits 1..3: seconds with 0..2 decimals (halves to even): "12° 05' 07''",
// "12° 05' 07.3''", "12° 05' 07.25''". A "-" in front for signum -1.
std::string FormatDegrees(const TDegAngle& angle, int secondDigits);

// secondDigits 0: decimal minutes with one decimal: "5h 07.5m".
// secondDigits 1..3: "5h 07m 30s", "5h 07m 30.5s", "5h 07m 30.55s".
std::string FormatHours(const TDegAngle& angle, int secondDigits);

}  // namespace qv
