#pragma once
// The "Time range" input of the rise/culmination/set table: a start month, a year and a
// number of whole months. The readers check one input field each and raise
// EConvertError with the message shown to the user; CompleteMonthRange derives the
// number of days and the last month.
#include <string>

#include "time/Calendars.h"

namespace qv {

// Astronomical year -2999..3000. Messages: "Year number out of allowed range
// (-2999 .. 3000)." and "Can't convert input to year number.".
std::int32_t ReadMonthRangeYear(const std::string& text);
// Number of months 1..120. Messages: "Number of months out of allowed range (1 .. 120)."
// and "Can't convert input to number.".
std::int32_t ReadMonthRangeCount(const std::string& text);
// Month 1..12. Messages: "Month number out of allowed range (1 .. 12)." and
// "Can't convert input to month number.".
std::int32_t ReadMonthRangeMonth(const std::string& text);

// Reads the three inputs in the order of the dialog's OK check (year, number of months,
// month) and returns the completed range; the first failing field raises.
TRCSRange ReadMonthRange(const std::string& yearText, const std::string& countText,
                         const std::string& monthText);

// NumDays = sum of DaysInMonth over NumMonths months from (YearStart, MonthStart),
// December followed by January of the next year; YearStop/MonthStop the last month.
void CompleteMonthRange(TRCSRange& range);

// The whole given astronomical year: January to December, 12 months, 365 or 366 days.
TRCSRange YearMonthRange(std::int32_t astronomicalYear);

}  // namespace qv
