#include <gtest/gtest.h>

#include <string>

#include "tables/GeneratorFixture.h"

namespace qv {
namespace {

class SeasonsGeneratorTest : public test::GeneratorFixture {
 protected:
  // One Table_05 row per year with the season instants near their dates.
  void InsertYears(int first, int last) {
    Exec("BEGIN");
    for (int year = first; year <= last; ++year) {
      const double jan1 = JDOfYear(year);
      Exec("INSERT INTO Table_05 (YEAR, LYear, JDSpring, JDSummer, JDAutumn, JDWinter, LSpring, "
           "LSummer, LAutumn, LWinter) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
           {std::int64_t{year}, 365.2422, jan1 + 79.25, jan1 + 172.0, jan1 + 265.5, jan1 + 355.0,
            92.75, 93.5, 89.5, 89.0});
    }
    Exec("COMMIT");
  }
};

TEST_F(SeasonsGeneratorTest, BothRangeBoundsAreRoundedToYears) {
  InsertYears(1899, 2002);
  struct Case {
    double from, to;
    int firstYear, rows;
  };
  const Case cases[] = {
      {1999.6, 2001.4, 2000, 2},  // both bounds rounded
      {1900.0, 1999.999, 1900, 101},  // the stop year rounded, not truncated
      {1950.5, 1950.5, 1950, 1},  // halves to even
  };
  for (const Case& c : cases) {
    Calculate(ttEquinoxesAndSolstices, bcSun, c.from, c.to);
    SCOPED_TRACE(c.from);
    ASSERT_EQ(DataRows(), c.rows);
    EXPECT_EQ(Cell(0, 0), std::to_string(c.firstYear));
    EXPECT_TRUE(FEngine->GetHasData());
  }
}

TEST_F(SeasonsGeneratorTest, ColumnsHeaderAndCells) {
  InsertYears(1900, 1901);
  FEngine->SetTimeFmt(tfDate);
  Calculate(ttEquinoxesAndSolstices, bcMoon, 1900, 1901.2);

  // The generator takes the Sun and the equinox of date.
  EXPECT_EQ(FEngine->GetBody(), bcSun);
  EXPECT_EQ(FEngine->GetSettings().Equinox, eqOfDate);
  EXPECT_TRUE(FEngine->GetAllowedBodies().Contains(bcSun));
  EXPECT_EQ(FEngine->GetAllowedBodies().Count(), 1u);
  EXPECT_TRUE(FEngine->GetPlotableCols().test(1) && FEngine->GetPlotableCols().test(10));
  EXPECT_FALSE(FEngine->GetPlotableCols().test(3));

  const TCellGrid& g = Grid();
  ASSERT_EQ(g.GetColCount(), 11);
  EXPECT_EQ(g.GetCell(0, 0), "Year");
  EXPECT_EQ(g.MergedRangeAt(0, 1)->RowSpan, 2);
  EXPECT_EQ(g.GetCell(1, 0), "Precession\rto J2000");
  EXPECT_EQ(g.GetCell(2, 0), "Length of\rtropical year\r(SE-SE)");
  const char* groups[] = {"Spring equinox", "Summer solstice", "Autumn equinox", "Winter solstice"};
  const char* spans[] = {"SE to SS", "SS to AE", "AE to WS", "WS to SE"};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(g.GetCell(3 + 2 * k, 0), groups[k]);
    EXPECT_EQ(g.MergedRangeAt(4 + 2 * k, 0)->Col, 3 + 2 * k);
    EXPECT_EQ(g.GetCell(3 + 2 * k, 1), "Date");
    EXPECT_EQ(g.GetCell(4 + 2 * k, 1), spans[k]);
  }

  // Descriptions and quantities.
  EXPECT_EQ(Column(1).GetDescription(), "Precession to J2000");
  EXPECT_EQ(Column(1).GetQuantity(), qtyGeneralPrec);
  EXPECT_EQ(Column(9).GetDescription(), "Instant of winter solstice");
  EXPECT_EQ(Column(10).GetQuantity(), qtyTimeSpan);

  // General precession from 1900 January 1 to J2000.0: 5027.985" per century.
  EXPECT_NEAR(Value(1, 0), 5027.985 / 3600, 2e-4);
  EXPECT_EQ(Cell(0, 1), "1901");
  EXPECT_EQ(Cell(3, 0), "1900-03-21  06:00:00");
  EXPECT_EQ(Cell(4, 0), "92d 18:00:00");
  for (int col = 0; col < 11; ++col) EXPECT_EQ(g.GetAlignment(col, 3), taRightJustify) << col;
  EXPECT_EQ(g.GetRowColor(2), FEngine->GetColors()[0]);
  EXPECT_EQ(g.GetRowColor(3), FEngine->GetColors()[1]);
}

TEST_F(SeasonsGeneratorTest, UnitSuffixesFollowTheFormats) {
  InsertYears(2000, 2000);
  FEngine->SetTimeSpanFmt(tsfDays);
  FEngine->SetAngleFmt(afDecimal);
  Calculate(ttEquinoxesAndSolstices, bcSun, 2000, 2000);
  const TCellGrid& g = Grid();
  EXPECT_EQ(g.GetCell(1, 0), "Precession\rto J2000 [deg]");
  EXPECT_EQ(g.GetCell(2, 0), "Length of\rtropical year\r(SE-SE) [d]");
  EXPECT_EQ(g.GetCell(4, 1), "SE to SS [d]");
  EXPECT_EQ(g.GetCell(6, 1), "SS to AE [d]");
  EXPECT_EQ(g.GetCell(8, 1), "AE to WS [d]");
  EXPECT_EQ(g.GetCell(10, 1), "WS to SE [d]");
  EXPECT_EQ(g.GetCell(3, 1), "Date");
  EXPECT_EQ(Cell(4, 0), "92.75000");
  EXPECT_EQ(Cell(2, 0), "365.24220");
}

TEST_F(SeasonsGeneratorTest, UniversalTimeConvertsTheInstants) {
  InsertYears(2000, 2000);
  FEngine->SetTimeScale(kTimeScaleUT);
  Calculate(ttEquinoxesAndSolstices, bcSun, 2000, 2000);
  const double td = JDOfYear(2000) + 79.25;
  // Delta T was about 63.8 s in 2000.
  EXPECT_NEAR((td - Value(3, 0)) * 86400, 63.8, 0.5);
}

TEST_F(SeasonsGeneratorTest, EmptyRangeGivesAnEmptyTable) {
  InsertYears(1900, 1910);
  Calculate(ttEquinoxesAndSolstices, bcSun, 2100, 2110);
  EXPECT_EQ(DataRows(), 0);
  EXPECT_FALSE(FEngine->GetHasData());
  EXPECT_EQ(Grid().GetCell(0, 0), "Year");
}

}  // namespace
}  // namespace qv
