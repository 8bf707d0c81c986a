/*
 * Tests how a chart is built from table columns. ChartPoints turns two series into points,
 * breaking lines where an angle wraps and leaving out rows without a value. Range helpers fit or
 * fix the axes. On a calculated seasons table from GeneratorFixture, the tests follow
 * CreateDiagram, DrawChart, the regression fit, CrossHairYear and the resets.
 */
#include <gtest/gtest.h>

#include "chart/ChartPlot.h"
#include "tables/GeneratorFixture.h"
#include "time/Calendars.h"

namespace qv {
namespace {

// A column of `quantity` with the given values.
std::unique_ptr<TDataSeries> Series(TQuantity quantity, std::initializer_list<double> values) {
  auto series = std::make_unique<TDataSeries>(0);
  series->SetQuantity(quantity);
  for (double v : values) series->Add(v);
  return series;
}

TEST(ChartPointsTest, LineBreaksWhereAnAngleWrapsOnlyWhenAsked) {
  const auto x = Series(qtyJulianDay, {2451544.5, 2451545.5, 2451546.5, 2451547.5});
  struct Case {
    TQuantity quantity;
    bool detect;
    std::vector<std::size_t> starts;
  };
  // The values 357, 359, 1, 3 wrap between 359 and 1, so with detection on, RA, longitude and
  // azimuth start a second line at index 2.
  const Case cases[] = {
      {qtyRA, true, {0, 2}}, {qtyLon, true, {0, 2}}, {qtyAz, true, {0, 2}},
      {qtyRA, false, {0}},   {qtyDec, true, {0}},  // a declination never wraps
  };
  for (const Case& c : cases) {
    const auto y = Series(c.quantity, {357, 359, 1, 3});
    EXPECT_EQ(ChartPoints(*x, *y, c.detect).LineStarts, c.starts) << c.quantity << " " << c.detect;
  }
  const auto y = Series(qtyRA, {357, 359, 1, 3});
  const TChartPoints points = ChartPoints(*x, *y, true);
  // JD 2451544.5 plots as the decimal year 2000.0, while JD keeps the original day.
  EXPECT_DOUBLE_EQ(points.X[0], 2000.0);  // decimal years
  EXPECT_DOUBLE_EQ(points.JD[3], 2451547.5);
}

TEST(ChartPointsTest, RowsWithoutValueAreLeftOut) {
  const auto x = Series(qtyJulianDay, {2451544.5, 2451545.5, 2451546.5});
  const auto y = Series(qtyDec, {1, 2, 3});
  // Row 1 has no value, so only rows 0 and 2 are plotted and Rows records their table indices.
  y->Item(1).SetState(TDataItem::kStateNotAvailable);
  const TChartPoints points = ChartPoints(*x, *y, false);
  EXPECT_EQ(points.Rows, (std::vector<int>{0, 2}));
}

TEST(ChartRangesTest, FittedAndFixed) {
  EXPECT_DOUBLE_EQ(FitRange({3, -1, 2}).Min, -1);
  EXPECT_DOUBLE_EQ(FitRange({3, -1, 2}).Max, 3);
  // A single value still gets a span: 0 reaches up to 1, and 200 starts at 198.
  EXPECT_DOUBLE_EQ(FitRange({0}).Max, 1);
  EXPECT_DOUBLE_EQ(FitRange({200}).Min, 198);
  TRCSRange range;
  range.YearStart = 2026;
  range.MonthStart = 4;
  range.YearStop = 2027;
  range.MonthStop = 3;
  // Start month 4 gives 2026 + 3/12; stop month 3 of 2027 ends at 2027.25, the end of that month.
  EXPECT_DOUBLE_EQ(RCSYearRange(range).Min, 2026.25);
  EXPECT_DOUBLE_EQ(RCSYearRange(range).Max, 2027.25);
}

class ChartPlotTest : public test::GeneratorFixture {};

TEST_F(ChartPlotTest, SeasonsPlotAgainstTheirYearsWithRegression) {
  // Ten values for 1990..1999, rising by 0.01 day each year, so the linear fit is exact.
  InsertSeasons(1990, 1999, {365.24, 365.25, 365.26, 365.27, 365.28, 365.29, 365.30, 365.31, 365.32, 365.33});
  Calculate(ttEquinoxesAndSolstices, bcSun, 1990, 1999);
  // Column 0 holds the years and is refused as a y axis; after choosing column 2, the years become
  // the x column.
  EXPECT_FALSE(CreateDiagram(*FEngine, 0));  // the year column is no y axis
  ASSERT_TRUE(CreateDiagram(*FEngine, 2));
  EXPECT_EQ(FEngine->GetPlotInfo().IDX, 0);
  TRegressionInfo info = FEngine->GetRegressionInfo();
  info.ShowRegressionLine = true;
  info.Order = 1;
  info.UnitOfTime = 365.25;
  FEngine->SetRegressionInfo(info);

  const TChartPlot chart = DrawChart(*FEngine);
  ASSERT_TRUE(chart.HasData);
  EXPECT_EQ(chart.Caption, "Length of tropical year");
  EXPECT_EQ(FEngine->GetPlotInfo().Caption, chart.Caption);
  EXPECT_DOUBLE_EQ(chart.Points.X.front(), 1990.0);  // years as they are
  // The years 1990..1999 with 4 % of room on either side; the axes say what they show.
  EXPECT_DOUBLE_EQ(chart.XRange.Min, 1990.0 - 0.36);
  EXPECT_DOUBLE_EQ(chart.XRange.Max, 1999.0 + 0.36);
  EXPECT_EQ(chart.XAxisTitle, "Year (TD)");
  EXPECT_EQ(chart.YAxisTitle, "Length of tropical year [d]");
  ASSERT_TRUE(chart.ShowRegression);
  // 0.01 day per year: A1 in days per Julian year, A0 the value at J2000.
  EXPECT_NEAR(FEngine->GetRegressionInfo().A1, 0.01, 1e-6);
  EXPECT_NEAR(FEngine->GetRegressionInfo().A0, 365.34, 1e-4);
  EXPECT_NEAR(chart.RegressionY.front(), 365.24, 1e-4);
  EXPECT_EQ(chart.Formula.substr(chart.Formula.find("\r\n")), "\r\nT = (JD - J2000) / 365.25");
  // Column 2, row 3 is the plotted column, giving the year 1993; column 4 is not plotted and gives
  // no year.
  EXPECT_EQ(CrossHairYear(*FEngine, 2, 3), 1993.0);
  EXPECT_FALSE(CrossHairYear(*FEngine, 4, 3));  // not the plotted column
}

TEST_F(ChartPlotTest, AnotherTableTypeKeepsTheSelectionButDrawsNothing) {
  InsertSeasons(1990, 1999);
  Calculate(ttEquinoxesAndSolstices, bcSun, 1990, 1999);
  ASSERT_TRUE(CreateDiagram(*FEngine, 2));
  TRegressionInfo info = FEngine->GetRegressionInfo();
  info.ShowRegressionLine = true;
  FEngine->SetRegressionInfo(info);
  ASSERT_TRUE(DrawChart(*FEngine).ShowRegression);

  // A different table type draws nothing but keeps the chosen column and table type; the
  // regression line is switched off. Recalculating the seasons table draws again.
  Calculate(ttPeriapsisAndApoapsis, bcMars, 1990, 1999);
  const TChartPlot chart = DrawChart(*FEngine);
  EXPECT_FALSE(chart.HasData);
  EXPECT_EQ(FEngine->GetPlotInfo().IDY, 2);
  EXPECT_EQ(FEngine->GetPlotInfo().TableType, ttEquinoxesAndSolstices);
  EXPECT_FALSE(FEngine->GetRegressionInfo().ShowRegressionLine);

  Calculate(ttEquinoxesAndSolstices, bcSun, 1990, 1999);
  EXPECT_TRUE(DrawChart(*FEngine).HasData);
}

// With one row, every order from 0 to 2 gives the row's value as A0 and a zero A1, with one
// regression point.
TEST_F(ChartPlotTest, OneRowGivesItsValueAsTheMeanAtEveryDegree) {
  InsertSeasons(1995, 1995, {365.2422});
  Calculate(ttEquinoxesAndSolstices, bcSun, 1995, 1995);
  ASSERT_TRUE(CreateDiagram(*FEngine, 2));
  for (int order : {0, 1, 2}) {
    TRegressionInfo info = FEngine->GetRegressionInfo();
    info.ShowRegressionLine = true;
    info.Order = order;
    FEngine->SetRegressionInfo(info);
    const TChartPlot chart = DrawChart(*FEngine);
    EXPECT_NEAR(FEngine->GetRegressionInfo().A0, 365.2422, 1e-9) << order;
    EXPECT_EQ(FEngine->GetRegressionInfo().A1, 0) << order;
    EXPECT_EQ(chart.RegressionY.size(), 1u);
  }
}

TEST_F(ChartPlotTest, ResetClearsSelectionAndRegression) {
  InsertSeasons(1990, 1999);
  Calculate(ttEquinoxesAndSolstices, bcSun, 1990, 1999);
  ASSERT_TRUE(CreateDiagram(*FEngine, 2));
  TRegressionInfo info = FEngine->GetRegressionInfo();
  info.ShowRegressionLine = true;
  info.Order = 2;
  // The epoch is moved away from J2000 so the reset can be seen returning it to 2451544.5, with
  // Order back to 0.
  info.Epoch = 2415020.5;
  FEngine->SetRegressionInfo(info);
  DrawChart(*FEngine);
  ResetPlot(*FEngine);
  ResetRegression(*FEngine);
  EXPECT_FALSE(PlotColumnsPresent(*FEngine));
  EXPECT_EQ(FEngine->GetRegressionInfo().Order, 0);
  EXPECT_EQ(FEngine->GetRegressionInfo().Epoch, 2451544.5);
  EXPECT_FALSE(DrawChart(*FEngine).HasData);
}

}  // namespace
}  // namespace qv
