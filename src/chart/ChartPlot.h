#pragma once
// What the column chart draws, computed from the table engine without any drawing:
// the points of the chosen y column over its instant column (x in decimal years),
// where the line is broken at a wrap through 360 degrees, the captions, the axis
// ranges, and the regression curve with its formula. The engine's plot selection and
// regression records are updated as drawing them would (captions set, fit stored,
// selection or regression reset when there is nothing to draw).
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "tables/ChartSettings.h"
#include "tables/DataTables.h"
#include "tables/TableTypes.h"
#include "time/Calendars.h"

namespace qv {

class TTableEngine;

struct TAxisRange {
  double Min = 0;
  double Max = 1;
};

// The chart's points, in row order. Rows whose x or y value is not available ("n.a.")
// are left out.
struct TChartPoints {
  std::vector<double> X;   // decimal years (the seasons table's years as they are)
  std::vector<double> Y;   // converted values of the y column
  std::vector<double> JD;  // instant of each point: the time argument of the regression
  std::vector<int> Rows;   // data row (index from the column's first item) of each point
  // Indices at which the pen moves without drawing; 0 first when there are points.
  std::vector<std::size_t> LineStarts;
};

// Points of y over x. With `detect360` and y an angle that wraps (longitude, right
// ascension, azimuth), a step of more than 180 between neighbours starts a new line.
TChartPoints ChartPoints(const TDataSeries& x, const TDataSeries& y, bool detect360);

// The chart caption: y's description, with " / " and the place for the local tables
// (types 7, 8, 10 and 11).
std::string ChartCaption(const TDataSeries& y, TTableType type, const std::string& place);

// Smallest and largest value; a single value v gets v - 1 .. v + 1 (for a zero value)
// or v -/+ 1 % so that an axis has a width. No values give 0..1.
TAxisRange FitRange(const std::vector<double>& values);

// The rise/set table's fixed x range: YearStart + (MonthStart - 1) / 12 to
// YearStop + MonthStop / 12.
TAxisRange RCSYearRange(const TRCSRange& range);

struct TChartPlot {
  bool HasData = false;  // something to draw (else the chart is empty)
  TChartPoints Points;
  std::string Caption;   // chart caption; the panel shows "Chart: " + Caption
  std::string DataUnit;  // unit text of the y column
  std::string XAxisTitle;  // "Year (TD)"
  std::string YAxisTitle;  // "Geocentric distance [km]"
  // The data's ranges with a margin on either side, so that no marker is cut.
  TAxisRange XRange;
  TAxisRange YRange;
  bool ShowRegression = false;
  std::vector<double> RegressionY;  // the curve's value at each point's instant
  std::string Formula;              // the formula box, lines separated by "\r\n"
};

// Sets the plot selection for the grid's current column `currentCol`: the y column,
// the table type and the instant column of its group. False (nothing changed) when the
// column is not plottable or the table has no rows.
bool CreateDiagram(TTableEngine& engine, int currentCol);

// Both plot columns exist in the current table.
bool PlotColumnsPresent(const TTableEngine& engine);

// Clears the plot selection (type 0, no columns, empty captions) / the regression
// (hidden, order 0, no coefficients, not valid, epoch J2000, unit 36525 days).
void ResetPlot(TTableEngine& engine);
void ResetRegression(TTableEngine& engine);

// Fits the regression of the current plot into the engine's regression record:
// coefficients 0 and not valid when a plot column is missing or empty.
void FitRegression(TTableEngine& engine);

// The whole drawing step: captions, points, ranges, the fitted regression curve and
// formula. A plot of another table type draws nothing and stays chosen; a plot whose
// columns are missing or empty is reset (HasData false in both cases); a regression
// that is not shown or not valid is reset.
TChartPlot DrawChart(TTableEngine& engine);

// The decimal year of the current data row's instant for the cross-hair, when the
// current column is the plotted y column and the row has an x value; otherwise none.
std::optional<double> CrossHairYear(const TTableEngine& engine, int currentCol, int currentDataRow);

}  // namespace qv
