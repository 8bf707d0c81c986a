#include "time/Calendars.h"

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "time/NumberText.h"

namespace qv {
namespace {

constexpr Extended kSecondsPerDay = 86400.0L;
// Julian day number (calendar-day count) above which CalendarDateToJD switches from the
// Julian to the Gregorian calendar: 1582 October 14 read in the Julian calendar.
constexpr long long kLastJulianDayNumber = 2299170;
// Weekday of the reference date 1999 January 1, a Friday.
constexpr std::int32_t kReferenceFridayWeekday = 5;

bool InGregorianGap(const TCalendarDate& date) {
  return date.Year == 1582 && date.Month == 10 && date.Day >= 5 && date.Day <= 14;
}

// The ten missing days of 1582 October move to the 4th (first half) or the 15th.
void MoveOutOfGregorianGap(TCalendarDate& date) {
  if (InGregorianGap(date)) date.Day = date.Day <= 9 ? 4 : 15;
}

TCalendarDate NewYearOf(std::int32_t historicalYear) {
  TCalendarDate date;
  date.Day = 1;
  date.Month = 1;
  date.Year = historicalYear;
  return date;
}

std::string RangeMessage(Extended jd, const char* verb) {
  return "date " + FormatGeneral15(static_cast<double>(jd)) + " " + verb + " range (" +
         FormatGeneral15(static_cast<double>(MinJD)) + " .. " +
         FormatGeneral15(static_cast<double>(MaxJD)) + ")";
}

}  // namespace

bool operator==(const TCalendarDate& a, const TCalendarDate& b) {
  return a.Day == b.Day && a.Month == b.Month && a.Year == b.Year && a.Hour == b.Hour &&
         a.Minute == b.Minute && a.Second == b.Second && a.TimeShift == b.TimeShift;
}

Extended TimeUnitLength(TTimeUnit unit) {
  switch (unit) {
    case tuSecond: return 1.0L / 86400.0L;
    case tuMinute: return 1.0L / 1440.0L;
    case tuHour: return 1.0L / 24.0L;
    case tuSiderealDay: return 0.99727L;
    case tuDay: return 1.0L;
    case tuSiderealMonth: return 27.321662037L;
    case tuTropicalMonth: return 27.321582176L;
    case tuSynodicMonth: return 29.53058912L;
    case tuSiderealYear: return 365.25636024L;
    case tuTropicalYear: return 365.24219879L;
    case tuMonth:
    case tuYear: return 0.0L;
  }
  return 0.0L;
}

std::string CalendarTypeName(TCalendarType type) {
  switch (type) {
    case caNone: return "None";
    case caJulGreg: return "Julian / Gregorian calendar";
    case caGregorian: return "Gregorian calendar (proleptic)";
    case caJulian: return "Julian calendar";
    case caIslamic: return "Islamic calendar";
    case caHebrew: return "Hebrew calendar";
    case caEgyptian: return "Egyptian calendar";
    case caCoptic: return "Coptic calendar";
    case caMayan: return "Mayan calendar";
  }
  return "";
}

std::int32_t HistoricalToAstronomicalYear(std::int32_t historical) {
  return historical < 0 ? historical + 1 : historical;
}

std::int32_t AstronomicalToHistoricalYear(std::int32_t astronomical) {
  return astronomical <= 0 ? astronomical - 1 : astronomical;
}

// Day count of Fliegel & Van Flandern (CACM 11, 1968) in the form with months counted
// from March of year -4800, so that the leap day ends each counting year.
Extended CalendarDateToJD(const TCalendarDate& date) {
  const long long y = HistoricalToAstronomicalYear(date.Year);
  const long long g = 12 * (y + 4800) + date.Month - 3;
  const long long h = (2 * (g - 12 * (g / 12)) + 7 + 365 * g) / 12;
  long long n = h + date.Day + g / 48 - 32083;  // day number in the Julian calendar
  if (n > kLastJulianDayNumber) n += g / 4800 - g / 1200 + 38;
  const Extended timeOfDay =
      (static_cast<Extended>(date.Hour) + date.Minute / 60.0L + date.Second / 3600.0L) / 24.0L;
  return static_cast<Extended>(n) + timeOfDay - 0.5L - date.TimeShift / kSecondsPerDay;
}

TDayFraction SplitDayFraction(Extended fraction) {
  TDayFraction r;
  const Extended days = std::trunc(fraction);
  r.Days = static_cast<std::int32_t>(days);
  Extended x = 24.0L * (fraction - days);
  r.Hour = static_cast<std::int32_t>(std::trunc(x));
  x = 60.0L * (x - r.Hour);
  r.Minute = static_cast<std::int32_t>(std::trunc(x));
  r.Second = static_cast<std::int32_t>(std::nearbyint(60.0L * (x - r.Minute)));
  if (r.Second == 60) {
    r.Second = 0;
    ++r.Minute;
  }
  if (r.Minute == 60) {
    r.Minute = 0;
    ++r.Hour;
  }
  if (r.Hour == 24) {
    r.Hour = 0;
    ++r.Days;
  }
  return r;
}

// Meeus, "Astronomical Algorithms", ch. 7, with the time of day split off first so that
// a rounded-up second carries into the date.
TCalendarDate JDToCalendarDate(Extended jd, std::int32_t timeShift) {
  const Extended d = jd + 0.5L + timeShift / kSecondsPerDay;
  Extended e = std::floor(d);  // d > 0 over the allowed range, where floor = trunc
  const TDayFraction split = SplitDayFraction(d - e);
  e += split.Days;
  if (e >= GregorianStartJD) {
    const Extended a = std::trunc((e - 1867216.25L) / 36524.25L);
    e += 1 + a - std::trunc(a / 4);
  }
  const Extended b = e + 1524;
  const Extended c = std::trunc((b - 122.1L) / 365.25L);
  const Extended dd = std::trunc(365.25L * c);
  const Extended f = std::trunc((b - dd) / 30.6001L);

  TCalendarDate date;
  date.Day = static_cast<std::int32_t>(b - dd - std::trunc(30.6001L * f));
  date.Month = static_cast<std::int32_t>(f <= 13 ? f - 1 : f - 13);
  date.Year = static_cast<std::int32_t>(date.Month >= 3 ? c - 4716 : c - 4715);
  date.Year = AstronomicalToHistoricalYear(date.Year);
  date.Hour = split.Hour;
  date.Minute = split.Minute;
  date.Second = split.Second;
  date.TimeShift = timeShift;
  return date;
}

bool IsLeapYear(std::int32_t astronomicalYear) {
  if (astronomicalYear <= 1582) return astronomicalYear % 4 == 0;
  return (astronomicalYear % 4 == 0 && astronomicalYear % 100 != 0) ||
         astronomicalYear % 400 == 0;
}

std::int32_t DaysInMonth(std::int32_t month, std::int32_t astronomicalYear) {
  switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 12: return 31;
    case 10: return astronomicalYear == 1582 ? 21 : 31;
    case 4: case 6: case 9: case 11: return 30;
    case 2: return IsLeapYear(astronomicalYear) ? 29 : 28;
    default: return 0;
  }
}

std::int32_t LastDayOfMonth(std::int32_t month, std::int32_t astronomicalYear) {
  if (month == 10) return 31;
  return DaysInMonth(month, astronomicalYear);
}

TDateCheck CheckCalendarDate(const TCalendarDate& date) {
  TDateCheck result = dcValid;
  if (date.Year == 0) result = dcYearZero;
  if (date.Month < 1 || date.Month > 12) result = dcBadMonth;
  if (date.Day < 1 ||
      date.Day > LastDayOfMonth(date.Month, HistoricalToAstronomicalYear(date.Year)))
    result = dcBadDay;
  if (InGregorianGap(date)) result = dcGregorianGap;
  return result;
}

void CheckDateRange(TCalendarDate& date) {
  const Extended jd = CalendarDateToJD(date);
  if (jd < MinJD) {
    date = JDToCalendarDate(MinJD, date.TimeShift);
    throw EUnderflowError(RangeMessage(jd, "underflows"));
  }
  if (jd > MaxJD) {
    date = JDToCalendarDate(MaxJD, date.TimeShift);
    throw EOverflowError(RangeMessage(jd, "overflows"));
  }
}

Extended JDToEpoch(Extended jd) {
  const TCalendarDate date = JDToCalendarDate(jd, 0);
  const std::int32_t nextYear = date.Year == -1 ? 1 : date.Year + 1;
  const Extended j0 = CalendarDateToJD(NewYearOf(date.Year));
  const Extended j1 = CalendarDateToJD(NewYearOf(nextYear));
  return HistoricalToAstronomicalYear(date.Year) + (jd - j0) / (j1 - j0);
}

Extended EpochToJD(Extended epoch) {
  const Extended a = std::floor(epoch);
  const auto year = static_cast<std::int32_t>(a);
  const Extended j0 = CalendarDateToJD(NewYearOf(AstronomicalToHistoricalYear(year)));
  const Extended j1 = CalendarDateToJD(NewYearOf(AstronomicalToHistoricalYear(year + 1)));
  return j0 + (epoch - a) * (j1 - j0);
}

std::int32_t DayOfWeek(const TCalendarDate& date) {
  TCalendarDate reference = NewYearOf(1999);
  reference.TimeShift = date.TimeShift;
  const auto n = static_cast<long long>(
      std::nearbyint(CalendarDateToJD(date) - CalendarDateToJD(reference)));
  const long long weekday = (n + kReferenceFridayWeekday) % 7;
  return static_cast<std::int32_t>(weekday < 0 ? weekday + 7 : weekday);
}

std::string WeekdayName(std::int32_t weekday) {
  static const char* const kNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                       "Thursday", "Friday", "Saturday"};
  return weekday >= 0 && weekday <= 6 ? kNames[weekday] : "";
}

std::string MonthName(std::int32_t month) {
  static const char* const kNames[] = {"January", "February", "March",     "April",
                                       "May",     "June",     "July",      "August",
                                       "September", "October", "November", "December"};
  return month >= 1 && month <= 12 ? kNames[month - 1] : "";
}

TCalendarDate FirstWeekdayOfMonth(std::int32_t weekday, std::int32_t month,
                                  std::int32_t historicalYear, std::int32_t timeShift) {
  TCalendarDate date = NewYearOf(historicalYear);
  date.Month = month;
  date.TimeShift = timeShift;
  const std::int32_t first = DayOfWeek(date);
  const std::int32_t ahead = weekday >= first ? weekday - first : weekday + 7 - first;
  AddToCalendarDate(date, tuDay, ahead);
  return date;
}

TCalendarDate LastWeekdayOfMonth(std::int32_t weekday, std::int32_t month,
                                 std::int32_t historicalYear, std::int32_t timeShift) {
  TCalendarDate date = FirstWeekdayOfMonth(weekday, month, historicalYear, timeShift);
  AddToCalendarDate(date, tuDay, 28);
  if (date.Month != month) AddToCalendarDate(date, tuDay, -7);
  return date;
}

void NextYear(TCalendarDate& date) {
  ++date.Year;
  if (date.Year == 0) date.Year = 1;
  MoveOutOfGregorianGap(date);
  CheckDateRange(date);
}

void PreviousYear(TCalendarDate& date) {
  --date.Year;
  if (date.Year == 0) date.Year = -1;
  MoveOutOfGregorianGap(date);
  CheckDateRange(date);
}

namespace {

// After a month step the day may not exist in the new month.
void FitDayIntoMonth(TCalendarDate& date) {
  switch (CheckCalendarDate(date)) {
    case dcBadDay:
      date.Day = LastDayOfMonth(date.Month, HistoricalToAstronomicalYear(date.Year));
      break;
    case dcGregorianGap:
      MoveOutOfGregorianGap(date);
      break;
    default:
      break;
  }
}

}  // namespace

void NextMonth(TCalendarDate& date) {
  ++date.Month;
  if (date.Month > 12) {
    date.Month = 1;
    NextYear(date);
  }
  FitDayIntoMonth(date);
  CheckDateRange(date);
}

void PreviousMonth(TCalendarDate& date) {
  --date.Month;
  if (date.Month < 1) {
    date.Month = 12;
    PreviousYear(date);
  }
  FitDayIntoMonth(date);
  CheckDateRange(date);
}

void AddToCalendarDate(TCalendarDate& date, TTimeUnit unit, std::int32_t count) {
  if (unit == tuMonth || unit == tuYear) {
    const long long steps = std::llabs(static_cast<long long>(count));
    for (long long i = 0; i < steps; ++i) {
      if (unit == tuMonth)
        count > 0 ? NextMonth(date) : PreviousMonth(date);
      else
        count > 0 ? NextYear(date) : PreviousYear(date);
    }
  } else {
    const Extended jd = CalendarDateToJD(date) + count * TimeUnitLength(unit);
    date = JDToCalendarDate(jd, date.TimeShift);
  }
  CheckDateRange(date);
}

Extended RoundToSecond(Extended jd) { return std::nearbyint(86400.0L * jd) / 86400.0L; }
Extended RoundToMinute(Extended jd) { return std::nearbyint(1440.0L * jd) / 1440.0L; }
Extended RoundToHour(Extended jd) { return std::nearbyint(24.0L * jd) / 24.0L; }

TCalendarDate CurrentCalendarDate(std::int32_t timeShift) {
  // The system clock counts UT seconds since 1970 January 1, 0:00 (JD 2440587.5).
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  const long long unixSeconds = now.time_since_epoch().count();
  const long long days = unixSeconds >= 0 ? unixSeconds / 86400 : -((-unixSeconds + 86399) / 86400);
  const long long secondOfDay = unixSeconds - days * 86400;
  TCalendarDate date = JDToCalendarDate(2440587.5L + static_cast<Extended>(days), 0);
  date.Hour = static_cast<std::int32_t>(secondOfDay / 3600);
  date.Minute = static_cast<std::int32_t>(secondOfDay / 60 % 60);
  date.Second = static_cast<std::int32_t>(secondOfDay % 60);
  date.TimeShift = timeShift;
  AddToCalendarDate(date, tuSecond, timeShift);
  return date;
}

}  // namespace qv
