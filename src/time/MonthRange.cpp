#include "time/MonthRange.h"

#include "time/NumberText.h"

namespace qv {
namespace {

std::int32_t ReadBoundedInteger(const std::string& text, std::int32_t low, std::int32_t high,
                                const char* rangeMessage, const char* conversionMessage) {
  int value = 0;
  if (!TryReadInteger(TrimText(text), value)) throw EConvertError(conversionMessage);
  if (value < low || value > high) throw EConvertError(rangeMessage);
  return value;
}

}  // namespace

std::int32_t ReadMonthRangeYear(const std::string& text) {
  return ReadBoundedInteger(text, -2999, 3000, "Year number out of allowed range (-2999 .. 3000).",
                            "Can't convert input to year number.");
}

std::int32_t ReadMonthRangeCount(const std::string& text) {
  return ReadBoundedInteger(text, 1, 120, "Number of months out of allowed range (1 .. 120).",
                            "Can't convert input to number.");
}

std::int32_t ReadMonthRangeMonth(const std::string& text) {
  return ReadBoundedInteger(text, 1, 12, "Month number out of allowed range (1 .. 12).",
                            "Can't convert input to month number.");
}

TRCSRange ReadMonthRange(const std::string& yearText, const std::string& countText,
                         const std::string& monthText) {
  TRCSRange range;
  range.YearStart = ReadMonthRangeYear(yearText);
  range.NumMonths = ReadMonthRangeCount(countText);
  range.MonthStart = ReadMonthRangeMonth(monthText);
  CompleteMonthRange(range);
  return range;
}

void CompleteMonthRange(TRCSRange& range) {
  std::int32_t year = range.YearStart;
  std::int32_t month = range.MonthStart;
  std::int32_t days = 0;
  for (std::int32_t i = 0; i < range.NumMonths; ++i) {
    if (i > 0 && ++month > 12) {
      month = 1;
      ++year;
    }
    days += DaysInMonth(month, year);
  }
  range.NumDays = days;
  range.YearStop = year;
  range.MonthStop = month;
}

TRCSRange YearMonthRange(std::int32_t astronomicalYear) {
  TRCSRange range;
  range.YearStart = astronomicalYear;
  range.MonthStart = 1;
  range.NumMonths = 12;
  CompleteMonthRange(range);
  return range;
}

}  // namespace qv
