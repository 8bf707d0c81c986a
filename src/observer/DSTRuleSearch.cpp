#include "observer/DSTRuleSearch.h"

#include "observer/HistoricalYear.h"

namespace qv {

namespace {

// Tolerance at the start of a period: an instant rounded to the second there still counts.
constexpr Extended kStartToleranceDays = 0.2L / 86400.0L;

// The instant (JD, UT) of a valid change rule in a historical year, the rule's clock time
// read with the time shift `shift` (seconds east of UT).
Extended RuleInstant(std::string_view rule, int32_t year, int32_t shift) {
  const int32_t hour = DSTRuleColumn(rule, 2, 2);
  const int32_t month = DSTRuleColumn(rule, 6, 2);
  TCalendarDate date{};
  if (rule[0] == '1') {
    date = TCalendarDate{DSTRuleColumn(rule, 4, 2), month, year, 0, 0, 0, shift};
  } else {
    const int32_t weekday = DSTRuleColumn(rule, 5, 1);
    if (rule[3] == '-') {
      date = LastWeekdayOfMonth(weekday, month, year, shift);
    } else {
      date = FirstWeekdayOfMonth(weekday, month, year, shift);
      const int32_t occurrence = rule[3] - '0';
      if (occurrence > 1) AddToCalendarDate(date, tuDay, (occurrence - 1) * 7);
    }
    if (rule[7] == '-') AddToCalendarDate(date, tuDay, -1);
    else if (rule[7] == '+') AddToCalendarDate(date, tuDay, 1);
  }
  date.Hour = hour;
  date.Minute = 0;
  date.Second = 0;
  date.TimeShift = shift;
  return CalendarDateToJD(date);
}

Extended NewYearJD(int32_t year, int32_t shift) {
  return CalendarDateToJD(TCalendarDate{1, 1, year, 0, 0, 0, shift});
}

}  // namespace

TDaylightSavingTime FindDSTRule(const TCalendarDate& date, std::string_view rules) {
  const int32_t y = date.Year;
  const bool firstHalf = date.Month <= 6;
  for (const std::string_view line : SplitDSTLines(rules)) {
    TDaylightSavingTime rule;
    if (!ParseDSTLine(line, rule)) continue;
    const bool fits = rule.StartsInSecondHalfYear
                          ? (!firstHalf && DSTRuleAppliesToYear(rule, y)) ||
                                (firstHalf && DSTRuleAppliesToYear(rule, PreviousHistoricalYear(y)))
                          : DSTRuleAppliesToYear(rule, y);
    if (fits) return rule;
  }
  return TDaylightSavingTime{};
}

std::optional<TDSTPeriod> DSTPeriod(const TCalendarDate& date, const TDaylightSavingTime& rule) {
  if (!IsValidDSTRule(rule.StartRule) || !IsValidDSTRule(rule.StopRule)) return std::nullopt;
  const int32_t s = date.TimeShift;
  const int32_t y = date.Year;
  if (rule.WholeYear)
    return TDSTPeriod{NewYearJD(y, s) - 1, NewYearJD(NextHistoricalYear(y), s) + 1};

  const bool acrossNewYear = rule.StartsInSecondHalfYear;
  const int32_t startYear = acrossNewYear && date.Month <= 6 ? PreviousHistoricalYear(y) : y;
  const int32_t stopYear = acrossNewYear ? NextHistoricalYear(startYear) : y;
  // The stop rule is written in local daylight time: daylight time minus `value` is UT + s.
  return TDSTPeriod{RuleInstant(rule.StartRule, startYear, s),
                    RuleInstant(rule.StopRule, stopYear, s) - rule.value / 1440.0L};
}

int32_t DSTShiftInRule(const TCalendarDate& date, const TDaylightSavingTime& rule) {
  const std::optional<TDSTPeriod> period = DSTPeriod(date, rule);
  if (!period) return 0;
  const Extended x = CalendarDateToJD(date);
  return (x >= period->Start - kStartToleranceDays && x < period->Stop) ? rule.value * 60 : 0;
}

int32_t DSTShiftFor(const TCalendarDate& date, std::string_view rules) {
  if (rules.empty()) return 0;
  return DSTShiftInRule(date, FindDSTRule(date, rules));
}

}  // namespace qv
