#pragma once
// Conversion between Julian days and local civil dates under a standard time shift and the
// daylight-saving rules of a place. With an empty rules text both reduce to the plain
// calendar conversions CalendarDateToJD and JDToCalendarDate.
#include <cstdint>
#include <string_view>

#include "time/Calendars.h"
#include "time/Numeric.h"

namespace qv {

// JD of a local date whose TimeShift holds the standard shift (seconds east of UT). The
// local time is first read as standard time to decide whether DST applies, so a time that
// does not exist (skipped at the start of DST, 2:30 on a spring-forward day) is read as
// standard time, and a time that exists twice (autumn) gives the later instant.
Extended LocalDateToJD(const TCalendarDate& date, std::string_view rules);

// Local calendar date of `jd` for the standard shift `stdShift` (seconds east of UT); its
// TimeShift is the standard shift plus the DST shift in force.
TCalendarDate JDToLocalDate(Extended jd, int32_t stdShift, std::string_view rules);

}  // namespace qv
