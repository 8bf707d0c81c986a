// Text layouts of dates, durations, time shifts, years and month ranges.
#include <gtest/gtest.h>

#include "time/DatesAndTimes.h"

namespace qv {
namespace {

TCalendarDate Date(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour = 0,
                   std::int32_t minute = 0, std::int32_t second = 0) {
  TCalendarDate d;
  d.Year = year;
  d.Month = month;
  d.Day = day;
  d.Hour = hour;
  d.Minute = minute;
  d.Second = second;
  return d;
}

TEST(DatesFormat, TheNineLayouts) {
  const TCalendarDate march = Date(2010, 3, 5, 7, 8, 9);
  const TCalendarDate caesar = Date(-44, 12, 25, 17, 5, 0);  // astronomical -43
  const struct {
    TDateTimeFmt format;
    const char* withoutSeconds;
    const char* withSeconds;
  } cases[] = {
      {dtfISO, "2010-03-05  07:08", "2010-03-05  07:08:09"},
      {dtfYMDSlash, "2010/03/05  07:08", "2010/03/05  07:08:09"},
      {dtfAmerican, "03/05/2010  07:08", "03/05/2010  07:08:09"},
      {dtfEnglish, "05/03/2010  07:08", "05/03/2010  07:08:09"},
      {dtfGerman, "05.03.2010  07:08", "05.03.2010  07:08:09"},
      {dtfDecimalDays, "2010 Mar 05.2973", "2010 Mar 05.29733"},
      {dtfLong, "2010 March 05  07:08", "2010 March 05  07:08:09"},
      {dtfAmericanLong, "March 05, 2010  07:08", "March 05, 2010  07:08:09"},
      {dtfGermanLong, "05.March 2010  07:08", "05.March 2010  07:08:09"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatCalendarDate(march, DateTimeLayoutOf(c.format, false)), c.withoutSeconds);
    EXPECT_EQ(FormatCalendarDate(march, DateTimeLayoutOf(c.format, true)), c.withSeconds);
  }
  EXPECT_EQ(FormatCalendarDate(caesar, DateTimeLayoutOf(dtfISO, false)), "-0043-12-25  17:05");
  EXPECT_EQ(FormatCalendarDate(caesar, DateTimeLayoutOf(dtfAmerican, false)), "12/25/-0043  17:05");
  EXPECT_EQ(FormatCalendarDate(Date(-1, 1, 1), DateTimeLayoutOf(dtfISO, false)), "0000-01-01  00:00");
  EXPECT_EQ(FormatCalendarDate(Date(-2, 1, 1), DateTimeLayoutOf(dtfISO, false)), "-0001-01-01  00:00");
}

TEST(DatesFormat, DecimalDayIsRoundedByItself) {
  const TCalendarDate lastSecond = Date(2010, 3, 31, 23, 59, 59);
  EXPECT_EQ(FormatCalendarDate(lastSecond, DateTimeLayoutOf(dtfDecimalDays, false)), "2010 Mar 32.0000");
  EXPECT_EQ(FormatCalendarDate(lastSecond, DateTimeLayoutOf(dtfDecimalDays, true)), "2010 Mar 31.99999");
  // A day just below 10 that rounds to 10 gets no extra leading zero.
  EXPECT_EQ(FormatCalendarDate(Date(2010, 3, 9, 23, 59, 59), DateTimeLayoutOf(dtfDecimalDays, false)),
            "2010 Mar 10.0000");
}

TEST(DatesFormat, FreeLayoutFields) {
  TDateTimeLayout layout;
  layout.SignedYear = false;
  layout.PadDate = false;
  layout.PadHour = false;
  layout.DateSeparator = 1;
  layout.TimeSeparator = 1;
  layout.DateTimeSeparator = 6;
  layout.Order = 5;
  EXPECT_EQ(FormatCalendarDate(Date(-44, 3, 5, 7, 8), layout), "5.3.044 BC, 7.08");
  layout.Order = 0;
  EXPECT_EQ(FormatCalendarDate(Date(-44, 3, 5, 7, 8), layout), "BC 044.3.5, 7.08");
  layout.MonthStyle = 0;  // time alone
  EXPECT_EQ(FormatCalendarDate(Date(55, 3, 5, 7, 8), layout), "7.08");
  layout.MonthStyle = 2;
  layout.TimeStyle = 0;  // date alone
  EXPECT_EQ(FormatCalendarDate(Date(55, 3, 5, 7, 8), layout), "055.Mar.5");
}

TEST(DatesFormat, Durations) {
  EXPECT_EQ(TimeSpanText(-(1 + 2 / 24.0L + 3 / 1440.0L + 4 / 86400.0L)), "-1d 02:03:04");
  EXPECT_EQ(TimeSpanText(5 / 86400.0L), "00:00:05");
  EXPECT_EQ(TimeSpanText(-1.0868055L), "-1d 02:05:00");  // 59.995 s round to a minute
  EXPECT_EQ(TimeSpanTextHM(30 / 86400.0L), "00:00");
  EXPECT_EQ(TimeSpanTextHM(31 / 86400.0L), "00:01");
  EXPECT_EQ(TimeSpanTextHM(1 - 20 / 86400.0L), "1d 00:00");
  EXPECT_EQ(TimeSpanTextHM(-(2 + 5 / 24.0L)), "-2d 05:00");
}

TEST(DatesFormat, TimeShifts) {
  EXPECT_EQ(TimeShiftText(0), "");
  EXPECT_EQ(TimeShiftText(3600), "+1h");
  EXPECT_EQ(TimeShiftText(19800), "+5h 30m");
  EXPECT_EQ(TimeShiftText(-12600), "-3h 30m");
  EXPECT_EQ(TimeShiftText(45), "+0h 0m 45s");
  EXPECT_EQ(TimeShiftText(-46801), "-13h 0m 1s");
}

TEST(DatesFormat, YearsAndMonthRanges) {
  EXPECT_EQ(YearText(2010), "2010");
  EXPECT_EQ(YearText(0), "1 BC");
  EXPECT_EQ(YearText(-43), "44 BC");
  const struct {
    TRCSRange range;
    const char* text;
  } cases[] = {
      {{2010, 3, 1, 31, 2010, 3}, "Mar 2010"},
      {{2010, 1, 3, 90, 2010, 3}, "Jan-Mar 2010"},
      {{2011, 12, 3, 91, 2012, 2}, "Dec 2011-Feb 2012"},
      {{0, 1, 1, 31, 0, 1}, "Jan 1 BC"},
      {{-1, 12, 2, 62, 0, 1}, "Dec 2 BC-Jan 1 BC"},
  };
  for (const auto& c : cases) EXPECT_EQ(MonthRangeText(c.range), c.text);
}

}  // namespace
}  // namespace qv
