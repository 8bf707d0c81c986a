#pragma once
// Text layouts of a calendar date with time of day, and the nine layouts offered to the
// user. English month names, "." as decimal separator whatever the locale.
#include <cstdint>
#include <string>

#include "time/Calendars.h"

namespace qv {

// One text layout. Value ranges as commented; out-of-range values act as the nearest
// meaningful choice (no part, no separator).
struct TDateTimeLayout {
  // 0 " ", 1 "  ", 2 "   ", 3 "-", 4 " - ", 5 ",", 6 ", ", 7 " , ", 8 "/", 9 " / "
  std::int32_t DateTimeSeparator = 1;
  // 0 no date part, 1 month number, 2 three-letter month name, 3 full month name
  std::int32_t MonthStyle = 1;
  // 0 " ", 1 ".", 2 "/", 3 ", ", 4 "-"
  std::int32_t DateSeparator = 4;
  // 0 Y M D, 1 Y D M, 2 M Y D, 3 M D Y, 4 D Y M, 5 D M Y
  std::int32_t Order = 0;
  // true: astronomical year, at least 4 digits, "-" before negative years;
  // false: historical year, at least 3 digits, "BC" for years before AD 1
  bool SignedYear = true;
  // month number and day get a leading zero below 10
  bool PadDate = true;
  // 0 no time, 1 day with 4 decimals, 2 day with 5 decimals, 3 hh:mm, 4 hh:mm:ss
  std::int32_t TimeStyle = 3;
  // 0 " ", 1 ".", 2 ":"
  std::int32_t TimeSeparator = 2;
  // hour gets a leading zero below 10
  bool PadHour = true;
};

// The nine layouts offered to the user; examples for 2010 March 5, 7:08:09 with seconds
// shown.
enum TDateTimeFmt : std::int32_t {
  dtfISO = 0,           // 2010-03-05  07:08:09
  dtfYMDSlash = 1,      // 2010/03/05  07:08:09
  dtfAmerican = 2,      // 03/05/2010  07:08:09
  dtfEnglish = 3,       // 05/03/2010  07:08:09
  dtfGerman = 4,        // 05.03.2010  07:08:09
  dtfDecimalDays = 5,   // 2010 Mar 05.29733
  dtfLong = 6,          // 2010 March 05  07:08:09
  dtfAmericanLong = 7,  // March 05, 2010  07:08:09
  dtfGermanLong = 8,    // 05.March 2010  07:08:09
};

// The layout of a format; with showSeconds the time style is one step finer
// (hh:mm becomes hh:mm:ss, 4 decimals of a day become 5).
TDateTimeLayout DateTimeLayoutOf(TDateTimeFmt format, bool showSeconds);

// Text of a calendar date (historical year, fields taken as they stand; the TimeShift
// field is not applied) in a layout. Between date and time the layout's separator.
std::string FormatCalendarDate(const TCalendarDate& date, const TDateTimeLayout& layout);

}  // namespace qv
