#pragma once
// The daylight-saving rule that applies to a local date, the DST period of its year and
// the DST shift in force. Dates are local STANDARD time: a TCalendarDate whose TimeShift is
// the standard time shift of the place (seconds east of UT), year in historical numbering.
// Unreadable lines and invalid change rules are skipped silently and give no DST.
#include <cstdint>
#include <optional>
#include <string_view>

#include "observer/DaylightSavingTime.h"
#include "time/Calendars.h"
#include "time/Numeric.h"

namespace qv {

// One daylight-saving period as Julian days in UT: DST is in force from Start (inclusive)
// to Stop (exclusive).
struct TDSTPeriod {
  Extended Start = 0;
  Extended Stop = 0;
};

// The first line of `rules` that parses and fits the year of `date`: a line whose period
// crosses New Year (StartsInSecondHalfYear) fits when it applies to the year and the month
// is July..December, or applies to the previous year and the month is January..June; any
// other line fits when it applies to the year. No fitting line: the empty record.
TDaylightSavingTime FindDSTRule(const TCalendarDate& date, std::string_view rules);

// The DST period of `rule` that belongs to `date` (year y, month m, standard shift s):
// start of the start rule in year y (y - 1 for a period crossing New Year and m <= 6), read
// in local standard time; end of the stop rule in the start year (the year after it for a
// period crossing New Year), read in local daylight time (minus `value` minutes). All year
// round: January 1 of y minus one day to January 1 of y + 1 plus one day.
// Empty when a change rule is invalid. Weekday rules use FirstWeekdayOfMonth and
// LastWeekdayOfMonth; their range errors (dates beyond -2999..3000) pass on.
std::optional<TDSTPeriod> DSTPeriod(const TCalendarDate& date, const TDaylightSavingTime& rule);

// DST shift in seconds (value * 60) when the instant of `date` lies in the period of
// `rule` (from 0.2 s before its start, so an instant rounded to the second at the start
// counts as daylight time, up to its stop); else 0.
int32_t DSTShiftInRule(const TCalendarDate& date, const TDaylightSavingTime& rule);

// DST shift in seconds for a local standard date under a rules text:
// DSTShiftInRule(date, FindDSTRule(date, rules)). An empty text gives 0.
int32_t DSTShiftFor(const TCalendarDate& date, std::string_view rules);

}  // namespace qv
