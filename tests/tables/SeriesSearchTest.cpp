#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <stdexcept>

#include "tables/DataTables.h"

namespace qv {
namespace {

// A plain column with the given values; NaN marks a value that is not available.
void Fill(TSimpleDataSeries& s, std::initializer_list<double> values) {
  for (double v : values) {
    s.Add(static_cast<Extended>(v));
    if (v != v) s.Item(s.GetLastIdx()).SetState(TDataItem::kStateNotAvailable);
  }
}

const double kNA = std::numeric_limits<double>::quiet_NaN();

TEST(SeriesSearch, LocalMaximumAndFindAgain) {
  TSimpleDataSeries s(0);
  Fill(s, {1, 3, 2, 5, 4});
  int idx = -5;
  EXPECT_TRUE(s.Find(0, stLocMax, idx, 0));
  EXPECT_EQ(idx, 1);
  EXPECT_TRUE(s.FindAgain(2, idx));
  EXPECT_EQ(idx, 3);
  EXPECT_FALSE(s.FindAgain(3, idx));  // fewer than three items from 3
  EXPECT_EQ(idx, -1);
  EXPECT_TRUE(s.Find(0, stLocMin, idx, 0));
  EXPECT_EQ(idx, 2);
}

TEST(SeriesSearch, ValueBetweenNeighboursPicksTheNearer) {
  TSimpleDataSeries s(0);
  Fill(s, {1, 2, 3});
  int idx = 0;
  EXPECT_TRUE(s.Find(0, stValue, idx, 2.6L));
  EXPECT_EQ(idx, 2);
  EXPECT_TRUE(s.Find(0, stValue, idx, 2.5L));  // a tie keeps the first
  EXPECT_EQ(idx, 1);
  EXPECT_FALSE(s.Find(0, stValue, idx, 3.5L));
}

TEST(SeriesSearch, ValueSearchReachesTheLastPairWithAnOffsetFirstIndex) {
  TSimpleDataSeries s(0);
  Fill(s, {1, 2, 3, 4});
  s.SetFirstIdx(10);
  int idx = 0;
  EXPECT_TRUE(s.Find(10, stValue, idx, 3.9L));
  EXPECT_EQ(idx, 13);
}

TEST(SeriesSearch, MissingValuesAreSkipped) {
  TSimpleDataSeries s(0);
  Fill(s, {kNA, 5, -7, kNA, 2, -7});
  EXPECT_EQ(s.GetMinIdx(), 2);  // first of equals
  EXPECT_EQ(s.GetMaxIdx(), 1);
  EXPECT_EQ(s.GetExtIdx(), 2);
  EXPECT_EQ(s.NearestToIdx(100), 1);
  ASSERT_NE(s.NearestTo(1.9L), nullptr);
  EXPECT_DOUBLE_EQ(static_cast<double>(s.NearestTo(1.9L)->GetValue()), 2.0);
  int idx = 0;
  EXPECT_FALSE(s.Find(0, stLocExt, idx, 0));  // no three available neighbours
  EXPECT_TRUE(s.Find(0, stValue, idx, 0));   // between 5 and -7
  EXPECT_EQ(idx, 1);

  TSimpleDataSeries none(1);
  Fill(none, {kNA, kNA});
  EXPECT_EQ(none.GetMin(), nullptr);
  EXPECT_EQ(none.GetMinIdx(), -1);
  EXPECT_FALSE(none.Find(0, stNearest, idx, 1));
}

TEST(SeriesSearch, WholeColumnSearchesIgnoreTheStartButCheckIt) {
  TSimpleDataSeries s(0);
  Fill(s, {4, 1, 9});
  int idx = 0;
  EXPECT_TRUE(s.Find(2, stMin, idx, 0));
  EXPECT_EQ(idx, 1);
  try {
    s.Find(3, stMax, idx, 0);
    FAIL() << "a start after the last item must be refused";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Starting position (3) out of range.");
  }
  EXPECT_EQ(idx, -1);
  TSimpleDataSeries empty(1);
  EXPECT_FALSE(empty.FindAgain(0, idx));  // nothing searched yet
  EXPECT_THROW(empty.Find(0, stMin, idx, 0), std::out_of_range);
}

TEST(SeriesSearch, ClearForgetsItemsCaptionAndSearch) {
  TSimpleDataSeries s(0);
  Fill(s, {3, 1, 2});
  s.SetCaption("x");
  s.SetFirstIdx(4);
  int idx = 0;
  s.Find(4, stMin, idx, 0);
  EXPECT_TRUE(s.GetCanFindAgain());
  s.Sort();
  EXPECT_DOUBLE_EQ(static_cast<double>(s.Item(4).GetValue()), 1.0);
  s.Clear();
  EXPECT_EQ(s.Count(), 0);
  EXPECT_EQ(s.GetFirstIdx(), 0);
  EXPECT_EQ(s.GetCaption(), "");
  EXPECT_FALSE(s.GetCanFindAgain());
}

}  // namespace
}  // namespace qv
