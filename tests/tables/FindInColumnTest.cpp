#include <gtest/gtest.h>

#include <string>

#include "tables/FindInColumn.h"
#include "tables/GeneratorFixture.h"

namespace qv {
namespace {

// The tropical-year column (2, plottable) of eight seasons rows shaped
// 1 3 2 5 4 4 6 1 (days over 365): local maxima in rows 1, 3 and 6, a local minimum in
// row 2 only (row 4 starts a plateau).
class FindInColumnTest : public test::GeneratorFixture {
 protected:
  void SetUp() override {
    GeneratorFixture::SetUp();
    InsertSeasons(1990, 1997, {366, 368, 367, 370, 369, 369, 371, 366});
    Calculate(ttEquinoxesAndSolstices, bcSun, 1990, 1997);
    ASSERT_EQ(DataRows(), 8);
  }
  static constexpr int kYearLength = 2;
};

TEST_F(FindInColumnTest, SearchTypesAndStartRows) {
  struct Case {
    TSearchType type;
    bool fromCurrent;
    int current;
    bool found;
    int row;
  };
  const Case cases[] = {
      {stMin, false, 5, true, 0},      // first of equals
      {stMax, true, 7, true, 6},       // whole column whatever the start
      {stLocMax, false, 5, true, 1},
      {stLocMax, true, 1, true, 3},    // never the start row itself
      {stLocMax, true, -4, true, 1},   // start clamped to the first row
      {stLocMin, true, 3, false, -1},
      {stLocExt, true, 2, true, 3},
      {stLocMax, true, 99, false, -1},  // clamped to the last row: no neighbour after it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.current));
    int row = -7;
    EXPECT_EQ(FindInColumn(*FEngine, kYearLength, c.type, c.fromCurrent, c.current, row), c.found);
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(FEngine->GetDSFind(), &Column(kYearLength));
  }
}

TEST_F(FindInColumnTest, FindAgainMovesToTheNextLocalMaximum) {
  int row = -1;
  EXPECT_FALSE(FindAgainInColumn(*FEngine, 0, row));  // nothing searched yet
  ASSERT_TRUE(FindInColumn(*FEngine, kYearLength, stLocMax, false, 4, row));
  EXPECT_EQ(row, 1);
  ASSERT_TRUE(FindAgainInColumn(*FEngine, row, row));
  EXPECT_EQ(row, 3);
  ASSERT_TRUE(FindAgainInColumn(*FEngine, row, row));
  EXPECT_EQ(row, 6);
  EXPECT_FALSE(FindAgainInColumn(*FEngine, row, row));

  // A new calculation forgets the find column.
  FEngine->CalculateTable();
  EXPECT_FALSE(FindAgainInColumn(*FEngine, 0, row));
}

TEST_F(FindInColumnTest, ColumnsThatAreNotPlottableDoNothing) {
  int row = -7;
  for (int col : {0, 3, 11, -1, 300})
    EXPECT_FALSE(FindInColumn(*FEngine, col, stMax, false, 0, row)) << col;  // year, date, none
  EXPECT_EQ(row, -7);
  EXPECT_EQ(FEngine->GetDSFind(), nullptr);

  Calculate(ttEquinoxesAndSolstices, bcSun, 2500, 2510);  // no rows
  EXPECT_FALSE(FindInColumn(*FEngine, kYearLength, stMax, false, 0, row));
  EXPECT_EQ(FEngine->GetDSFind(), nullptr);
}

TEST(FindTypeCaptionsTest, OneCaptionPerSearchType) {
  EXPECT_STREQ(FindTypeCaptions()[stMin], "Minimum");
  EXPECT_STREQ(FindTypeCaptions()[stLocExt], "Local extreme");
}

}  // namespace
}  // namespace qv
