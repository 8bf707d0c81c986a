#pragma once
// Short texts of years and month ranges for captions and headers.
#include <cstdint>
#include <string>

#include "time/Calendars.h"

namespace qv {

// An astronomical year as shown to the user: 2010; 0 is "1 BC", -43 is "44 BC".
std::string YearText(std::int32_t astronomicalYear);

// A month range: "Mar 2010", "Jan-Mar 2010", "Dec 2011-Feb 2012" (years by YearText).
std::string MonthRangeText(const TRCSRange& range);

}  // namespace qv
