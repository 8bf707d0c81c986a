// Readers of date and time texts.
#include <gtest/gtest.h>

#include "time/DatesAndTimes.h"

namespace qv {
namespace {

std::string ConversionMessage(void (*parse)(const std::string&, TCalendarDate&),
                              const std::string& text) {
  TCalendarDate d;
  try {
    parse(text, d);
  } catch (const EConvertError& e) {
    return e.what();
  }
  return "accepted";
}

TEST(DatesParse, DateTextErrors) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"2010-2-30", "Invalid date: date does not exist (2010-2-30)"},
      {"2010-13-01", "Invalid date: month out of range (2010-13-01)"},
      {"2010-12-32", "Invalid date: day out of range (2010-12-32)"},
      {"2010-00-10", "Invalid date: month out of range (2010-00-10)"},
      {"2010", "Invalid date (2010)."},
      {" 2010 ", "Invalid date ( 2010 )."},
      {"20100", "Invalid date format (20100)."},
      {"2010-0301", "Invalid date format (2010-0301)."},
      {"1582-10-10", "Invalid date: date does not exist (1582-10-10)"},
      {"1900-02-29", "Invalid date: date does not exist (1900-02-29)"},
  };
  for (const auto& c : cases) EXPECT_EQ(ConversionMessage(ParseDateText, c.text), c.message);
  // Non-numeric parts fail in the integer reading, still as conversion errors.
  EXPECT_NE(ConversionMessage(ParseDateText, "2010-Mar-05"), "accepted");
  EXPECT_NE(ConversionMessage(ParseDateText, "20a0-03-05"), "accepted");
}

TEST(DatesParse, DateTextReadsAstronomicalYears) {
  TCalendarDate d;
  ParseDateText("-0043-12-25", d);
  EXPECT_EQ(d.Year, -44);  // 44 BC
  EXPECT_EQ(d.Month, 12);
  EXPECT_EQ(d.Day, 25);
  ParseDateText("  0-2-29 ", d);
  EXPECT_EQ(d.Year, -1);   // 1 BC, a leap year
  EXPECT_EQ(d.Day, 29);
  d.Hour = 7;
  ParseDateText("2010-03-05", d);
  EXPECT_EQ(d.Hour, 7);    // time fields are left alone
}

TEST(DatesParse, TimeTextErrors) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"12", "invalid number of arguments in time-string (1)"},
      {"1:2:3:4:5", "invalid number of arguments in time-string (5)"},
      {"1:30:15 XM", "invalid item in time-string (XM)"},
      {"1:30:15 xm", "invalid item in time-string (XM)"},
      {"24:00", "hour out of range in time-string (24)"},
      {"-1:00", "hour out of range in time-string (-1)"},
      {"12:60", "minutes out of range in time-string (60)"},
      {"12:00:60", "seconds out of range in time-string (60)"},
  };
  for (const auto& c : cases) EXPECT_EQ(ConversionMessage(ParseTimeText, c.text), c.message);
  EXPECT_NE(ConversionMessage(ParseTimeText, "1::2"), "accepted");
  EXPECT_NE(ConversionMessage(ParseTimeText, "ab:cd"), "accepted");
}

TEST(DatesParse, TimeTextForms) {
  const struct {
    const char* text;
    int hour, minute, second;
  } cases[] = {
      {"7:08", 7, 8, 0},        {"7.08.09", 7, 8, 9},      {"7 : 08", 7, 8, 0},
      {"7 08 09", 7, 8, 9},     {"1:30 pm", 13, 30, 0},    {"1:30:15 PM", 13, 30, 15},
      {"12:00 AM", 12, 0, 0},   {"12:00 PM", 12, 0, 0},    {"1:30 AM", 1, 30, 0},
      {" 23:59:59 ", 23, 59, 59},
  };
  for (const auto& c : cases) {
    TCalendarDate d;
    ParseTimeText(c.text, d);
    EXPECT_EQ(d.Hour, c.hour) << c.text;
    EXPECT_EQ(d.Minute, c.minute) << c.text;
    EXPECT_EQ(d.Second, c.second) << c.text;
  }
}

TEST(DatesParse, DateTimeText) {
  TCalendarDate d;
  ParseDateTimeText(" 2010-03-05  07:08:09 ", d);
  EXPECT_EQ(d.Year, 2010);
  EXPECT_EQ(d.Day, 5);
  EXPECT_EQ(d.Second, 9);
  ParseDateTimeText("2010-03-06", d);
  EXPECT_EQ(d.Hour + d.Minute + d.Second, 0);
  EXPECT_EQ(d.Day, 6);
  // A failing time leaves the record untouched.
  EXPECT_THROW(ParseDateTimeText("2011-01-01 25:00", d), EConvertError);
  EXPECT_EQ(d.Year, 2010);
}

}  // namespace
}  // namespace qv
