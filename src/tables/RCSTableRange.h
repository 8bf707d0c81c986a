#pragma once
// The month range of the rise/culmination/set table and the event kinds it stores.
#include <cstdint>

#include "time/Calendars.h"

namespace qv {

// Kind of an event in the scratch table Table_15 (column Event).
enum TRCSEventKind : std::int32_t {
  rekRise = 0,
  rekCulmination = 1,
  rekSet = 2,
};

// Days calculated before the first day of the range, so that the time above the
// horizon of a set early in the range can be taken from a rise up to half a year
// earlier (polar day).
inline constexpr int kRCSLeadInDays = 190;

// The message for a month range whose lead-in or last day falls outside the dates the
// program handles (-2999 January 1 to 3000 January 1).
inline constexpr const char* kRCSMonthsOutOfRange =
    "The rise and set table can show the months from -2999-08 to 2999-11 (astronomical years).";

// True when the calendar month (astronomical year, month 1..12) lies inside the range:
// YearStart <= year <= YearStop, month >= MonthStart in YearStart and month <= MonthStop
// in YearStop.
bool InRCSRange(const TRCSRange& range, std::int32_t year, std::int32_t month);

}  // namespace qv
