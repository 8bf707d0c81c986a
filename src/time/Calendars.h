#pragma once
// Julian day numbers and the combined Julian/Gregorian calendar (Julian up to 1582
// October 4, Gregorian from 1582 October 15), after Meeus, "Astronomical Algorithms",
// 2nd ed., ch. 7. Free functions without state; every Julian day (JD) belongs to
// whatever time scale the caller works in. Days and fractions of days throughout.
//
// Two year numberings: TCalendarDate holds the historical year (-1 = 1 BC, no year 0);
// everything else, including all user input, uses the astronomical year (0 = 1 BC).
#include <cstdint>
#include <string>

#include "time/DateErrors.h"
#include "time/Numeric.h"

namespace qv {

// Allowed range of every computed date, both ends inclusive:
// astronomical year -2999 January 1, 0:00 and 3000 January 1, 0:00.
inline constexpr Extended MinJD = 625673.5L;
inline constexpr Extended MaxJD = 2816787.5L;
// First day number (JD + 0.5, truncated) of the Gregorian calendar: 1582 October 15.
inline constexpr std::int32_t GregorianStartJD = 2299161;

// A calendar date with time of day. The six date/time fields express the instant
// JD + TimeShift/86400 (local time = UT + TimeShift). Time fields need not be in range:
// a conversion to JD simply adds them up.
struct TCalendarDate {
  std::int32_t Day = 1;
  std::int32_t Month = 1;       // 1..12
  std::int32_t Year = 2000;     // historical: -1 = 1 BC, no year 0
  std::int32_t Hour = 0;
  std::int32_t Minute = 0;
  std::int32_t Second = 0;
  std::int32_t TimeShift = 0;   // seconds, local time minus UT
};

bool operator==(const TCalendarDate& a, const TCalendarDate& b);

// Result of CheckCalendarDate.
enum TDateCheck : std::int32_t {
  dcValid = 0,
  dcYearZero = 1,
  dcBadMonth = 2,
  dcBadDay = 3,
  dcGregorianGap = 4,
};

// Unit of AddToCalendarDate; lengths in days by TimeUnitLength.
enum TTimeUnit : std::int32_t {
  tuSecond = 0,
  tuMinute = 1,
  tuHour = 2,
  tuSiderealDay = 3,
  tuDay = 4,
  tuSiderealMonth = 5,
  tuTropicalMonth = 6,
  tuSynodicMonth = 7,
  tuMonth = 8,  // calendar month (NextMonth / PreviousMonth)
  tuYear = 9,   // calendar year (NextYear / PreviousYear)
  tuSiderealYear = 10,
  tuTropicalYear = 11,
};

// Length of a unit in days; 0 for the calendar units tuMonth and tuYear.
Extended TimeUnitLength(TTimeUnit unit);

// The calendar attached to a place. Only the combined Julian/Gregorian reckoning with
// the change of 1582 is computed; the other values are stored and displayed only.
enum TCalendarType : std::int32_t {
  caNone = 0,
  caJulGreg = 1,
  caGregorian = 2,
  caJulian = 3,
  caIslamic = 4,
  caHebrew = 5,
  caEgyptian = 6,
  caCoptic = 7,
  caMayan = 8,
};

// Name shown to the user ("Julian / Gregorian calendar", ...); empty for other values.
std::string CalendarTypeName(TCalendarType type);

// A range of whole months (the rise/culmination/set table); years astronomical.
struct TRCSRange {
  std::int32_t YearStart = 2000;
  std::int32_t MonthStart = 1;
  std::int32_t NumMonths = 12;
  std::int32_t NumDays = 366;
  std::int32_t YearStop = 2000;
  std::int32_t MonthStop = 12;
};

// Year numberings. Astronomical = historical + 1 for historical < 0;
// historical = astronomical - 1 for astronomical <= 0.
std::int32_t HistoricalToAstronomicalYear(std::int32_t historical);
std::int32_t AstronomicalToHistoricalYear(std::int32_t astronomical);

// JD of a calendar date (Julian calendar before 1582 October 15). Never fails: invalid
// days and out-of-range time fields are carried arithmetically (2001-02-29 gives the JD
// of 2001-03-01). Exact in extended precision over the allowed range.
Extended CalendarDateToJD(const TCalendarDate& date);

// Calendar date of a JD seen under a time shift (seconds); seconds are rounded to the
// nearest whole second (halves to even), so 23:59:59.6 becomes 0:00:00 of the next day.
// The result's TimeShift is the given shift. Never fails.
TCalendarDate JDToCalendarDate(Extended jd, std::int32_t timeShift);

// Splits a non-negative fraction of a day into whole days (carry), hours, minutes
// (truncated) and seconds (rounded, halves to even), carrying 60 s, 60 min and 24 h.
struct TDayFraction {
  std::int32_t Days = 0;
  std::int32_t Hour = 0;
  std::int32_t Minute = 0;
  std::int32_t Second = 0;
};
TDayFraction SplitDayFraction(Extended fraction);

// Leap years of the astronomical year: every 4th year up to 1582 (so 0 and -4 are
// leap years), the Gregorian rule from 1583 on.
bool IsLeapYear(std::int32_t astronomicalYear);
// Number of days of a month (1..12) of an astronomical year: October 1582 has 21;
// 0 for any other month number.
std::int32_t DaysInMonth(std::int32_t month, std::int32_t astronomicalYear);
// Last day number of a month: as DaysInMonth except October 1582, whose last day is 31.
std::int32_t LastDayOfMonth(std::int32_t month, std::int32_t astronomicalYear);

// Validates the date fields (time fields are not checked). Tests in this order, a later
// finding replacing an earlier one: year 0, month outside 1..12, day outside
// 1..LastDayOfMonth, 1582 October 5..14 (days that do not exist).
TDateCheck CheckCalendarDate(const TCalendarDate& date);

// Range check against MinJD..MaxJD. Below or above, the record is set to the bound
// (seen under its own TimeShift) and EUnderflowError / EOverflowError is raised:
// "date 2816787.50001157 overflows range (625673.5 .. 2816787.5)".
void CheckDateRange(TCalendarDate& date);

// Decimal astronomical year ("epoch"): 2000.0 is 2000 January 1, 0:00, 2000.5 lies
// halfway to 2001 January 1. Exact inverse of each other up to rounding.
Extended JDToEpoch(Extended jd);
Extended EpochToJD(Extended epoch);

// Weekday 0..6 (0 = Sunday) of a date at 0:00 (1999 January 1 was a Friday).
std::int32_t DayOfWeek(const TCalendarDate& date);
// English names, fixed: "Sunday".."Saturday" for 0..6, "January".."December" for 1..12,
// an empty text for any other number.
std::string WeekdayName(std::int32_t weekday);
std::string MonthName(std::int32_t month);

// First / last given weekday (0..6) of a month of a historical year, at 0:00:00 local
// time under timeShift (seconds). May raise the range errors of CheckDateRange.
TCalendarDate FirstWeekdayOfMonth(std::int32_t weekday, std::int32_t month,
                                  std::int32_t historicalYear, std::int32_t timeShift);
TCalendarDate LastWeekdayOfMonth(std::int32_t weekday, std::int32_t month,
                                 std::int32_t historicalYear, std::int32_t timeShift);

// Steps by one calendar year or month. A day in the Gregorian gap moves to October 4
// (day <= 9) or 15; the month steps clip the day to the month's last day, the year steps
// do not (29 February into a common year stays and converts to March 1). End with
// CheckDateRange.
void NextYear(TCalendarDate& date);
void PreviousYear(TCalendarDate& date);
void NextMonth(TCalendarDate& date);
void PreviousMonth(TCalendarDate& date);

// Adds count units to the date: the calendar steps |count| times for tuMonth and
// tuYear, otherwise count times the unit's length in days (the date keeps its
// TimeShift). Ends with CheckDateRange.
void AddToCalendarDate(TCalendarDate& date, TTimeUnit unit, std::int32_t count);

// Rounding of a whole JD to the nearest second, minute or hour (halves to even).
Extended RoundToSecond(Extended jd);
Extended RoundToMinute(Extended jd);
Extended RoundToHour(Extended jd);

// The current instant from the system clock (UT, to the whole second, fractions
// dropped), shown as local time under timeShift (seconds). Raises the range errors of
// CheckDateRange outside the allowed range.
TCalendarDate CurrentCalendarDate(std::int32_t timeShift);

}  // namespace qv
