#include "observer/DSTRuleSearch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "observer/LocalTime.h"

namespace qv {
namespace {

constexpr Extended kSecond = 1.0L / 86400.0L;  // days
constexpr int32_t kCET = 3600;                 // central European standard time, s
constexpr int32_t kAEST = 36000;               // Australian eastern standard time, s
constexpr const char* kEuropean = "202-003###203-010###199600000600";
// First Sunday of October 2:00 to first Sunday of April 3:00, from 2000 on.
constexpr const char* kSouthern = "2021010###2031004###200000000600";

// A date given with astronomical = historical year (AD), time and shift.
TCalendarDate Date(int32_t y, int32_t m, int32_t d, int32_t h = 0, int32_t mi = 0, int32_t s = 0,
                   int32_t shift = 0) {
  return TCalendarDate{d, m, y, h, mi, s, shift};
}

Extended UT(int32_t y, int32_t m, int32_t d, int32_t h = 0, int32_t mi = 0, int32_t s = 0) {
  return CalendarDateToJD(Date(y, m, d, h, mi, s));
}

// "hh:mm:ss +shift" of a calendar date, for readable comparisons.
std::string Clock(const TCalendarDate& c) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d %+d", c.Year, c.Month, c.Day,
                c.Hour, c.Minute, c.Second, c.TimeShift);
  return text;
}

TEST(LocalTime, EuropeanSpringAndAutumnChanges) {
  struct Case {
    Extended jdUT;
    const char* local;
  };
  const Case cases[] = {
      {UT(2010, 3, 28, 0, 59, 59), "2010-03-28 01:59:59 +3600"},
      {UT(2010, 3, 28, 1, 0, 0), "2010-03-28 03:00:00 +7200"},
      {UT(2010, 10, 31, 0, 59, 59), "2010-10-31 02:59:59 +7200"},
      {UT(2010, 10, 31, 1, 0, 0), "2010-10-31 02:00:00 +3600"},
      {UT(2010, 7, 1, 12, 0, 0), "2010-07-01 14:00:00 +7200"},
      {UT(2010, 1, 1, 0, 0, 0), "2010-01-01 01:00:00 +3600"},
      // Valid from 1996 only: no DST in the summer of 1995.
      {UT(1995, 7, 1, 12, 0, 0), "1995-07-01 13:00:00 +3600"},
      {UT(1996, 7, 1, 12, 0, 0), "1996-07-01 14:00:00 +7200"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Clock(JDToLocalDate(c.jdUT, kCET, kEuropean)), c.local);
}

TEST(LocalTime, ReadsSkippedAndRepeatedHours) {
  // 2:30 on the spring day does not exist: read as standard time, 1:30 local = 0:30 UT,
  // shown back as 1:30 standard time.
  const Extended spring = LocalDateToJD(Date(2010, 3, 28, 2, 30, 0, kCET), kEuropean);
  EXPECT_NEAR(static_cast<double>(spring - UT(2010, 3, 28, 0, 30)), 0.0, 0.001 * kSecond);
  EXPECT_EQ(Clock(JDToLocalDate(spring, kCET, kEuropean)), "2010-03-28 01:30:00 +3600");
  // 2:30 on the autumn day exists twice: the later instant, 1:30 UT.
  const Extended autumn = LocalDateToJD(Date(2010, 10, 31, 2, 30, 0, kCET), kEuropean);
  EXPECT_NEAR(static_cast<double>(autumn - UT(2010, 10, 31, 1, 30)), 0.0, 0.001 * kSecond);
  // Any summer time reads back to the instant it came from.
  const Extended summer = LocalDateToJD(Date(2010, 7, 1, 14, 0, 0, kCET), kEuropean);
  EXPECT_NEAR(static_cast<double>(summer - UT(2010, 7, 1, 12, 0)), 0.0, 0.001 * kSecond);
}

TEST(LocalTime, EmptyOrUnusableRulesGiveStandardTime) {
  const Extended summer = UT(2010, 7, 1, 12, 0, 0);
  const std::string unusable[] = {
      "",
      "202-003###203-010###19960000060",      // 31 characters
      "202-003###203-010###1996000006000",    // 33 characters
      "202-003###203-010###19x600000600",     // letters in the year
      "224-003###203-010###199600000600",     // hour 24
      "; 202-003###203-010###199600000600",   // commented out
      "\r\n\r\n",
  };
  for (const std::string& rules : unusable) {
    EXPECT_EQ(Clock(JDToLocalDate(summer, kCET, rules)), "2010-07-01 13:00:00 +3600")
        << '"' << rules << '"';
    EXPECT_EQ(DSTShiftFor(Date(2010, 7, 1, 13, 0, 0, kCET), rules), 0);
    EXPECT_NEAR(static_cast<double>(LocalDateToJD(Date(2010, 7, 1, 13, 0, 0, kCET), rules) -
                                    summer),
                0.0, 0.001 * kSecond);
  }
}

TEST(DSTRuleSearch, SouthernHemispherePeriodSpansNewYear) {
  // Sydney, 2009/10: DST from Sunday 2009-10-04 2:00 AEST to Sunday 2010-04-04 3:00 AEDT.
  const TCalendarDate february = Date(2010, 2, 15, 12, 0, 0, kAEST);
  const TDaylightSavingTime rule = FindDSTRule(february, kSouthern);
  EXPECT_TRUE(rule.StartsInSecondHalfYear);
  const auto period = DSTPeriod(february, rule);
  ASSERT_TRUE(period);
  EXPECT_NEAR(static_cast<double>(period->Start - UT(2009, 10, 3, 16, 0)), 0.0, 0.001 * kSecond);
  EXPECT_NEAR(static_cast<double>(period->Stop - UT(2010, 4, 3, 16, 0)), 0.0, 0.001 * kSecond);
  EXPECT_EQ(DSTShiftFor(february, kSouthern), 3600);
  EXPECT_EQ(DSTShiftFor(Date(2010, 8, 15, 12, 0, 0, kAEST), kSouthern), 0);
  EXPECT_EQ(DSTShiftFor(Date(2010, 11, 15, 12, 0, 0, kAEST), kSouthern), 3600);
  // Valid from 2000: February 2000 belongs to the period of 1999, which the rule lacks.
  EXPECT_EQ(DSTShiftFor(Date(2000, 2, 15, 12, 0, 0, kAEST), kSouthern), 0);
  EXPECT_EQ(DSTShiftFor(Date(2001, 2, 15, 12, 0, 0, kAEST), kSouthern), 3600);
  // Valid until 2009: February 2010 still ends the period begun in 2009.
  const char* until2009 = "2021010###2031004###000020090600";
  EXPECT_EQ(DSTShiftFor(Date(2010, 2, 15, 12, 0, 0, kAEST), until2009), 3600);
  EXPECT_EQ(DSTShiftFor(Date(2010, 11, 15, 12, 0, 0, kAEST), until2009), 0);
  // Local clock at the end of the period: 2:59:59 AEDT, then 2:00:00 AEST.
  EXPECT_EQ(Clock(JDToLocalDate(UT(2010, 4, 3, 15, 59, 59), kAEST, kSouthern)),
            "2010-04-04 02:59:59 +39600");
  EXPECT_EQ(Clock(JDToLocalDate(UT(2010, 4, 3, 16, 0, 0), kAEST, kSouthern)),
            "2010-04-04 02:00:00 +36000");
}

TEST(DSTRuleSearch, FirstFittingLineWins) {
  const std::string history =
      "; Europe\r\n"
      "   202-003###203-009###198019950600 ; until 1995 DST ended in September\r\n"
      "\r\n"
      "202-003###203-010###199600000600\r\n"
      "202-003###203-010###198000001200\n";  // never reached in 1980..
  EXPECT_EQ(DSTShiftFor(Date(1995, 10, 15, 12, 0, 0, kCET), history), 0);
  EXPECT_EQ(DSTShiftFor(Date(1995, 9, 15, 12, 0, 0, kCET), history), 3600);
  EXPECT_EQ(DSTShiftFor(Date(1996, 10, 15, 12, 0, 0, kCET), history), 3600);
  EXPECT_EQ(FindDSTRule(Date(1996, 10, 15, 0, 0, 0, kCET), history).YearStart, 1996);
  EXPECT_EQ(FindDSTRule(Date(1979, 6, 1, 0, 0, 0, kCET), history), TDaylightSavingTime{});
}

TEST(DSTRuleSearch, ChangeDatesOfEveryRuleKind) {
  struct Case {
    const char* startRule;
    int32_t month, day, hour;  // expected start in 2010, local standard time
  };
  // March 2010 began on a Monday: Sundays 7, 14, 21, 28.
  const Case cases[] = {
      {"202-003###", 3, 28, 2},  {"2011003###", 3, 7, 1},   {"2032003###", 3, 14, 3},
      {"2043003###", 3, 21, 4},  {"2004003###", 3, 28, 0},  {"2021003-##", 3, 6, 2},
      {"2021003+##", 3, 8, 2},   {"202-003+##", 3, 29, 2},  {"1022503###", 3, 25, 2},
      {"223-612###", 12, 25, 23},  // last Saturday of December
      {"100-112###", 0, 0, 0},     // invalid: no period
  };
  for (const Case& c : cases) {
    TDaylightSavingTime rule;
    rule.StartRule = c.startRule;
    rule.StopRule = "1002312###";
    rule.value = 60;
    rule.YearStart = 0;
    const auto period = DSTPeriod(Date(2010, 6, 1, 0, 0, 0, kCET), rule);
    if (c.month == 0) {
      EXPECT_FALSE(period) << c.startRule;
      continue;
    }
    ASSERT_TRUE(period) << c.startRule;
    const Extended expected = CalendarDateToJD(Date(2010, c.month, c.day, c.hour, 0, 0, kCET));
    EXPECT_NEAR(static_cast<double>(period->Start - expected), 0.0, 0.001 * kSecond)
        << c.startRule;
    // The stop rule is local daylight time: December 23, 0:00 CEST = December 22, 22:00 UT.
    EXPECT_NEAR(static_cast<double>(period->Stop - UT(2010, 12, 22, 22, 0)), 0.0,
                0.001 * kSecond);
  }
}

TEST(DSTRuleSearch, PeriodIncludesItsStartAndExcludesItsStop) {
  TDaylightSavingTime rule;
  ASSERT_TRUE(ParseDSTLine(kEuropean, rule));
  // 2010: from 2:00 CET on March 28 up to 3:00 CEST (2:00 CET) on October 31, local
  // dates read in standard time; time fields out of range are carried.
  EXPECT_EQ(DSTShiftInRule(Date(2010, 3, 28, 1, 59, 59, kCET), rule), 0);
  EXPECT_EQ(DSTShiftInRule(Date(2010, 3, 28, 2, 0, 0, kCET), rule), 3600);
  EXPECT_EQ(DSTShiftInRule(Date(2010, 3, 28, 1, 0, 3600, kCET), rule), 3600);
  EXPECT_EQ(DSTShiftInRule(Date(2010, 10, 31, 1, 59, 59, kCET), rule), 3600);
  EXPECT_EQ(DSTShiftInRule(Date(2010, 10, 31, 2, 0, 0, kCET), rule), 0);
}

TEST(DSTRuleSearch, AllYearRoundCoversTheWholeYear) {
  const char* always = "2021010###2031004###000000000601";
  for (const TCalendarDate& d : {Date(2010, 1, 1, 0, 0, 0, kCET),
                                 Date(2010, 12, 31, 23, 59, 59, kCET),
                                 Date(2010, 7, 1, 12, 0, 0, kCET)})
    EXPECT_EQ(DSTShiftFor(d, always), 3600) << Clock(d);
  // Around the turn of the era: 1 BC (historical -1, a leap year) is followed by AD 1.
  TDaylightSavingTime rule;
  ASSERT_TRUE(ParseDSTLine(always, rule));
  const auto period = DSTPeriod(TCalendarDate{1, 6, -1, 0, 0, 0, 0}, rule);
  ASSERT_TRUE(period);
  EXPECT_NEAR(static_cast<double>(period->Stop - period->Start), 366.0 + 2.0, 1e-9);
}

}  // namespace
}  // namespace qv
