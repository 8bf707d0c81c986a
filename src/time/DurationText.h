#pragma once
// Texts of durations and time shifts.
#include <cstdint>
#include <string>

#include "time/Numeric.h"

namespace qv {

// A signed duration in days as "[-][Nd ]hh:mm:ss" with seconds rounded (-1d 02:03:04,
// 00:00:05); the days only when there is at least one whole day.
std::string TimeSpanText(Extended days);

// As TimeSpanText to the minute, "[-][Nd ]hh:mm": seconds above 30 round up, exactly
// 30 do not (00:00 for 30 s, 00:01 for 31 s).
std::string TimeSpanTextHM(Extended days);

// A time shift in seconds: empty for 0, else "+1h", "+5h 30m", "-3h 30m", "+0h 0m 45s".
std::string TimeShiftText(std::int32_t seconds);

}  // namespace qv
