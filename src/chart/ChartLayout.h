#pragma once
// How the chart lays itself out, apart from drawing: axis titles with their units,
// ranges with room for the markers at the extremes, tick steps whose labels never run
// into each other, and the corner of the regression formula box that hides the fewest
// points.
#include <cstdint>
#include <string>
#include <vector>

#include "chart/ChartPlot.h"

namespace qv {

// "Year (TD)" or "Year (UT)": the x axis in decimal years of the table's time scale.
std::string ChartXAxisTitle(std::int32_t timeScale);

// The y axis: the last part of the column's description with its unit,
// "Geocentric distance [km]"; the description alone when the unit text is empty.
std::string ChartYAxisTitle(const std::string& description, const std::string& unitText);

// The range widened by `fraction` of its width on either side, so that no marker at an
// extreme is cut by the plot's edge.
TAxisRange PaddedRange(const TAxisRange& range, double fraction = 0.04);

// A round tick step (1, 2 or 5 times a power of ten) of at most span / minTicks that
// leaves room for labels `labelPixels` wide plus a gap on an axis `axisPixels` long:
// in a narrow panel the step grows until the labels fit.
double ChartTickStep(double span, int minTicks, double axisPixels, double labelPixels);

// Where the formula box goes: the corner of the plot that covers the fewest points
// (upper left, upper right, lower left, lower right; the first of equals), with the
// number of points it covers. Points and the box in fractions of the plot (0..1, y up).
enum TFormulaCorner { fcUpperLeft, fcUpperRight, fcLowerLeft, fcLowerRight };
struct TFormulaPlace {
  TFormulaCorner Corner = fcUpperLeft;
  int Covered = 0;
};
TFormulaPlace PlaceFormulaBox(const std::vector<double>& x, const std::vector<double>& y, double boxWidth,
                              double boxHeight, double margin = 0.02);

// The items of the regression dialog's "Degree" list.
inline constexpr const char* kRegressionDegreeCaptions[3] = {
    "0 - mean value (constant)", "1 - linear regression (y = ax + b)",
    "2 - quadratic regression (y = ax\u00B2 + bx + c)"};

}  // namespace qv
