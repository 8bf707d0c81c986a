// TDate: the instant with its time shift, daylight-saving rules and text layout.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "time/DatesAndTimes.h"

namespace qv {
namespace {

constexpr Extended kSecond = 1.0L / 86400.0L;
// Central European rule: last Sunday of March 2:00 to last Sunday of October 3:00, from 1996.
const std::string kEuropeanRule = "202-003###203-010###199600000600";

Extended UT(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
            std::int32_t minute = 0, std::int32_t second = 0) {
  TCalendarDate d;
  d.Year = year;
  d.Month = month;
  d.Day = day;
  d.Hour = hour;
  d.Minute = minute;
  d.Second = second;
  return CalendarDateToJD(d);
}

// A TDate for Berlin: standard time UT+1h with the European rule in force.
TDate BerlinDate() {
  TDate date;
  date.SetUseDST(true);
  date.SetTimeShift(3600);
  date.SetDSTs(" \r\n" + kEuropeanRule + "\r\n");
  date.SetShowSeconds(false);
  return date;
}

template <typename Error, typename F>
std::string MessageOf(F&& action) {
  try {
    action();
  } catch (const Error& e) {
    return e.what();
  }
  return "no error";
}

TEST(DatesTDate, Defaults) {
  TDate date;
  EXPECT_EQ(date.GetJD(), 2451544.5L);
  EXPECT_EQ(date.GetAsString(), "2000-01-01  00:00:00");
  EXPECT_EQ(date.GetAsEpochString(), "2000.000");
  EXPECT_EQ(date.GetDateTimeFmt(), dtfISO);
  EXPECT_TRUE(date.GetMarkDST());
  EXPECT_FALSE(date.GetUseDST());
  EXPECT_EQ(date.GetDSTMarkSuffix(), " (DST)");
  EXPECT_EQ(date.GetYear(), 2000);
}

TEST(DatesTDate, SettersRefuseOutOfRangeValuesAndChangeNothing) {
  TDate date;
  date.SetJD(2455000.25L);
  EXPECT_EQ(MessageOf<EDateError>([&] { date.SetJD(625000); }), "Julian date out of range (625000.00).");
  EXPECT_EQ(MessageOf<EDateError>([&] { date.SetJD(NAN); }), "Julian date out of range (nan).");
  EXPECT_EQ(MessageOf<EDateError>([&] { date.SetEpoch(3000.5L); }), "Epoch out of range (3000.50).");
  EXPECT_EQ(MessageOf<EDateError>([&] { date.SetTimeShift(50401); }), "Time shift out of range (50401).");
  EXPECT_EQ(MessageOf<EDateError>([&] { date.SetTimeShift(-50401); }), "Time shift out of range (-50401).");
  EXPECT_EQ(MessageOf<EDateError>([&] { date.SetCalendarDate(3001, 1, 1, 0, 0, 0); }),
            "Year out of range (3001).");
  EXPECT_EQ(MessageOf<EDateError>([&] { date.SetCalendarDate(2010, 13, 1, 0, 0, 0); }),
            "Impossible month number (13).");
  EXPECT_EQ(MessageOf<EDateError>([&] { date.SetCalendarDate(2010, 2, 29, 0, 0, 0); }),
            "Impossible day number (29).");
  EXPECT_EQ(MessageOf<EDateError>([&] { date.SetCalendarDate(1582, 10, 10, 0, 0, 0); }),
            "Impossible date (1582-10-10).");
  // The last day of 3000 lies beyond the allowed JD range.
  EXPECT_EQ(MessageOf<EDateError>([&] { date.SetCalendarDate(3000, 12, 31, 0, 0, 0); }),
            "Julian date out of range (2817151.50).");
  EXPECT_EQ(date.GetJD(), 2455000.25L);
  EXPECT_EQ(date.GetTimeShift(), 0);

  EXPECT_NO_THROW(date.SetTimeShift(50400));  // UTC+14 and its mirror
  EXPECT_NO_THROW(date.SetTimeShift(-50400));
  date.SetTimeShift(0);
  date.SetCalendarDate(-2999, 1, 1, 0, 0, 0);
  EXPECT_EQ(date.GetJD(), MinJD);
  EXPECT_EQ(date.GetAsString(), "-2999-01-01  00:00:00");
  date.SetEpoch(3000);
  EXPECT_EQ(date.GetJD(), MaxJD);
}

TEST(DatesTDate, TextsOfAnInstant) {
  TDate date;
  date.SetJD(UT(2010, 3, 5, 23, 59, 59) + 0.7L * kSecond);
  EXPECT_EQ(date.GetAsString(), "2010-03-06  00:00:00");
  EXPECT_EQ(date.GetDay(), 6);

  date.SetJD(UT(2010, 3, 5, 7, 8, 9));
  date.SetDateTimeFmt(dtfDecimalDays);
  EXPECT_EQ(date.GetAsString(), "2010 Mar 05.29733");
  EXPECT_EQ(date.GetAsDateString(), "2010 Mar 05");
  date.SetShowSeconds(false);
  EXPECT_EQ(date.GetAsTimeString(), "07:08");
  date.SetShowSeconds(true);
  EXPECT_EQ(date.GetAsTimeString(), "07:08:09");

  date.SetEpoch(-500.25L);  // three quarters into astronomical year -501
  EXPECT_EQ(date.GetAsEpochString(), "-500.250");
  EXPECT_EQ(date.GetYear(), -501);
  EXPECT_EQ(date.GetMonth(), 10);
}

TEST(DatesTDate, TimeShiftMovesTheLocalFields) {
  TDate date;
  date.SetJD(UT(1999, 12, 31, 23, 30));
  date.SetTimeShift(3600);
  EXPECT_EQ(date.GetYear(), 2000);
  EXPECT_EQ(date.GetHour(), 0);
  EXPECT_EQ(date.GetMinute(), 30);
  date.SetCalendarDate(2000, 1, 1, 0, 30, 0);  // read as local time
  EXPECT_NEAR(static_cast<double>(date.GetJD()), static_cast<double>(UT(1999, 12, 31, 23, 30)), 1e-9);
}

TEST(DatesTDate, DaylightSavingTimeAroundTheChanges) {
  TDate date = BerlinDate();
  date.SetShowSeconds(true);
  date.SetJD(UT(2010, 3, 28, 0, 59, 59));
  EXPECT_EQ(date.GetAsString(), "2010-03-28  01:59:59");
  EXPECT_EQ(date.GetDSTShift(), 0);
  date.SetJD(UT(2010, 3, 28, 1));
  EXPECT_EQ(date.GetAsString(), "2010-03-28  03:00:00 (DST)");
  EXPECT_EQ(date.GetDSTShift(), 3600);
  date.SetJD(UT(2010, 10, 31, 0, 59, 59));
  EXPECT_EQ(date.GetAsString(), "2010-10-31  02:59:59 (DST)");
  date.SetJD(UT(2010, 10, 31, 1));
  EXPECT_EQ(date.GetAsString(), "2010-10-31  02:00:00");

  // Local 2:30 of the spring change does not exist: read as standard time, shown back
  // as standard time.
  date.SetAsString("2010-03-28 2:30");
  EXPECT_NEAR(static_cast<double>(date.GetJD()), static_cast<double>(UT(2010, 3, 28, 0, 30)), 1e-9);
  EXPECT_EQ(date.GetAsString(), "2010-03-28  01:30:00");
  // Local 2:30 of the autumn change exists twice: the later instant.
  date.SetAsString("2010-10-31 2:30");
  EXPECT_NEAR(static_cast<double>(date.GetJD()), static_cast<double>(UT(2010, 10, 31, 1, 30)), 1e-9);
  // The rule applies from 1996 only.
  date.SetJD(UT(1995, 7, 1, 12));
  EXPECT_EQ(date.GetDSTShift(), 0);
}

TEST(DatesTDate, DSTMarks) {
  TDate date = BerlinDate();
  date.SetJD(UT(2010, 7, 1, 12));
  EXPECT_EQ(date.GetAsString(), "2010-07-01  14:00 (DST)");
  EXPECT_EQ(date.GetAsTimeString(), "14:00 (DST)");
  EXPECT_EQ(date.GetAsDateString(), "2010-07-01");
  date.SetDSTMarkPrefix("[");
  date.SetDSTMarkSuffix("]");
  EXPECT_EQ(date.GetAsString(), "[2010-07-01  14:00]");
  date.SetMarkDST(false);
  EXPECT_EQ(date.GetAsString(), "2010-07-01  14:00");
  date.SetMarkDST(true);
  date.SetJD(UT(2010, 1, 15, 12));
  EXPECT_EQ(date.GetAsString(), "2010-01-15  13:00");
  // UseDST off: no DST even in summer once the instant is recalculated.
  date.SetUseDST(false);
  date.SetJD(UT(2010, 7, 1, 12));
  EXPECT_EQ(date.GetAsString(), "2010-07-01  13:00");
  EXPECT_EQ(date.GetDSTShift(), 0);
}

TEST(DatesTDate, AsStringRoundTripsItsOwnText) {
  TDate date = BerlinDate();
  date.SetShowSeconds(true);
  date.SetDSTMarkPrefix("*");
  for (const Extended jd : {UT(2010, 7, 1, 12, 34, 56), UT(2010, 1, 15, 3, 4, 5),
                            UT(-43, 3, 15, 11, 0, 0), UT(1582, 10, 15, 0, 0, 0)}) {
    date.SetJD(jd);
    const std::string text = date.GetAsString();
    TDate reader = BerlinDate();
    reader.SetDSTMarkPrefix("*");
    reader.SetAsString(text);
    EXPECT_NEAR(static_cast<double>(reader.GetJD()), static_cast<double>(jd), 0.5e-5) << text;
  }
}

TEST(DatesTDate, AsStringFailuresBecomeOneConversionError) {
  TDate date;
  date.SetJD(2451545.0L);
  for (const char* text : {"garbage", "2010-02-30", "3001-01-01", "2010-03-05 25:00", "1582-10-10"}) {
    EXPECT_EQ(MessageOf<EConvertError>([&] { date.SetAsString(text); }),
              "Can not convert string to date (" + std::string(text) + ").");
  }
  EXPECT_EQ(date.GetJD(), 2451545.0L);
  date.SetAsString("-0043-12-25 17:05");
  EXPECT_EQ(date.GetYear(), -43);
  EXPECT_EQ(date.GetAsString(), "-0043-12-25  17:05:00");
}

TEST(DatesTDate, TimeShiftAsString) {
  TDate date = BerlinDate();
  date.SetTimeShift(0);
  EXPECT_EQ(date.TimeShiftAsString("UT", false, true), "UT\xC2\xB1" "0h");
  EXPECT_EQ(date.TimeShiftAsString("UT", false, false), "UT");
  date.SetTimeShift(3600);
  date.SetJD(UT(2010, 7, 1, 12));
  EXPECT_EQ(date.TimeShiftAsString("UT", true, true), "UT+2h");
  EXPECT_EQ(date.TimeShiftAsString("UT", false, true), "UT+1h");
}

TEST(DatesTDate, ChangeNotificationAndAssign) {
  int calls = 0;
  TDate source = BerlinDate();
  source.SetOnChanged([&](TDate&) { ++calls; });
  source.SetJD(UT(2010, 7, 1, 12));
  EXPECT_EQ(calls, 1);
  source.SetDateTimeFmt(dtfGerman);
  source.SetShowSeconds(false);
  EXPECT_EQ(calls, 3);
  source.SetUseDST(true);  // a plain field: no notification
  EXPECT_EQ(calls, 3);

  TDate copy;
  copy.Assign(source);
  EXPECT_EQ(calls, 4);  // the copied handler fired
  EXPECT_EQ(copy.GetJD(), source.GetJD());
  EXPECT_EQ(copy.GetAsString(), "01.07.2010  14:00 (DST)");
  EXPECT_EQ(copy.GetDSTs(), kEuropeanRule);
}

TEST(DatesTDate, NowTodayTomorrow) {
  TDate date;
  date.SetTimeShift(-5 * 3600);
  date.Now();
  const Extended now = date.GetJD();
  date.Today();
  EXPECT_EQ(date.GetHour() + date.GetMinute() + date.GetSecond(), 0);
  EXPECT_LE(date.GetJD(), now);
  EXPECT_GT(date.GetJD(), now - 1);
  const Extended today = date.GetJD();
  date.Tomorrow();
  EXPECT_NEAR(static_cast<double>(date.GetJD() - today), 1.0, 1e-9);
}

TEST(DatesTDate, DeltaTAndTimeScales) {
  TDate date;
  date.SetJD(2451544.5L);
  const Extended deltaT = date.GetDeltaT();
  // About a minute around 2000 (63.8 s in the built-in table).
  EXPECT_NEAR(static_cast<double>(deltaT * 86400), 63.8, 0.5);
  EXPECT_EQ(date.GetUTToTD(), date.GetJD() + deltaT);
  EXPECT_EQ(date.GetTDToUT(), date.GetJD() - deltaT);
}

}  // namespace
}  // namespace qv
