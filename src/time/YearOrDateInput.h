#pragma once
// The "Year number or date" input of the Go To command: a decimal year, or a date text
// read by the table's own TDate (its layout, time shift and daylight-saving rules).
#include <optional>
#include <string>

#include "time/DatesAndTimes.h"

namespace qv {

// Empty text (after trimming) cancels: no value. Text that reads as a number is a
// decimal year, -2999..3000, else EConvertError "Date out of allowed range
// (-2999 .. 3000)."; its JD is EpochToJD of it. Any other text is written to
// date.SetAsString (so `date` keeps the new instant) and raises its conversion error.
// Returns the Julian day to go to.
std::optional<Extended> ReadYearOrDate(const std::string& text, TDate& date);

// The text the input shows afterwards: the decimal year of the JD with four decimals.
std::string YearOrDateEchoText(Extended jd);

}  // namespace qv
