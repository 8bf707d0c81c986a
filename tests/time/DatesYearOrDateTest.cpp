// The "Year number or date" input of the Go To command.
#include <gtest/gtest.h>

#include "time/YearOrDateInput.h"

namespace qv {
namespace {

TEST(DatesYearOrDate, NumbersAreYearsAndOtherTextIsADate) {
  TDate date;
  date.SetTimeShift(3600);
  EXPECT_FALSE(ReadYearOrDate("  ", date).has_value());

  const auto year = ReadYearOrDate("2000.5", date);
  ASSERT_TRUE(year.has_value());
  EXPECT_EQ(*year, 2451727.5L);
  EXPECT_EQ(date.GetJD(), 2451544.5L);  // a year leaves the table's date alone

  // A date is read as local time of the table's own TDate, which keeps it.
  const auto day = ReadYearOrDate("2000-01-01 01:00", date);
  ASSERT_TRUE(day.has_value());
  EXPECT_NEAR(static_cast<double>(*day), 2451544.5, 1e-9);
  EXPECT_EQ(date.GetJD(), *day);
  EXPECT_EQ(YearOrDateEchoText(2451727.5L), "2000.5000");

  try {
    ReadYearOrDate("3000.1", date);
    FAIL() << "accepted";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Date out of allowed range (-2999 .. 3000).");
  }
  EXPECT_THROW(ReadYearOrDate("2000-02-30", date), EConvertError);
  EXPECT_TRUE(ReadYearOrDate("-2999", date).has_value());
}

}  // namespace
}  // namespace qv
