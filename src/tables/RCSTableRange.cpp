#include "tables/RCSTableRange.h"

namespace qv {

bool InRCSRange(const TRCSRange& range, std::int32_t year, std::int32_t month) {
  if (year < range.YearStart || year > range.YearStop) return false;
  if (year == range.YearStart && month < range.MonthStart) return false;
  if (year == range.YearStop && month > range.MonthStop) return false;
  return true;
}

}  // namespace qv
