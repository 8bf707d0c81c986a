#include "time/CalendarLabels.h"

namespace qv {
namespace {

std::string MonthAbbreviation(std::int32_t month) {
  static const char* const kNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return month >= 1 && month <= 12 ? kNames[month - 1] : "";
}

}  // namespace

std::string YearText(std::int32_t astronomicalYear) {
  if (astronomicalYear > 0) return std::to_string(astronomicalYear);
  return std::to_string(1LL - astronomicalYear) + " BC";
}

std::string MonthRangeText(const TRCSRange& range) {
  const std::string start = MonthAbbreviation(range.MonthStart);
  const std::string stop = MonthAbbreviation(range.MonthStop);
  if (range.YearStart == range.YearStop) {
    if (range.MonthStart == range.MonthStop) return start + " " + YearText(range.YearStart);
    return start + "-" + stop + " " + YearText(range.YearStart);
  }
  return start + " " + YearText(range.YearStart) + "-" + stop + " " + YearText(range.YearStop);
}

}  // namespace qv
