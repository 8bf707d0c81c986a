#include <gtest/gtest.h>

#include "tables/GeneratorFixture.h"
#include "tables/GoToInstant.h"
#include "time/MonthRange.h"

namespace qv {
namespace {

TEST(DiagramXColumnTest, InstantColumnOfEachGroup) {
  struct Case {
    TTableType type;
    std::uint8_t body;
    int c, x;
  };
  const Case cases[] = {
      {ttEquinoxesAndSolstices, bcSun, 10, 0},
      {ttPeriapsisAndApoapsis, bcMars, 3, 0},
      {ttPeriapsisAndApoapsis, bcMars, 8, 4},
      {ttPeriapsisAndApoapsis, bcMars, 12, 9},
      {ttPeriapsisAndApoapsis, bcMars, 16, 13},
      {ttConjunctionsAndElongations, bcVenus, 13, 9},
      {ttConjunctionsAndElongations, bcVenus, 33, 30},
      {ttConjunctionsAndElongations, bcVenus, 35, 34},
      {ttConjunctionsAndOppositions, bcMars, 14, 9},
      {ttConjunctionsAndOppositions, bcMars, 19, 15},
      {ttConjunctionsAndOppositions, bcMars, 25, 24},
      {ttLunarPhases, bcMoon, 4, 1},
      {ttLunarPhases, bcMoon, 7, 5},  // full-moon latitude over the full-moon instants
      {tt5MCLE, bcMoon, 6, 1},
      {ttTT, bcVenus, 5, 0},
      {ttRCS, bcSun, 2, 1},
      {ttRCS, bcSun, 7, 5},
      {ttRCS, bcJupiter, 6, 4},
      {ttRCS, bcJupiter, 11, 0},  // magnitude: the date
      {ttRCS, bcMoon, 13, 9},
      {ttRCS, bcPluto, 4, 42},  // no instant column: the previous one stays
  };
  for (const Case& c : cases)
    EXPECT_EQ(DiagramXColumn(c.type, c.body, c.c, 42), c.x) << c.type << "/" << c.c;
}

TEST(GoToInstantColumnTest, SearchedColumnByCurrentColumn) {
  struct Case {
    TTableType type;
    int col, searched;
  };
  const Case cases[] = {
      {ttPeriapsisAndApoapsis, 3, 0},  {ttPeriapsisAndApoapsis, 4, 4},
      {ttPeriapsisAndApoapsis, 8, 4},  {ttPeriapsisAndApoapsis, 10, 0},  // not the chart's 9
      {ttConjunctionsAndElongations, 20, 18}, {ttConjunctionsAndOppositions, 22, 20},
      {ttLunarPhases, 4, 1},           {ttLunarPhases, 5, 5},
      {tt5MCSE, 0, 1},                 {ttRCS, 6, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GoToInstantColumn(c.type, bcMars, c.col), c.searched) << c.type << "/" << c.col;
}

class GoToInstantTest : public test::GeneratorFixture {};

// The seasons table searches its years: the middle of 1990 lies as far from 1990 as
// from 1991 and the first wins; outside the range the first or last row.
TEST_F(GoToInstantTest, SeasonsRowsByYear) {
  InsertSeasons(1985, 1995);
  Calculate(ttEquinoxesAndSolstices, bcSun, 1989, 1992);
  ASSERT_EQ(DataRows(), 4);
  const auto middle = GotoInstantRow(*FEngine, JDOfYear(1990.5), 5);
  ASSERT_TRUE(middle);
  EXPECT_EQ(Cell(0, *middle - 2), "1990");
  EXPECT_EQ(GotoInstantRow(*FEngine, JDOfYear(1991.7), 0), 5);  // 1992
  EXPECT_EQ(GotoInstantRow(*FEngine, JDOfYear(1988.9), 0), 2);
  EXPECT_EQ(GotoInstantRow(*FEngine, JDOfYear(1992.1), 0), Grid().GetRowCount() - 1);
}

// The lunar-phase table searches the new-moon or the full-moon instants by column.
TEST_F(GoToInstantTest, LunarPhasesSearchTheCurrentGroup) {
  Exec("BEGIN");
  const double phases[][3] = {{0, 0, 2451550.25}, {2, 0, 2451565.25}, {0, 1, 2451579.75},
                              {2, 1, 2451594.75}};
  for (const auto& p : phases)
    Exec("INSERT INTO Table_06 (Type, Lunation, JD, l, b, r, dJD) VALUES (?, ?, ?, 0, 0, "
         "384400, 29.5)",
         {std::int64_t(p[0]), std::int64_t(p[1]), p[2]});
  Exec("COMMIT");
  CalculateJD(ttLunarPhases, bcMoon, 2451530.0, 2451600.0);
  ASSERT_EQ(DataRows(), 2);
  EXPECT_EQ(GotoInstantRow(*FEngine, 2451566.0, 7), 2);  // full moon of the first row
  EXPECT_EQ(GotoInstantRow(*FEngine, 2451566.0, 2), 3);  // new moon of the second row
}

// Nothing happens without rows, or in a rise/set table outside its months.
TEST_F(GoToInstantTest, NoRowOutsideTheMonthsOrWithoutData) {
  EXPECT_FALSE(GotoInstantRow(*FEngine, JDOfYear(2000), 0));

  TRCSRange march = {2011, 3, 1, 0, 0, 0};
  CompleteMonthRange(march);
  FEngine->SetTableType(ttRCS);
  FEngine->SetRCSRange(march);
  FEngine->DefineColumn(0, qtyJulianDay, "Date", 0);
  for (int day = 0; day < 31; ++day) FEngine->AddValue(0, 2455621.5 + day);  // March 1..31
  FEngine->SetDataRowCount(31);
  EXPECT_FALSE(GotoInstantRow(*FEngine, 2455620.9, 3));  // February 28
  EXPECT_FALSE(GotoInstantRow(*FEngine, 2455652.6, 3));  // April 1
  EXPECT_EQ(GotoInstantRow(*FEngine, 2455635.4, 3), 2 + 14);  // March 14, 21:36: nearest to March 15
}

}  // namespace
}  // namespace qv
