#include "observer/LocalTime.h"

#include "observer/DSTRuleSearch.h"

namespace qv {

Extended LocalDateToJD(const TCalendarDate& date, std::string_view rules) {
  TCalendarDate local = date;
  local.TimeShift += DSTShiftFor(date, rules);
  return CalendarDateToJD(local);
}

TCalendarDate JDToLocalDate(Extended jd, int32_t stdShift, std::string_view rules) {
  const TCalendarDate standard = JDToCalendarDate(jd, stdShift);
  return JDToCalendarDate(jd, stdShift + DSTShiftFor(standard, rules));
}

}  // namespace qv
