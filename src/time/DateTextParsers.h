#pragma once
// Readers of date and time texts typed by the user. Every failure raises EConvertError
// quoting the text as given; non-numeric items fail in the integer reading.
#include <string>

#include "time/Calendars.h"

namespace qv {

// "[-]Y-M-D" with an astronomical year (-0043-12-25 is 44 BC December 25). Sets Day,
// Month and the historical Year of `date`; other fields are left alone. Messages:
// "Invalid date (%s).", "Invalid date format (%s).", "Invalid date: month out of range
// (%s)", "Invalid date: day out of range (%s)", "Invalid date: date does not exist (%s)".
void ParseDateText(const std::string& text, TCalendarDate& date);

// "H:M", "H:M:S", "H.M.S", "H M", optionally followed by "AM"/"PM" (either case); blanks
// around the separators are allowed ("7 : 08"). Sets Hour, Minute, Second of `date`.
// Messages: "invalid number of arguments in time-string (%d)", "invalid item in
// time-string (%s)", "hour out of range in time-string (%s)", "minutes out of range in
// time-string (%d)", "seconds out of range in time-string (%d)".
void ParseTimeText(const std::string& text, TCalendarDate& date);

// A date, optionally followed by a blank and a time ("2010-03-05  07:08:09"); without
// a time the date is at 0:00. Sets the six date and time fields of `date`.
void ParseDateTimeText(const std::string& text, TCalendarDate& date);

}  // namespace qv
