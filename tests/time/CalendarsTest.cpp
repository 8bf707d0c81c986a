// Julian days, the Julian/Gregorian calendar, steps and epochs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "time/Calendars.h"
#include "time/MonthRange.h"

namespace qv {
namespace {

constexpr Extended kSecond = 1.0L / 86400.0L;
constexpr Extended kMicrosecond = 1e-6L * kSecond;

TCalendarDate Date(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour = 0,
                   std::int32_t minute = 0, std::int32_t second = 0, std::int32_t shift = 0) {
  TCalendarDate d;
  d.Year = year;
  d.Month = month;
  d.Day = day;
  d.Hour = hour;
  d.Minute = minute;
  d.Second = second;
  d.TimeShift = shift;
  return d;
}

struct JDCase {
  TCalendarDate date;  // historical year
  Extended jd;
};

// Meeus, "Astronomical Algorithms", 2nd ed., ch. 7 (examples 7.a, 7.b and table 7.a),
// plus the ends of the allowed range and the calendar change.
const JDCase kJDCases[] = {
    {Date(2000, 1, 1, 12), 2451545.0L},
    {Date(2000, 1, 1), 2451544.5L},
    {Date(1999, 1, 1), 2451179.5L},
    {Date(1987, 1, 27), 2446822.5L},
    {Date(1987, 6, 19, 12), 2446966.0L},
    {Date(1988, 6, 19, 12), 2447332.0L},
    {Date(1900, 1, 1), 2415020.5L},
    {Date(1600, 1, 1), 2305447.5L},
    {Date(1600, 12, 31), 2305812.5L},
    {Date(1582, 10, 15), 2299160.5L},
    {Date(1582, 10, 4), 2299159.5L},
    {Date(837, 4, 10, 7, 12), 2026871.8L},
    {Date(333, 1, 27, 12), 1842713.0L},
    {Date(-1, 2, 29), 1721116.5L},         // 29 February 1 BC
    {Date(-124, 12, 31), 1676496.5L},      // astronomical -123
    {Date(-123, 1, 1), 1676497.5L},        // astronomical -122
    {Date(-1001, 7, 12, 12), 1356001.0L},  // astronomical -1000
    {Date(-3000, 1, 1), 625673.5L},        // MinJD, astronomical -2999
    {Date(3000, 1, 1), 2816787.5L},        // MaxJD
};

TEST(Calendars, JulianDayAndCalendarDateBothWays) {
  for (const JDCase& c : kJDCases) {
    EXPECT_NEAR(static_cast<double>(CalendarDateToJD(c.date)), static_cast<double>(c.jd),
                static_cast<double>(kMicrosecond))
        << c.date.Year << "-" << c.date.Month << "-" << c.date.Day;
    EXPECT_EQ(JDToCalendarDate(c.jd, 0), c.date) << static_cast<double>(c.jd);
  }
}

TEST(Calendars, RoundTripOverTheWholeRangeIsWithinHalfASecond) {
  // An irregular step visits every time of day and both calendars.
  Extended worst = 0;
  for (Extended jd = MinJD; jd <= MaxJD; jd += 7.3127L) {
    const TCalendarDate d = JDToCalendarDate(jd, -7200);
    ASSERT_EQ(CheckCalendarDate(d), dcValid) << static_cast<double>(jd);
    worst = std::max(worst, std::fabs(CalendarDateToJD(d) - jd));
  }
  EXPECT_LE(static_cast<double>(worst), static_cast<double>(0.5L * kSecond + kMicrosecond));
}

TEST(Calendars, TimeShiftAndRoundedSecondsCarryIntoTheDate) {
  EXPECT_EQ(JDToCalendarDate(2451544.5L, 3600), Date(2000, 1, 1, 1, 0, 0, 3600));
  EXPECT_EQ(JDToCalendarDate(2451544.5L, -3600), Date(1999, 12, 31, 23, 0, 0, -3600));
  EXPECT_EQ(JDToCalendarDate(2451545.4999999L, 0), Date(2000, 1, 2));
  // The shift is subtracted on the way back.
  EXPECT_NEAR(static_cast<double>(CalendarDateToJD(Date(2000, 1, 1, 1, 0, 0, 3600))), 2451544.5,
              1e-9);
  // Out-of-range fields are carried arithmetically.
  EXPECT_EQ(CalendarDateToJD(Date(2001, 2, 29)), CalendarDateToJD(Date(2001, 3, 1)));
  EXPECT_EQ(CalendarDateToJD(Date(1582, 10, 10)), CalendarDateToJD(Date(1582, 10, 20)));
}

TEST(Calendars, SplitDayFractionTruncatesMinutesAndRoundsSeconds) {
  const TDayFraction noon = SplitDayFraction(1.5L);
  EXPECT_EQ(noon.Days, 1);
  EXPECT_EQ(noon.Hour, 12);
  const TDayFraction almost = SplitDayFraction((86399.6L) / 86400.0L);
  EXPECT_EQ(almost.Days, 1);
  EXPECT_EQ(almost.Hour + almost.Minute + almost.Second, 0);
  const TDayFraction half = SplitDayFraction((3600 + 59.5L) / 86400.0L);  // 1:00:59.5
  EXPECT_EQ(half.Hour, 1);
  EXPECT_EQ(half.Minute, 1);  // 59.5 s rounds to 60 (even) and carries
  EXPECT_EQ(half.Second, 0);
}

TEST(Calendars, LeapYearsAndMonthLengths) {
  EXPECT_TRUE(IsLeapYear(0));
  EXPECT_TRUE(IsLeapYear(-4));
  EXPECT_TRUE(IsLeapYear(1500));
  EXPECT_FALSE(IsLeapYear(1700));
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(-1));
  EXPECT_EQ(DaysInMonth(10, 1582), 21);
  EXPECT_EQ(LastDayOfMonth(10, 1582), 31);
  EXPECT_EQ(DaysInMonth(2, 1900), 28);
  EXPECT_EQ(DaysInMonth(2, 0), 29);
  EXPECT_EQ(DaysInMonth(13, 2000), 0);
}

TEST(Calendars, CheckCalendarDate) {
  const struct {
    TCalendarDate date;
    TDateCheck expected;
  } cases[] = {
      {Date(1582, 10, 10), dcGregorianGap}, {Date(1582, 10, 5), dcGregorianGap},
      {Date(1582, 10, 14), dcGregorianGap}, {Date(1582, 10, 4), dcValid},
      {Date(1582, 10, 25), dcValid},        {Date(1582, 10, 32), dcBadDay},
      {Date(-1, 2, 29), dcValid},           {Date(-4, 2, 29), dcBadDay},
      {Date(1900, 2, 29), dcBadDay},        {Date(2000, 2, 29), dcValid},
      {Date(1500, 2, 29), dcValid},         {Date(0, 1, 1), dcYearZero},
      {Date(2000, 4, 31), dcBadDay},        {Date(2000, 4, 0), dcBadDay},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CheckCalendarDate(c.date), c.expected)
        << c.date.Year << "-" << c.date.Month << "-" << c.date.Day;
  EXPECT_NE(CheckCalendarDate(Date(2000, 13, 1)), dcValid);
  EXPECT_NE(CheckCalendarDate(Date(2000, 0, 1)), dcValid);
}

TEST(Calendars, CheckDateRangeClampsAndReportsTheJD) {
  TCalendarDate min = Date(-3000, 1, 1);
  TCalendarDate max = Date(3000, 1, 1);
  EXPECT_NO_THROW(CheckDateRange(min));
  EXPECT_NO_THROW(CheckDateRange(max));

  TCalendarDate over = Date(3000, 1, 1, 0, 0, 1);
  try {
    CheckDateRange(over);
    FAIL() << "no overflow";
  } catch (const EOverflowError& e) {
    EXPECT_STREQ(e.what(), "date 2816787.50001157 overflows range (625673.5 .. 2816787.5)");
  }
  EXPECT_EQ(over, Date(3000, 1, 1));

  TCalendarDate under = Date(-3001, 12, 31, 12, 0, 0, 3600);
  EXPECT_THROW(CheckDateRange(under), EUnderflowError);
  EXPECT_EQ(under, Date(-3000, 1, 1, 1, 0, 0, 3600));  // the bound seen under its shift
}

TEST(Calendars, EpochsAndTheirInverse) {
  EXPECT_EQ(JDToEpoch(2451544.5L), 2000.0L);
  EXPECT_NEAR(static_cast<double>(EpochToJD(2000.5L)), 2451727.5, 1e-9);
  EXPECT_NEAR(static_cast<double>(EpochToJD(0.5L)), 1721240.5, 1e-9);  // 1 BC: 366 days
  // Three quarters into astronomical year -1 (2 BC, 365 days, from JD 1720692.5).
  EXPECT_NEAR(static_cast<double>(EpochToJD(-0.25L)), 1720692.5 + 0.75 * 365, 1e-9);
  for (Extended e = -2999; e < 3000; e += 0.3731L)
    ASSERT_NEAR(static_cast<double>(JDToEpoch(EpochToJD(e))), static_cast<double>(e), 1e-9);
}

TEST(Calendars, WeekdaysAndNames) {
  EXPECT_EQ(DayOfWeek(Date(1999, 1, 3)), 0);
  EXPECT_EQ(DayOfWeek(Date(2000, 1, 1)), 6);
  EXPECT_EQ(DayOfWeek(Date(1582, 10, 4)), 4);   // Thursday, followed by
  EXPECT_EQ(DayOfWeek(Date(1582, 10, 15)), 5);  // Friday
  EXPECT_EQ(DayOfWeek(Date(-3000, 1, 1, 0, 0, 0, -3600)), DayOfWeek(Date(-3000, 1, 1)));
  EXPECT_EQ(WeekdayName(0), "Sunday");
  EXPECT_EQ(WeekdayName(6), "Saturday");
  EXPECT_EQ(WeekdayName(7), "");
  EXPECT_EQ(MonthName(1), "January");
  EXPECT_EQ(MonthName(12), "December");
  EXPECT_EQ(MonthName(0), "");
}

TEST(Calendars, NthAndLastWeekdayOfMonth) {
  EXPECT_EQ(FirstWeekdayOfMonth(0, 3, 2010, 3600), Date(2010, 3, 7, 0, 0, 0, 3600));
  EXPECT_EQ(LastWeekdayOfMonth(0, 3, 2010, 0).Day, 28);
  EXPECT_EQ(LastWeekdayOfMonth(0, 10, 2010, 0).Day, 31);
  EXPECT_EQ(LastWeekdayOfMonth(0, 12, 2011, 0), Date(2011, 12, 25));
  // 1582 October 1 was a Monday; four days later, across the gap, comes Friday the 15th.
  EXPECT_EQ(FirstWeekdayOfMonth(5, 10, 1582, 0), Date(1582, 10, 15));
}

TEST(Calendars, YearAndMonthSteps) {
  TCalendarDate d = Date(-1, 6, 1);
  NextYear(d);
  EXPECT_EQ(d.Year, 1);
  PreviousYear(d);
  EXPECT_EQ(d.Year, -1);

  d = Date(2000, 2, 29);  // the year step does not clip the day
  NextYear(d);
  EXPECT_EQ(d, Date(2001, 2, 29));

  d = Date(1581, 10, 10);
  NextYear(d);
  EXPECT_EQ(d, Date(1582, 10, 15));

  const struct {
    TCalendarDate from;
    bool forward;
    TCalendarDate to;
  } months[] = {
      {Date(2001, 1, 31), true, Date(2001, 2, 28)},   {Date(1582, 9, 10), true, Date(1582, 10, 15)},
      {Date(1582, 9, 30), true, Date(1582, 10, 30)},  {Date(1582, 9, 5), true, Date(1582, 10, 4)},
      {Date(2000, 12, 15), true, Date(2001, 1, 15)},  {Date(2001, 3, 31), false, Date(2001, 2, 28)},
      {Date(2001, 1, 15), false, Date(2000, 12, 15)}, {Date(1, 1, 1), false, Date(-1, 12, 1)},
  };
  for (const auto& m : months) {
    TCalendarDate x = m.from;
    m.forward ? NextMonth(x) : PreviousMonth(x);
    EXPECT_EQ(x, m.to) << m.from.Year << "-" << m.from.Month << "-" << m.from.Day;
  }
}

TEST(Calendars, AddToCalendarDate) {
  TCalendarDate d = Date(1582, 10, 4, 23, 59, 59);
  AddToCalendarDate(d, tuSecond, 1);
  EXPECT_EQ(d, Date(1582, 10, 15));
  EXPECT_NEAR(static_cast<double>(CalendarDateToJD(d)), 2299160.5, 1e-9);

  d = Date(2000, 1, 1, 0, 0, 0, 7200);
  AddToCalendarDate(d, tuHour, 36);
  EXPECT_EQ(d, Date(2000, 1, 2, 12, 0, 0, 7200));

  d = Date(2001, 1, 31);  // months are stepped one at a time, each clipping the day
  AddToCalendarDate(d, tuMonth, 2);
  EXPECT_EQ(d, Date(2001, 3, 28));
  AddToCalendarDate(d, tuYear, -2001);
  EXPECT_EQ(d, Date(-1, 3, 28));

  d = Date(2000, 1, 1);
  AddToCalendarDate(d, tuSynodicMonth, 1);
  EXPECT_NEAR(static_cast<double>(CalendarDateToJD(d) - 2451544.5L), 29.53058912,
              0.5 / 86400);  // rounded to the second

  d = Date(2999, 6, 1);
  EXPECT_THROW(AddToCalendarDate(d, tuYear, 1), EOverflowError);
  EXPECT_EQ(d, Date(3000, 1, 1));
  d = Date(-3000, 1, 5);
  EXPECT_THROW(AddToCalendarDate(d, tuDay, -5), EUnderflowError);
  EXPECT_EQ(d, Date(-3000, 1, 1));
}

TEST(Calendars, Rounding) {
  const Extended noon = 2451545.0L;
  EXPECT_EQ(JDToCalendarDate(RoundToMinute(noon + 31 * kSecond), 0), Date(2000, 1, 1, 12, 1));
  EXPECT_EQ(JDToCalendarDate(RoundToMinute(noon + 29 * kSecond), 0), Date(2000, 1, 1, 12, 0));
  EXPECT_NEAR(static_cast<double>(RoundToHour(noon + 0.49L / 24)), 2451545.0, 1e-12);
  EXPECT_NEAR(static_cast<double>(RoundToSecond(noon + 0.6L * kSecond) - noon) * 86400, 1.0,
              1e-6);
}

TEST(Calendars, CurrentCalendarDateIsTheClockUnderTheShift) {
  const TCalendarDate ut = CurrentCalendarDate(0);
  const TCalendarDate local = CurrentCalendarDate(-5 * 3600);
  EXPECT_EQ(local.TimeShift, -5 * 3600);
  EXPECT_EQ(ut.TimeShift, 0);
  // Both show the same UT instant (allowing for a second tick between the calls).
  EXPECT_NEAR(static_cast<double>(CalendarDateToJD(local) - CalendarDateToJD(ut)) * 86400, 0.0,
              2.0);
  EXPECT_GE(HistoricalToAstronomicalYear(ut.Year), 2024);
}

TEST(Calendars, YearNumberings) {
  EXPECT_EQ(HistoricalToAstronomicalYear(-1), 0);
  EXPECT_EQ(HistoricalToAstronomicalYear(1), 1);
  EXPECT_EQ(AstronomicalToHistoricalYear(0), -1);
  EXPECT_EQ(AstronomicalToHistoricalYear(-43), -44);
  EXPECT_EQ(CalendarTypeName(caJulGreg), "Julian / Gregorian calendar");
  EXPECT_EQ(CalendarTypeName(caMayan), "Mayan calendar");
}

TEST(CalendarMonthRange, DaysAndLastMonth) {
  const TRCSRange r = ReadMonthRange("2011", "3", "12");
  EXPECT_EQ(r.NumDays, 91);
  EXPECT_EQ(r.YearStop, 2012);
  EXPECT_EQ(r.MonthStop, 2);
  EXPECT_EQ(YearMonthRange(2000).NumDays, 366);
  EXPECT_EQ(YearMonthRange(2001).NumDays, 365);
  EXPECT_EQ(YearMonthRange(1582).NumDays, 355);  // ten days dropped in October
  const TRCSRange decade = ReadMonthRange("-2999", "120", "1");
  EXPECT_EQ(decade.YearStop, -2990);
  EXPECT_EQ(decade.MonthStop, 12);
}

TEST(CalendarMonthRange, InputMessagesInTheOrderYearCountMonth) {
  const struct {
    const char* year;
    const char* count;
    const char* month;
    const char* message;
  } cases[] = {
      {"3001", "0", "13", "Year number out of allowed range (-2999 .. 3000)."},
      {"-3000", "1", "1", "Year number out of allowed range (-2999 .. 3000)."},
      {"20x0", "1", "1", "Can't convert input to year number."},
      {"2000", "121", "13", "Number of months out of allowed range (1 .. 120)."},
      {"2000", "", "1", "Can't convert input to number."},
      {"2000", "12", "13", "Month number out of allowed range (1 .. 12)."},
      {"2000", "12", "1.5", "Can't convert input to month number."},
  };
  for (const auto& c : cases) {
    try {
      ReadMonthRange(c.year, c.count, c.month);
      ADD_FAILURE() << "accepted " << c.year << " " << c.count << " " << c.month;
    } catch (const EConvertError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace qv
