#pragma once
// The "Time range" dialog of the tables with a range of Julian days: its "Start" and
// "Stop" fields show decimal years and read a decimal year or a date.
#include <string>

#include "time/DatesAndTimes.h"

namespace qv {

// Reads one field. A number is a decimal year, -3000..3000, else EConvertError "Date
// out of allowed range (-3000 .. 3000)."; any other text is read as a date by `date`
// (SetAsString, so under its layout, time shift and daylight-saving rules; its
// conversion error propagates and `date` keeps the new instant). The Julian day is
// clamped to the allowed range 625673.5..2816787.5.
double ReadTimeRangeField(const std::string& text, TDate& date);

// The text a field shows: the decimal year of `jd` with three decimals.
std::string TimeRangeFieldText(double jd);

// On OK a range entered backwards is taken swapped.
void OrderTimeRange(double& start, double& stop);

}  // namespace qv
