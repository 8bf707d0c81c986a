/*
 * Turns the engine's plot selection into chart data and keeps the engine's plot and regression
 * records in step with it. ChartPoints walks the rows both columns cover. It drops n.a. and
 * non-finite values, converts x to decimal years and keeps each point's Julian day for the
 * regression. DrawChart uses it to build captions, ranges and titles, refits the regression over
 * the same points through FitPoints and evaluates the curve at each point. CreateDiagram,
 * ResetPlot, ResetRegression and FitRegression change the records that DrawChart reads afresh on
 * each call and writes back to as it goes.
 */
#include "chart/ChartPlot.h"

#include <algorithm>
#include <cmath>

#include "chart/ChartLayout.h"
#include "chart/RegressionFit.h"
#include "chart/RegressionText.h"
#include "tables/GoToInstant.h"
#include "tables/TableEngine.h"
#include "time/Calendars.h"

namespace qv {

namespace {

const TDataSeries* Column(const TTableEngine& engine, int id) {
  // A negative id, as ResetPlot stores, gives null without a lookup.
  return id < 0 ? nullptr : engine.DataTable().DataSeriesByID(static_cast<std::uint32_t>(id));
}

bool WrapsAt360(TQuantity quantity) { return quantity == qtyLon || quantity == qtyRA || quantity == qtyAz; }

bool IsLocalTable(TTableType type) { return IsLocalTableType(type); }

bool HasValues(const TDataSeries* series) { return series && series->Count() > 0; }

}  // namespace

TChartPoints ChartPoints(const TDataSeries& x, const TDataSeries& y, bool detect360) {
  TChartPoints points;
  const bool instants = x.GetQuantity() == qtyJulianDay;
  const bool breakAt360 = detect360 && WrapsAt360(y.GetQuantity());
  const int first = std::max(x.GetFirstIdx(), y.GetFirstIdx());
  const int last = std::min(x.GetLastIdx(), y.GetLastIdx());
  // Only the index range covered by both columns is walked; its length is an upper bound, used
  // only to reserve.
  const std::size_t size = last >= first ? static_cast<std::size_t>(last - first + 1) : 0;
  points.X.reserve(size);
  points.Y.reserve(size);
  points.JD.reserve(size);
  points.Rows.reserve(size);
  for (int i = first; i <= last; ++i) {
    const TDataItem& xi = x.Item(i);
    if (!xi.IsAvailable() || !y.Item(i).IsAvailable()) continue;
    const Extended xv = xi.GetValue();
    const double yv = static_cast<double>(y.ConvertedValue(i));
    // An x column of Julian days gives jd directly and the year through JDToEpoch; otherwise x
    // already holds years and jd comes from EpochToJD.
    const double jd = static_cast<double>(instants ? xv : EpochToJD(xv));
    const double year = static_cast<double>(instants ? JDToEpoch(xv) : xv);
    if (!std::isfinite(yv) || !std::isfinite(jd)) continue;
    if (points.Y.empty() || (breakAt360 && std::fabs(yv - points.Y.back()) > 180))
      points.LineStarts.push_back(points.Y.size());
    points.X.push_back(year);
    points.Y.push_back(yv);
    points.JD.push_back(jd);
    // Counted from x's first index, the same way CrossHairYear reads currentDataRow.
    points.Rows.push_back(i - x.GetFirstIdx());
  }
  return points;
}

std::string ChartCaption(const TDataSeries& y, TTableType type, const std::string& place) {
  std::string caption = y.GetDescription();
  if (IsLocalTable(type)) caption += " / " + place;
  return caption;
}

TAxisRange FitRange(const std::vector<double>& values) {
  if (values.empty()) return {};
  const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
  TAxisRange range{*lo, *hi};
  if (range.Max > range.Min) return range;
  // Values all equal to 200 give 198..202, and all 0 give -1..1, so the axis is never zero-wide.
  const double pad = range.Min == 0 ? 1 : std::fabs(range.Min) * 0.01;
  return {range.Min - pad, range.Max + pad};
}

TAxisRange RCSYearRange(const TRCSRange& range) {
  // January starts at the whole year and the stop month counts to its end: 2020/1 to 2020/12 gives
  // 2020.0..2021.0.
  return {range.YearStart + (range.MonthStart - 1) / 12.0, range.YearStop + range.MonthStop / 12.0};
}

bool CreateDiagram(TTableEngine& engine, int currentCol) {
  const TColumnSet& plotable = engine.GetPlotableCols();
  if (!engine.GetHasData() || currentCol < 0 || currentCol >= static_cast<int>(plotable.size()) ||
      !plotable.test(static_cast<std::size_t>(currentCol)))
    return false;
  TPlotInfo plot = engine.GetPlotInfo();
  plot.IDY = currentCol;
  plot.TableType = engine.GetTableType();
  // The previous x column is passed along to DiagramXColumn.
  plot.IDX = DiagramXColumn(plot.TableType, engine.GetBody(), currentCol, plot.IDX);
  engine.SetPlotInfo(plot);
  return true;
}

bool PlotColumnsPresent(const TTableEngine& engine) {
  const TPlotInfo& plot = engine.GetPlotInfo();
  return Column(engine, plot.IDX) && Column(engine, plot.IDY);
}

void ResetPlot(TTableEngine& engine) {
  TPlotInfo plot = engine.GetPlotInfo();
  plot.TableType = ttEquinoxesAndSolstices;
  plot.IDX = plot.IDY = -1;
  plot.Caption.clear();
  plot.DataUnit.clear();
  engine.SetPlotInfo(plot);
}

void ResetRegression(TTableEngine& engine) {
  TRegressionInfo info = engine.GetRegressionInfo();
  // A default record supplies the starting epoch and unit; the fields not set below keep the
  // engine's values.
  const TRegressionInfo start;
  info.ShowRegressionLine = false;
  info.Order = 0;
  info.A0 = info.A1 = info.A2 = 0;
  info.Valid = false;
  info.Epoch = start.Epoch;
  info.UnitOfTime = start.UnitOfTime;
  engine.SetRegressionInfo(info);
}

namespace {

// The fit of the given points into `info`.
void FitPoints(const TChartPoints& points, TRegressionInfo& info) {
  info.A0 = info.A1 = info.A2 = 0;
  info.Valid = false;
  // With no points or a zero unit, the record stays at zero coefficients and not valid, and the
  // division below is never reached.
  if (points.JD.empty() || !(info.UnitOfTime != 0)) return;
  std::vector<double> t(points.JD.size());
  // The time argument is in units from the epoch: epoch 2451544.5, unit 36525 and jd 2488069.5
  // give t = 1.
  for (std::size_t i = 0; i < t.size(); ++i) t[i] = (points.JD[i] - info.Epoch) / info.UnitOfTime;
  const TPolynomialFit fit = FitPolynomial(t, points.Y, info.Order);
  info.Valid = fit.Valid;
  info.A0 = static_cast<double>(fit.A0);
  info.A1 = static_cast<double>(fit.A1);
  info.A2 = static_cast<double>(fit.A2);
}

}  // namespace

void FitRegression(TTableEngine& engine) {
  TRegressionInfo info = engine.GetRegressionInfo();
  const TPlotInfo& plot = engine.GetPlotInfo();
  const TDataSeries* x = Column(engine, plot.IDX);
  const TDataSeries* y = Column(engine, plot.IDY);
  if (HasValues(x) && HasValues(y)) {
    // Line breaks are not needed for a fit, so detect360 is off; the points are otherwise the ones
    // drawn.
    FitPoints(ChartPoints(*x, *y, false), info);
  } else {
    info.A0 = info.A1 = info.A2 = 0;
    info.Valid = false;
  }
  engine.SetRegressionInfo(info);
}

TChartPlot DrawChart(TTableEngine& engine) {
  TChartPlot chart;
  TPlotInfo plot = engine.GetPlotInfo();
  const TDataSeries* x = Column(engine, plot.IDX);
  const TDataSeries* y = Column(engine, plot.IDY);
  if (x && y) {
    plot.Caption = ChartCaption(*y, engine.GetTableType(), engine.GetSettings().Location.GetPlace());
    plot.DataUnit = y->GetUnitOfMeasurementStr();
  } else {
    plot.Caption.clear();
    plot.DataUnit.clear();
  }
  // Captions are stored even when the plot belongs to another table type.
  engine.SetPlotInfo(plot);
  chart.Caption = plot.Caption;
  chart.DataUnit = plot.DataUnit;

  // A plot made for another table type stays chosen (it shows again when a table of
  // its type comes back) but draws nothing here; a plot whose columns are empty or
  // gone is cleared.
  if (engine.GetTableType() == plot.TableType) {
    if (HasValues(x) && y) {
      chart.Points = ChartPoints(*x, *y, plot.Detect360);
      chart.HasData = true;
    } else {
      ResetPlot(engine);
    }
  }
  // Table types with a month range get the fixed range even without points; the others fit the
  // points' years.
  chart.XRange = PaddedRange(UsesMonthRange(engine.GetTableType()) ? RCSYearRange(engine.GetSettings().RCSRange)
                                                             : FitRange(chart.Points.X));
  // With no points, FitRange gives 0..1, padded to -0.04..1.04.
  chart.YRange = PaddedRange(FitRange(chart.Points.Y));
  if (x && y) {
    chart.XAxisTitle = ChartXAxisTitle(engine.GetSettings().TimeScale);
    chart.YAxisTitle = ChartYAxisTitle(y->GetDescription(), plot.DataUnit);
  }

  // The regression over the same points (n.a. rows left out as in the drawing).
  TRegressionInfo info = engine.GetRegressionInfo();
  if (chart.HasData) FitPoints(chart.Points, info);
  else info.A0 = info.A1 = info.A2 = 0, info.Valid = false;
  // The fit is stored first; when the curve is not shown, ResetRegression then clears it again.
  engine.SetRegressionInfo(info);
  if (!(info.ShowRegressionLine && info.Valid && chart.HasData && HasValues(y))) {
    ResetRegression(engine);
    return chart;
  }
  chart.ShowRegression = true;
  chart.RegressionY.reserve(chart.Points.JD.size());
  for (double jd : chart.Points.JD) {
    // The same time argument as in FitPoints, so the curve matches the stored coefficients.
    const double t = (jd - info.Epoch) / info.UnitOfTime;
    chart.RegressionY.push_back(info.A0 + info.A1 * t + info.A2 * t * t);
  }
  chart.Formula = RegressionFormulaText(info);
  return chart;
}

std::optional<double> CrossHairYear(const TTableEngine& engine, int currentCol, int currentDataRow) {
  const TPlotInfo& plot = engine.GetPlotInfo();
  const TDataSeries* x = Column(engine, plot.IDX);
  const TDataSeries* y = Column(engine, plot.IDY);
  // There is no cross-hair while the engine is calculating, or when the current column is not the
  // plotted y column.
  if (engine.GetCalculating() || !HasValues(x) || !HasValues(y) || currentCol != plot.IDY) return std::nullopt;
  if (engine.GetTableType() != plot.TableType || currentDataRow < 0) return std::nullopt;
  // The data row is counted from x's first index, as in ChartPoints' Rows.
  const int i = x->GetFirstIdx() + currentDataRow;
  if (i > x->GetLastIdx() || !x->Item(i).IsAvailable()) return std::nullopt;
  const Extended v = x->Item(i).GetValue();
  return static_cast<double>(x->GetQuantity() == qtyJulianDay ? JDToEpoch(v) : v);
}

}  // namespace qv
