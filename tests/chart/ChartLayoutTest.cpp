#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "chart/ChartLayout.h"
#include "observer/TimeShiftMode.h"

namespace qv {
namespace {

TEST(ChartLayoutTest, AxisTitlesNameTheTimeScaleAndTheUnit) {
  EXPECT_EQ(ChartXAxisTitle(kTimeScaleTD), "Year (TD)");
  EXPECT_EQ(ChartXAxisTitle(kTimeScaleUT), "Year (UT)");
  EXPECT_EQ(ChartYAxisTitle("New moon / Geocentric distance", "[km]"), "Geocentric distance [km]");
  EXPECT_EQ(ChartYAxisTitle("Opposition / Magnitude", ""), "Magnitude");
  EXPECT_EQ(ChartYAxisTitle("Length of tropical year", "[d]"), "Length of tropical year [d]");
}

TEST(ChartLayoutTest, RangesLeaveRoomForTheMarkers) {
  const TAxisRange padded = PaddedRange({10, 20});
  EXPECT_DOUBLE_EQ(padded.Min, 9.6);
  EXPECT_DOUBLE_EQ(padded.Max, 20.4);
}

TEST(ChartLayoutTest, TickLabelsNeverOverlap) {
  struct TCase {
    double Span;
    int MinTicks;
    double AxisPixels;
    double LabelPixels;
  };
  // 1999.0 .. 2000.0 in panels from wide to narrow; labels such as "1999.6" 40 px wide.
  const TCase cases[] = {{1, 5, 800, 40}, {1, 5, 300, 40}, {1, 5, 160, 40}, {1, 5, 60, 40},
                         {6000, 5, 120, 30}, {0.001, 8, 500, 60}, {350, 10, 1000, 20}};
  for (const TCase& c : cases) {
    const double step = ChartTickStep(c.Span, c.MinTicks, c.AxisPixels, c.LabelPixels);
    const double labels = std::floor(c.Span / step + 1e-9) + 1;
    // Each label with its gap fits in its share of the axis (one label always fits).
    EXPECT_TRUE(labels <= 2 || c.AxisPixels / (labels - 1) >= c.LabelPixels + 12)
        << c.Span << " in " << c.AxisPixels << " px: step " << step;
    // A round step: 1, 2 or 5 times a power of ten.
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9 || std::fabs(mantissa - 5) < 1e-9)
        << step;
  }
  // In a wide panel at least the chosen count of ticks: 1 year in 0.2-year steps.
  EXPECT_DOUBLE_EQ(ChartTickStep(1, 5, 800, 40), 0.2);
}

TEST(ChartLayoutTest, FormulaBoxGoesWhereItHidesTheFewestPoints) {
  // A rising line of points: the upper left and lower right corners are free.
  std::vector<double> x, y;
  for (int i = 0; i <= 20; ++i) {
    x.push_back(i / 20.0);
    y.push_back(i / 20.0);
  }
  TFormulaPlace place = PlaceFormulaBox(x, y, 0.3, 0.15);
  EXPECT_EQ(place.Corner, fcUpperLeft);
  EXPECT_EQ(place.Covered, 0);
  // A falling line starting at the upper left: the first points would be hidden there.
  for (double& v : y) v = 1 - v;
  place = PlaceFormulaBox(x, y, 0.3, 0.15);
  EXPECT_EQ(place.Corner, fcUpperRight);
  EXPECT_EQ(place.Covered, 0);
  // Points everywhere: the corner with the fewest.
  x = {0.1, 0.1, 0.9, 0.9, 0.9, 0.1};
  y = {0.9, 0.92, 0.9, 0.92, 0.94, 0.1};
  place = PlaceFormulaBox(x, y, 0.3, 0.15);
  EXPECT_EQ(place.Corner, fcLowerRight);
  EXPECT_EQ(place.Covered, 0);
}

TEST(ChartLayoutTest, DegreeCaptionsWithARealSuperscript) {
  EXPECT_STREQ(kRegressionDegreeCaptions[2], "2 - quadratic regression (y = ax\xC2\xB2 + bx + c)");
}

}  // namespace
}  // namespace qv
