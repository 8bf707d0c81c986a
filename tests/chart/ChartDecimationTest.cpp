/*
 * Tests that DecimateLines and DecimateMarkers thin long columns to what a plot window can show.
 * Across the full range, each pixel column keeps its lowest and highest value. When zoomed in,
 * every visible point is kept plus a few just past each edge. Separate lines stay apart at their
 * given start indices, and markers are limited to one per cell.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "chart/ChartDecimation.h"

namespace qv {
namespace {

struct Column {
  std::vector<double> x, y;
};

// A lunar-distance-like column: 300,000 rows over 6000 years.
Column LongColumn() {
  Column c;
  // x steps 0.02 from -3000, so the 300000 rows reach 3000; y adds a fast term (0.9 rad per row)
  // to a slow one, so every pixel column holds many different values.
  for (int i = 0; i < 300000; ++i) {
    c.x.push_back(-3000 + i * 0.02);
    c.y.push_back(380000 + 25000 * std::sin(i * 0.9) + 3000 * std::sin(i * 0.013));
  }
  return c;
}

TEST(ChartDecimationTest, KeepsTheEnvelopeOfEveryPixelColumn) {
  const Column c = LongColumn();
  TPlotWindow window{-3000, 3000, 350000, 410000, 800, 400};
  const auto lines = DecimateLines(c.x, c.y, {0}, window);
  ASSERT_EQ(lines.size(), 1u);
  // At most four points survive per pixel column, 3200 for 800 columns.
  EXPECT_LE(lines[0].X.size(), 4u * 800);
  // Lowest and highest value of each pixel column survive.
  std::vector<double> lo(800, 1e9), hi(800, -1e9), dlo(800, 1e9), dhi(800, -1e9);
  // Maps x to its pixel column, e.g. x = 0 gives 400; x = 3000 would give 800 and is clamped to
  // the last column, 799.
  auto column = [](double x) { return std::min(799, static_cast<int>((x + 3000) / 6000 * 800)); };
  for (size_t i = 0; i < c.x.size(); ++i) {
    lo[column(c.x[i])] = std::min(lo[column(c.x[i])], c.y[i]);
    hi[column(c.x[i])] = std::max(hi[column(c.x[i])], c.y[i]);
  }
  for (size_t i = 0; i < lines[0].X.size(); ++i) {
    dlo[column(lines[0].X[i])] = std::min(dlo[column(lines[0].X[i])], lines[0].Y[i]);
    dhi[column(lines[0].X[i])] = std::max(dhi[column(lines[0].X[i])], lines[0].Y[i]);
  }
  // Equal vectors mean each pixel column's minimum and maximum survived; a column without points
  // keeps its sentinel in both.
  EXPECT_EQ(lo, dlo);
  EXPECT_EQ(hi, dhi);
}

TEST(ChartDecimationTest, ZoomedInKeepsEveryVisiblePointAndOneBeyondEachEdge) {
  const Column c = LongColumn();
  // Rows 200000..200050 fall in 1000..1001, which is the 51 points counted below.
  TPlotWindow window{1000, 1001, 350000, 410000, 800, 400};  // 50 rows visible
  const auto lines = DecimateLines(c.x, c.y, {0}, window);
  const auto& x = lines[0].X;
  const long inside = std::count_if(x.begin(), x.end(), [](double v) { return v >= 1000 && v <= 1001; });
  EXPECT_EQ(inside, 51);
  EXPECT_LE(x.size(), 51u + 2 * 4);  // at most four points per side outside
  // The first kept point at or above 999.99 is exactly 1000, and the point before 1000 is the row
  // at 999.98 just outside the window, kept so the line runs to the edge.
  EXPECT_DOUBLE_EQ(*std::upper_bound(x.begin(), x.end(), 999.99), 1000.0);
  EXPECT_NEAR(*(std::lower_bound(x.begin(), x.end(), 1000.0) - 1), 999.98, 1e-9);
}

TEST(ChartDecimationTest, LinesStayApart) {
  const std::vector<double> x{0, 1, 2, 3, 4}, y{350, 355, 359, 2, 6};
  // With starts {0, 3}, the jump from 359 to 2 becomes two lines instead of one segment across the
  // chart.
  const auto lines = DecimateLines(x, y, {0, 3}, {0, 4, 0, 360, 100, 100});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].Y, (std::vector<double>{350, 355, 359}));
  EXPECT_EQ(lines[1].Y, (std::vector<double>{2, 6}));
}

TEST(ChartDecimationTest, OneMarkerPerCell) {
  const Column c = LongColumn();
  const TPlotWindow window{-3000, 3000, 350000, 410000, 800, 400};
  // With 2 as the last argument the bound is 401 by 201, one more than 800/2 and 400/2; the result
  // holds row indices, starting with row 0.
  const auto marks = DecimateMarkers(c.x, c.y, window, 2);
  EXPECT_LE(marks.size(), 401u * 201u);
  EXPECT_GT(marks.size(), 1000u);
  EXPECT_EQ(marks.front(), 0u);
  // Zoomed in far enough, every visible point is marked.
  EXPECT_EQ(DecimateMarkers(c.x, c.y, {1000, 1001, 350000, 410000, 800, 400}, 2).size(), 51u);
}

}  // namespace
}  // namespace qv
