#pragma once
// The twelve table types with their captions, allowed bodies, the body chosen when a
// type is selected, and the year limits of the size warning.
#include <cstdint>
#include <string>

#include "ephemeris/BodyCodes.h"

namespace qv {

enum TTableType {
  ttEquinoxesAndSolstices,       // 0
  ttPeriapsisAndApoapsis,        // 1
  ttConjunctionsAndElongations,  // 2
  ttConjunctionsAndOppositions,  // 3
  ttLunarPhases,                 // 4
  tt5MCSE,                       // 5
  tt5MCLE,                       // 6
  ttSE,                          // 7
  ttLE,                          // 8
  ttGT,                          // 9
  ttTT,                          // 10
  ttRCS,                         // 11
  ttTwilight                     // 12
};
inline constexpr int kTableTypeCount = 13;

// True for 0..12.
bool IsValidTableType(int type);

// True for the tables whose range is whole months (the rise/set and twilight tables,
// TRCSRange) rather than the Julian days JDStart..JDStop.
bool UsesMonthRange(TTableType type);

// True for the tables of an observer's place: local eclipses and transits, rise and
// set, twilight.
bool IsLocalTableType(TTableType type);

// The caption shown in the table-type list ("Equinoxes and Solstices", ...).
std::string TableTypeCaption(TTableType type);

// The bodies a table type offers.
TBodySet TableTypeAllowedBodies(TTableType type);

// The body a table type takes when it is selected with `currentBody`: its fixed body,
// or its default body when the current one is not allowed.
std::uint8_t TableTypeBodyOnSelection(TTableType type, std::uint8_t currentBody);

// Year limit of the size warning for (type, body 0..13); 0 when there is none.
int TableSizeYearLimit(TTableType type, std::uint8_t body);

// Question asked before a table of probably more than 5000 rows.
inline constexpr const char* kTableSizeQuestion =
    "The resulting table will probably contain more than 5000 rows.\r\n Do you wish to continue ? ";

// True when a table of that type, body and span (days) needs the size question:
// round(|span| / 365.25) (halves to even) exceeds the year limit of (type, body).
bool TableSizeNeedsQuestion(TTableType type, std::uint8_t body, double spanDays);

}  // namespace qv
