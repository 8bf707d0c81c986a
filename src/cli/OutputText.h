#pragma once
// The value texts of the commands' "name: value" and CSV output: numbers in fixed
// notation and instants as dates of astronomical year numbering, the same in every
// command whatever the process locale.
#include <string>

#include "time/Calendars.h"
#include "time/Numeric.h"

namespace qv::cli {

// printf "%.*f" of the value as a double: "2451545.000000".
std::string FixedText(double value, int decimals);

// "[-]YYYY-MM-DD" of a calendar date, astronomical year (0 = 1 BC, -1 = 2 BC).
std::string DateText(const TCalendarDate& date);

// "hh:mm:ss" of a calendar date.
std::string ClockText(const TCalendarDate& date);

// A text of the core whose lines end in CR LF (the message box form) with LF line ends.
std::string LfLineBreaks(std::string text);

// "[-]YYYY-MM-DD hh:mm:ss" of a Julian day without time shift (the calendar date
// JDToCalendarDate gives; round the Julian day first for a rounded clock).
std::string DateTimeText(Extended jd);

}  // namespace qv::cli
