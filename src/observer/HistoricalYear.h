#pragma once
// Stepping a historical year number (..., -2 = 2 BC, -1 = 1 BC, 1 = AD 1; no year 0), the
// numbering TCalendarDate holds.
#include <cstdint>

namespace qv {

// The year after `year`: 1 BC (-1) is followed by AD 1.
inline constexpr int32_t NextHistoricalYear(int32_t year) { return year == -1 ? 1 : year + 1; }

// The year before `year`: AD 1 is preceded by 1 BC (-1).
inline constexpr int32_t PreviousHistoricalYear(int32_t year) { return year == 1 ? -1 : year - 1; }

}  // namespace qv
