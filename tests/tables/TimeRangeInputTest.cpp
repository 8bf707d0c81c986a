#include <gtest/gtest.h>

#include "tables/TimeRangeInput.h"

namespace qv {
namespace {

TEST(TimeRangeInputTest, YearsDatesAndTheAllowedRange) {
  struct Case {
    const char* text;
    double jd;
  };
  const Case cases[] = {
      {"2000", 2451544.5},
      {" 1990.5 ", 2447892.5 + 182.5},
      {"2000-01-01", 2451544.5},
      {"2000-01-01 12:00", 2451545.0},
      {"3000", 2816787.5},
      {"-3000", 625673.5},      // a year before the first allowed day: the bound
      {"-2999.5", 625673.5},
  };
  for (const Case& c : cases) {
    TDate date;
    EXPECT_DOUBLE_EQ(ReadTimeRangeField(c.text, date), c.jd) << c.text;
  }
}

TEST(TimeRangeInputTest, ErrorsOfTheField) {
  TDate date;
  for (const char* text : {"3000.5", "-3001", "1e4"}) {
    try {
      ReadTimeRangeField(text, date);
      ADD_FAILURE() << text;
    } catch (const EConvertError& e) {
      EXPECT_STREQ(e.what(), "Date out of allowed range (-3000 .. 3000).");
    }
  }
  EXPECT_THROW(ReadTimeRangeField("next week", date), EConvertError);
  EXPECT_THROW(ReadTimeRangeField("", date), EConvertError);
}

TEST(TimeRangeInputTest, FieldTextAndOrder) {
  EXPECT_EQ(TimeRangeFieldText(2451544.5), "2000.000");
  EXPECT_EQ(TimeRangeFieldText(2447892.5 + 182.5), "1990.500");
  double start = 2451544.5, stop = 2415020.5;
  OrderTimeRange(start, stop);
  EXPECT_EQ(start, 2415020.5);
  EXPECT_EQ(stop, 2451544.5);
  OrderTimeRange(start, stop);
  EXPECT_EQ(start, 2415020.5);
}

}  // namespace
}  // namespace qv
