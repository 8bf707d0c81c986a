/*
 * Draws the chart panel. ChartCanvas owns a Qt Charts chart with two value axes, and
 * ChartCurveItem, a graphics item over the plot area, paints the column's line pieces, markers,
 * regression curve, cross-hair and formula box. The canvas keeps its own copy of the shown plot
 * and hands the item a pointer to it, so the item must be invalidated whenever that copy, the axis
 * ranges or the plot area change. Every range change goes through SetRanges, which sets tick
 * interval, range and label format on both axes and then invalidates the item. Mouse handling runs
 * on press, drag and formula-move flags, and ChartView stacks the canvas above a label fed by
 * positionText.
 */
#include "app/chart/ChartView.h"

#include <QGraphicsItem>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRubberBand>
#include <QValueAxis>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <optional>

#include "app/window/GridColors.h"
#include "chart/ChartDecimation.h"
#include "chart/ChartLayout.h"
#include "chart/ChartDialogModels.h"

namespace qv::app {

namespace {

// psDot and psAlternate both become a dotted line, and any value not listed here falls back to a
// solid line.
Qt::PenStyle ToQtPenStyle(TPenStyle style) {
  switch (style) {
    case psDash: return Qt::DashLine;
    case psDot:
    case psAlternate: return Qt::DotLine;
    case psDashDot: return Qt::DashDotLine;
    case psDashDotDot: return Qt::DashDotDotLine;
    case psClear: return Qt::NoPen;
    default: return Qt::SolidLine;
  }
}

// A round step of at most span / ticks: 1, 2 or 5 times a power of ten.
double NiceStep(double span, int ticks) {
  // Tick counts below 1 count as 1, so the span is never divided by zero or a negative number.
  const double raw = span / std::max(1, ticks);
  // The negated test also catches NaN, so a zero, negative, NaN or infinite step becomes 1 before
  // log10 could be given a value it cannot take.
  if (!(raw > 0) || !std::isfinite(raw)) return 1;
  // Worked example: span 37 with 5 ticks gives raw 7.4 and power 1, and the first multiple not
  // above 7.4 is 5; span 0.9 with 4 ticks gives raw 0.225 and power 0.1, so 0.5 is too big and 0.2
  // is returned.
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {5.0, 2.0, 1.0})
    if (m * power <= raw) return m * power;
  // Only reached if floating rounding puts power just above raw, since mathematically 1 × power
  // never exceeds it.
  return power;
}

// Centres the marker on p, with the outline from the painter's pen and the fill from its brush;
// Size is the full width, so r is half of it, and a shape not listed draws nothing.
void DrawMarker(QPainter& painter, const QPointF& p, const TMarkerLook& look) {
  const double r = look.Size / 2.0;
  switch (look.Shape) {
    case msDot: painter.drawRect(QRectF(p.x() - r, p.y() - r, look.Size, look.Size)); break;
    case msSquare: painter.drawRect(QRectF(p.x() - r, p.y() - r, look.Size, look.Size)); break;
    case msCircle: painter.drawEllipse(p, r, r); break;
    case msDiamond:
      painter.drawPolygon(QPolygonF({{p.x(), p.y() - r}, {p.x() + r, p.y()}, {p.x(), p.y() + r}, {p.x() - r, p.y()}}));
      break;
    case msTriangleUp:
      painter.drawPolygon(QPolygonF({{p.x(), p.y() - r}, {p.x() + r, p.y() + r}, {p.x() - r, p.y() + r}}));
      break;
    case msTriangleDown:
      painter.drawPolygon(QPolygonF({{p.x() - r, p.y() - r}, {p.x() + r, p.y() - r}, {p.x(), p.y() + r}}));
      break;
    case msCross:
      painter.drawLine(QPointF(p.x() - r, p.y() - r), QPointF(p.x() + r, p.y() + r));
      painter.drawLine(QPointF(p.x() - r, p.y() + r), QPointF(p.x() + r, p.y() - r));
      break;
    case msPlus:
      painter.drawLine(QPointF(p.x() - r, p.y()), QPointF(p.x() + r, p.y()));
      painter.drawLine(QPointF(p.x(), p.y() - r), QPointF(p.x(), p.y() + r));
      break;
    case msStar:
      painter.drawLine(QPointF(p.x() - r, p.y()), QPointF(p.x() + r, p.y()));
      painter.drawLine(QPointF(p.x(), p.y() - r), QPointF(p.x(), p.y() + r));
      // The diagonal arms use 0.7 r on each axis, so their length, 0.7 × √2 ≈ 0.99 r, matches the
      // straight arms.
      painter.drawLine(QPointF(p.x() - r * 0.7, p.y() - r * 0.7), QPointF(p.x() + r * 0.7, p.y() + r * 0.7));
      painter.drawLine(QPointF(p.x() - r * 0.7, p.y() + r * 0.7), QPointF(p.x() + r * 0.7, p.y() - r * 0.7));
      break;
  }
}

}  // namespace

QColor ContrastingInk(const QColor& background) {
  // Relative luminance by the usual weights; the middle grey goes either way.
  const double luminance = 0.2126 * background.redF() + 0.7152 * background.greenF() + 0.0722 * background.blueF();
  // Worked example: pure blue gives 0.0722 and gets the light ink, pure yellow gives 0.9278 and
  // gets black, and exactly 0.5 gives black.
  return luminance < 0.5 ? QColor(235, 235, 235) : QColor(Qt::black);
}

// Paints the plot inside the chart's plot area. The thinned polylines are kept until
// the data, the ranges or the plot area change, so moving the cross-hair costs one
// repaint of what is already prepared.
class ChartCurveItem : public QGraphicsItem {
 public:
  // Parenting to the chart puts the item in chart coordinates, and the chart deletes it with
  // itself; Z value 10 stacks it above sibling items with a lower Z.
  ChartCurveItem(QChart* chart, QValueAxis* x, QValueAxis* y) : QGraphicsItem(chart), FChart(chart), FX(x), FY(y) {
    setZValue(10);
  }

  // The plot is held by pointer, so the caller must keep it alive and call this or Invalidate
  // after changing it; new data also drops the prepared layer and the automatically chosen formula
  // corner.
  void SetData(const TChartPlot* plot, const TPlotInfo& info, const TRegressionInfo& regression) {
    FPlot = plot;
    FInfo = info;
    FRegression = regression;
    Invalidate();
  }
  // Only repaints: the prepared layer stays, because paint draws the cross-hair on top of it.
  void SetCrossHair(std::optional<double> year) {
    FCrossHair = year;
    update();
  }
  void SetInk(const QColor& ink) {
    FInk = ink;
    update();
  }
  // Where the formula box was last drawn (chart coordinates), empty when not shown.
  QRectF FormulaBox() const { return FFormulaBox; }
  // The user moved the box: its upper left corner to `corner` (chart coordinates), kept
  // as a share of the plot area so that it stays inside when the panel is resized.
  void MoveFormula(const QPointF& corner) {
    const QRectF area = FChart->plotArea();
    // A plot area under two pixels has no usable size, so the drag is ignored rather than divided
    // by it.
    if (area.width() < 2 || area.height() < 2) return;
    // Worked example: a corner at x 150 in an area from 100 that is 500 wide gives 0.1, a tenth of
    // the width after any resize. Invalidate does not reset this, so a dragged position survives
    // new data.
    FFormulaAt = QPointF((corner.x() - area.left()) / area.width(), (corner.y() - area.top()) / area.height());
    update();
  }
  void Invalidate() {
    // Goes first because boundingRect follows the plot area, which may be what just changed.
    prepareGeometryChange();
    FPrepared = false;
    FFormulaPlaced = false;
    update();
  }

  QRectF boundingRect() const override { return FChart->plotArea(); }

  void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
    const QRectF area = FChart->plotArea();
    if (area.width() < 2 || area.height() < 2) return;
    // The layer is redrawn lazily, once after each invalidation, at the current area's size.
    if (!FPrepared) Prepare(area);
    painter->save();
    painter->setClipRect(area);
    painter->drawImage(area.topLeft(), FLayer);
    // Drawn only while the year lies inside the shown x range; an empty optional or an off-range
    // year draws no line.
    if (FCrossHair && *FCrossHair >= FX->min() && *FCrossHair <= FX->max()) {
      // Worked example: year 2005 on a 2000..2010 axis, with the area at left 50 and 400 wide,
      // gives 50 + 0.5 × 400 = 250.
      const double x = area.left() + (*FCrossHair - FX->min()) / (FX->max() - FX->min()) * area.width();
      painter->setPen(QPen(FInk, 1, Qt::DashLine));
      painter->drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }
    // Cleared on every paint so that the mouse hit tests find no box when the formula is not drawn
    // this time.
    FFormulaBox = QRectF();
    if (FPlot && FPlot->ShowRegression && !FPlot->Formula.empty()) PaintFormula(*painter, area);
    painter->restore();
  }

 private:
  // Linear map from data to the rectangle with y flipped, since pixel y grows downward: y at the
  // axis minimum lands on area.bottom().
  QPointF Map(const QRectF& area, double x, double y) const {
    return {area.left() + (x - FX->min()) / (FX->max() - FX->min()) * area.width(),
            area.bottom() - (y - FY->min()) / (FY->max() - FY->min()) * area.height()};
  }

  // Draws the curves into the layer image, which the paints then copy: moving the
  // cross-hair or uncovering the chart costs one image copy.
  void Prepare(const QRectF& area) {
    // Set before the early return so that a plot without data is not prepared again on every
    // paint.
    FPrepared = true;
    FLayer = QImage(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    FLayer.fill(Qt::transparent);
    if (!FPlot || !FPlot->HasData) return;
    std::vector<QPolygonF> lines, curve;
    std::vector<QPointF> markers;
    // Points are mapped into a rectangle at the origin because they go into the layer, which paint
    // then places at the area's top-left corner.
    const QRectF local(QPointF(0, 0), area.size());
    // The decimation helpers get the axis ranges and the area's whole-pixel size.
    const TPlotWindow window{FX->min(), FX->max(), FY->min(), FY->max(), static_cast<int>(area.width()),
                             static_cast<int>(area.height())};
    const TChartPoints& points = FPlot->Points;
    // Turns each thinned polyline into layer points; it indexes Y by X's length, so each polyline
    // needs at least as many Y values as X values.
    auto polygons = [&](const std::vector<TPolyline>& thinned, std::vector<QPolygonF>& out) {
      for (const TPolyline& line : thinned) {
        QPolygonF polygon;
        polygon.reserve(static_cast<qsizetype>(line.X.size()));
        for (std::size_t i = 0; i < line.X.size(); ++i) polygon.append(Map(local, line.X[i], line.Y[i]));
        out.push_back(std::move(polygon));
      }
    };
    // With psClear no line pieces are thinned or kept.
    if (FInfo.LineStyle != psClear) polygons(DecimateLines(points.X, points.Y, points.LineStarts, window), lines);
    const TMarkerLook look = MarkerLook(FInfo.Marker);
    // The marker cell is half the marker size but at least 1: size 7 gives 3, and size 1 gives 1.
    const int cell = std::max(1, look.Size / 2);
    for (std::size_t i : DecimateMarkers(points.X, points.Y, window, cell))
      markers.push_back(Map(local, points.X[i], points.Y[i]));
    // The regression values share the X values and are passed with {0} as their only start.
    if (FPlot->ShowRegression) polygons(DecimateLines(points.X, FPlot->RegressionY, {0}, window), curve);

    QPainter painter(&FLayer);
    if (FInfo.LineStyle != psClear) {
      // Line width is at least 1 pixel, even when the stored width is 0.
      painter.setPen(QPen(ShownColor(FInfo.LineColor), std::max(1, FInfo.LineWidth), ToQtPenStyle(FInfo.LineStyle)));
      for (const QPolygonF& line : lines) painter.drawPolyline(line);
    }
    // One marker drawn once, then copied to every point.
    const int side = look.Size + 3;
    QImage sprite(side, side, QImage::Format_ARGB32_Premultiplied);
    sprite.fill(Qt::transparent);
    {
      QPainter sp(&sprite);
      const QColor color = ShownColor(FInfo.MarkerColor);
      sp.setPen(QPen(color, 1));
      sp.setBrush(look.Filled ? QBrush(color) : Qt::NoBrush);
      DrawMarker(sp, QPointF(side / 2.0, side / 2.0), look);
    }
    const QPointF half(side / 2.0, side / 2.0);
    // Offsetting by half the sprite puts each marker's centre on its point.
    for (const QPointF& p : markers) painter.drawImage(p - half, sprite);
    // The regression curve is drawn last and antialiased, over the line pieces and markers.
    if (FPlot->ShowRegression) {
      painter.setRenderHint(QPainter::Antialiasing, true);
      painter.setPen(QPen(ToQColor(FRegression.LineColor), std::max(1, FRegression.LineWidth)));
      for (const QPolygonF& line : curve) painter.drawPolyline(line);
    }
  }

  // The formula box: regression colour on white, framed, 2 % of both ranges inside
  // the corner of the plot where it hides the fewest points.
  void PaintFormula(QPainter& painter, const QRectF& area) {
    // CR LF breaks become LF so each line break is laid out once.
    const QString text = QString::fromStdString(FPlot->Formula).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QFontMetricsF metrics(painter.font());
    // The 2000 × 2000 box only gives the multi-line text room to be measured at its natural size.
    const QRectF textRect = metrics.boundingRect(QRectF(0, 0, 2000, 2000), Qt::AlignLeft | Qt::AlignTop, text);
    // Padding of 4 pixels left and right and 3 top and bottom, matching the adjusted() rectangle
    // used for drawText.
    const QSizeF size = textRect.size() + QSizeF(8, 6);
    // The corner is chosen once per invalidation, not on each paint, so cross-hair repaints do not
    // scan every point again.
    if (!FFormulaPlaced) {
      // Points as fractions of the plot (y up), as the placement counts them.
      std::vector<double> fx, fy;
      const TChartPoints& points = FPlot->Points;
      fx.reserve(points.X.size());
      fy.reserve(points.Y.size());
      // Bounded by both vectors, so X and Y of unequal length never index past the shorter one.
      for (std::size_t i = 0; i < points.X.size() && i < points.Y.size(); ++i) {
        fx.push_back((points.X[i] - FX->min()) / (FX->max() - FX->min()));
        // Fractions with y up: a point at the y axis minimum gives 0, unlike the downward pixel y.
        fy.push_back((points.Y[i] - FY->min()) / (FY->max() - FY->min()));
      }
      // The box size goes in as fractions of the plot, the same units as the points.
      FFormulaCorner = PlaceFormulaBox(fx, fy, size.width() / area.width(), size.height() / area.height()).Corner;
      FFormulaPlaced = true;
    }
    const bool left = FFormulaCorner == fcUpperLeft || FFormulaCorner == fcLowerLeft;
    const bool upper = FFormulaCorner == fcUpperLeft || FFormulaCorner == fcUpperRight;
    const double marginX = 0.02 * area.width(), marginY = 0.02 * area.height();
    // Worked example: fcLowerRight in a 400 × 300 area at 0, 0 with a 100 × 40 box gives margins 8
    // and 6 and a corner at 400 − 8 − 100 = 292, 300 − 6 − 40 = 254.
    QPointF corner(left ? area.left() + marginX : area.right() - marginX - size.width(),
                   upper ? area.top() + marginY : area.bottom() - marginY - size.height());
    // A dragged position overrides the automatic corner.
    if (FFormulaAt) {
      // Where the user dragged it, kept inside the plot.
      corner = QPointF(std::clamp(area.left() + FFormulaAt->x() * area.width(), area.left(),
                                  std::max(area.left(), area.right() - size.width())),
                       std::clamp(area.top() + FFormulaAt->y() * area.height(), area.top(),
                                  std::max(area.top(), area.bottom() - size.height())));
    }
    const QRectF box(corner, size);
    // Kept in chart coordinates for the canvas's mouse hit tests.
    FFormulaBox = box;
    painter.setPen(QPen(ShownColor(0x800000), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    painter.setPen(ToQColor(FRegression.LineColor));
    painter.drawText(box.adjusted(4, 3, -4, -3), Qt::AlignLeft | Qt::AlignTop, text);
  }

  QChart* FChart;
  QValueAxis* FX;
  QValueAxis* FY;
  // Points at the canvas's own FPlot and is not owned by the item.
  const TChartPlot* FPlot = nullptr;
  // False until PaintFormula picks a corner; Invalidate sets it back.
  bool FFormulaPlaced = false;
  TFormulaCorner FFormulaCorner = fcUpperLeft;
  TPlotInfo FInfo;
  TRegressionInfo FRegression;
  std::optional<double> FCrossHair;
  QColor FInk = Qt::black;
  QRectF FFormulaBox;
  // Empty until the user drags the box; a share of the plot area as MoveFormula computes it.
  std::optional<QPointF> FFormulaAt;
  bool FPrepared = false;
  // The prepared curves at the plot area's pixel size, valid while FPrepared is true.
  QImage FLayer;
};

ChartCanvas::ChartCanvas(QWidget* parent) : QChartView(parent) {
  setObjectName(QStringLiteral("chartCanvas"));
  // The axes take the chart as parent, and the curve item is built after them because it reads
  // both axes on every paint.
  FChart = new QChart;
  FChart->legend()->hide();
  FChart->setMargins(QMargins(4, 4, 8, 4));
  FAxisX = new QValueAxis(FChart);
  FAxisY = new QValueAxis(FChart);
  FChart->addAxis(FAxisX, Qt::AlignBottom);
  FChart->addAxis(FAxisY, Qt::AlignLeft);
  setChart(FChart);
  setRenderHint(QPainter::Antialiasing, false);
  setMouseTracking(true);
  setDragMode(QGraphicsView::NoDrag);
  setRubberBand(QChartView::NoRubberBand);
  FCurve = new ChartCurveItem(FChart, FAxisX, FAxisY);
  // The layer's pixels are tied to the plot area's size, so any change of that area prepares it
  // again.
  connect(FChart, &QChart::plotAreaChanged, this, [this] { FCurve->Invalidate(); });
  // Default settings first, then Clear sets both axes to 0..1 with no data.
  ApplySettings(TChartSettings());
  Clear();
}

ChartCanvas::~ChartCanvas() = default;

void ChartCanvas::ShowPlot(const TChartPlot& plot, const TPlotInfo& info, const TRegressionInfo& regression) {
  // Copied first so that the pointer given to the item refers to this canvas's copy, not to the
  // caller's.
  FPlot = plot;
  FChart->setTitle(QString::fromStdString(plot.Caption));
  // The axes say what they show: the time scale of the years, the quantity and unit.
  FAxisX->setTitleText(QString::fromStdString(plot.XAxisTitle));
  FAxisY->setTitleText(QString::fromStdString(plot.YAxisTitle));
  setAccessibleName(tr("Chart: %1").arg(QString::fromStdString(plot.Caption)));
  setAccessibleDescription(tr("%1 over time in years, %2 points")
                               .arg(plot.DataUnit.empty() ? tr("The column") : QString::fromStdString(plot.DataUnit))
                               .arg(plot.Points.X.size()));
  // SetData invalidates once, and ResetZoom invalidates again with the fitted ranges.
  FCurve->SetData(&FPlot, info, regression);
  ResetZoom();
}

void ChartCanvas::Clear() {
  FPlot = TChartPlot();
  FChart->setTitle(QString());
  FAxisX->setTitleText(QString());
  FAxisY->setTitleText(QString());
  setAccessibleName(tr("Chart"));
  setAccessibleDescription(tr("No column is drawn: put the cursor into a column and create the diagram (F7)"));
  // The item gets a pointer to the now empty FPlot, so nothing is drawn from the old data.
  FCurve->SetData(&FPlot, TPlotInfo(), TRegressionInfo());
  SetCrossHair(std::nullopt);
  SetRanges(0, 1, 0, 1);
}

void ChartCanvas::ApplySettings(const TChartSettings& s) {
  const QColor background = ShownColor(s.BackgroundColor);
  // The title and the cross-hair in black or white, whichever stands out from the
  // background (a dark palette gives a dark chart).
  const QColor ink = ContrastingInk(background);
  FChart->setTitleBrush(ink);
  FCurve->SetInk(ink);
  FChart->setBackgroundBrush(background);
  FChart->setPlotAreaBackgroundBrush(background);
  FChart->setPlotAreaBackgroundVisible(true);
  FChart->setBackgroundRoundness(0);
  const QColor x = ShownColor(s.XAxisColor), y = ShownColor(s.YAxisColor);
  FAxisX->setLinePenColor(x);
  FAxisX->setLabelsColor(x);
  FAxisX->setTitleBrush(x);
  FAxisY->setLinePenColor(y);
  FAxisY->setLabelsColor(y);
  FAxisY->setTitleBrush(y);
  // Tick counts below 1 become 1.
  FXTicks = std::max(1, s.XTicks);
  FYTicks = std::max(1, s.YTicks);
  // Worked example: gsHorizDotLines gives no vertical lines, horizontal lines and a dotted pen;
  // gsNone hides both.
  const bool vertical = s.GridStyle != gsNone && s.GridStyle != gsHorizLines && s.GridStyle != gsHorizDotLines;
  const bool horizontal = s.GridStyle != gsNone && s.GridStyle != gsVertLines && s.GridStyle != gsVertDotLines;
  QPen grid(ShownColor(s.GridColor), 1);
  if (s.GridStyle == gsDotLines || s.GridStyle == gsVertDotLines || s.GridStyle == gsHorizDotLines)
    grid.setStyle(Qt::DotLine);
  // The dash pattern is in pen widths, so at width 1 it gives one pixel on and six off.
  if (s.GridStyle == gsPoints) grid.setDashPattern({1, 6});
  FAxisX->setGridLineVisible(vertical);
  FAxisY->setGridLineVisible(horizontal);
  FAxisX->setGridLinePen(grid);
  FAxisY->setGridLinePen(grid);
  FAxisX->setMinorGridLineVisible(false);
  FAxisY->setMinorGridLineVisible(false);
  FMouseMode = s.MouseMode;
  // UpdateTicks reapplies the current ranges with the new tick counts, and Invalidate redraws the
  // layer in the new colours.
  UpdateTicks();
  FCurve->Invalidate();
}

void ChartCanvas::ResetZoom() {
  // A fitted range whose maximum is not above its minimum is refused by SetRanges, which leaves
  // the previous ranges shown.
  if (FPlot.HasData) SetRanges(FPlot.XRange.Min, FPlot.XRange.Max, FPlot.YRange.Min, FPlot.YRange.Max);
  else SetRanges(0, 1, 0, 1);
}

void ChartCanvas::SetCrossHair(std::optional<double> year) {
  FCrossHair = year;
  FCurve->SetCrossHair(year);
}

void ChartCanvas::SetRanges(double x0, double x1, double y0, double y1) {
  // Reversed, empty, NaN or infinite ranges change nothing; summing all four lets one isfinite
  // test catch any infinity or NaN.
  if (!(x1 > x0) || !(y1 > y0) || !std::isfinite(x0 + x1 + y0 + y1)) return;
  // The tick interval changes before the range: the axis would otherwise lay out the
  // old interval over the new range (millions of labels from a fine interval).
  const QRectF area = FChart->plotArea();
  auto ticks = [](QValueAxis* axis, double min, double max, int count, double length, bool horizontal) {
    // At least `count` labels where they fit; in a narrow panel fewer, never touching.
    auto decimalsOf = [](double step) { return std::clamp(static_cast<int>(-std::floor(std::log10(step))), 0, 10); };
    double step = NiceStep(max - min, count);
    // The length is positive only once the plot area has a size; before that the plain round step
    // is kept.
    if (length > 0) {
      const QFontMetricsF metrics(axis->labelsFont());
      const int decimals = decimalsOf(step);
      // The label's extent along the axis: the wider of the two end values for x, the line height
      // for y.
      const double label =
          horizontal ? std::max(metrics.horizontalAdvance(QString::number(min, 'f', decimals)),
                                metrics.horizontalAdvance(QString::number(max, 'f', decimals)))
                     : metrics.height();
      step = ChartTickStep(max - min, count, length, label);
    }
    axis->setTickType(QValueAxis::TicksDynamic);
    // Taking the larger of the old and new interval means the interval never shrinks before the
    // range is set; the exact step follows right after.
    axis->setTickInterval(std::max(step, axis->tickInterval()));
    axis->setRange(min, max);
    // The first labelled tick is the first multiple of step at or above min: min 1987.3 with step
    // 5 gives ceil(397.46) = 398, so 1990.
    axis->setTickAnchor(std::ceil(min / step) * step);
    axis->setTickInterval(step);
    // Worked example: decimals 1 gives the format "%.1f".
    axis->setLabelFormat(QStringLiteral("%.") + QString::number(decimalsOf(step)) + QStringLiteral("f"));
  };
  ticks(FAxisX, x0, x1, FXTicks, area.width(), true);
  ticks(FAxisY, y0, y1, FYTicks, area.height(), false);
  FCurve->Invalidate();
}

QRectF ChartCanvas::Ranges() const {
  // The rectangle is not flipped: top() is the y minimum and bottom() the y maximum, which
  // SetRanges and the pan code rely on.
  return QRectF(QPointF(FAxisX->min(), FAxisY->min()), QPointF(FAxisX->max(), FAxisY->max()));
}

QString ChartCanvas::Title() const { return FChart->title(); }

void ChartCanvas::UpdateTicks() {
  // At least the chosen number of labelled ticks, at round values.
  const QRectF r = Ranges();
  // Setting the same ranges again recomputes the tick steps for the current counts and plot size.
  SetRanges(r.left(), r.right(), r.top(), r.bottom());
}

QPointF ChartCanvas::ToWidget(double x, double y) const {
  const QRectF area = FChart->plotArea();
  const QPointF inChart(area.left() + (x - FAxisX->min()) / (FAxisX->max() - FAxisX->min()) * area.width(),
                        area.bottom() - (y - FAxisY->min()) / (FAxisY->max() - FAxisY->min()) * area.height());
  // Plot area to scene, then scene to the view's viewport.
  return mapFromScene(FChart->mapToScene(inChart));
}

bool ChartCanvas::ToData(const QPoint& pos, double& x, double& y) const {
  const QRectF area = FChart->plotArea();
  const QPointF p = FChart->mapFromScene(mapToScene(pos));
  // The data values are computed even outside the plot area, extrapolating along the axes; only
  // the return value tells inside from outside.
  x = FAxisX->min() + (p.x() - area.left()) / area.width() * (FAxisX->max() - FAxisX->min());
  y = FAxisY->min() + (area.bottom() - p.y()) / area.height() * (FAxisY->max() - FAxisY->min());
  return area.contains(p);
}

QImage ChartCanvas::Picture() {
  // RGB32 drops the alpha channel.
  QImage image = grab().toImage().convertToFormat(QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setPen(QPen(Qt::black, 0));
  // Width and height minus one put the cosmetic frame on the image's outermost pixels.
  painter.drawRect(0, 0, image.width() - 1, image.height() - 1);
  return image;
}

QRect ChartCanvas::FormulaBox() const {
  const QRectF box = FCurve->FormulaBox();
  // No box drawn gives an empty QRect.
  if (box.isEmpty()) return {};
  return QRect(mapFromScene(FChart->mapToScene(box.topLeft())), mapFromScene(FChart->mapToScene(box.bottomRight())));
}

QPointF ChartCanvas::InChart(const QPoint& pos) const { return FChart->mapFromScene(mapToScene(pos)); }

void ChartCanvas::mousePressEvent(QMouseEvent* event) {
  // Other buttons keep the base view's handling.
  if (event->button() != Qt::LeftButton) return QChartView::mousePressEvent(event);
  // The formula box is taken by the mouse and put where it hides nothing.
  const QPointF inChart = InChart(event->pos());
  // The box is tested before the press state is set, so grabbing it starts no zoom or pan.
  if (FCurve->FormulaBox().contains(inChart)) {
    FMovingFormula = true;
    // The grab offset keeps the box from jumping so that its corner is under the cursor.
    FFormulaGrab = inChart - FCurve->FormulaBox().topLeft();
    setCursor(Qt::ClosedHandCursor);
    return;
  }
  FPressed = true;
  FDragging = false;
  FPressPos = event->pos();
  // The ranges at the press are the fixed base of a pan.
  FPressRanges = Ranges();
}

void ChartCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (FMovingFormula) {
    // The new corner is the cursor minus the grab offset.
    FCurve->MoveFormula(InChart(event->pos()) - FFormulaGrab);
    return;
  }
  double x = 0, y = 0;
  const bool inside = ToData(event->pos(), x, y);
  const bool onFormula = FCurve->FormulaBox().contains(InChart(event->pos()));
  setCursor(onFormula ? Qt::OpenHandCursor : inside ? Qt::CrossCursor : Qt::ArrowCursor);
  // Worked example: x 2003.456 and y 0.123456789 show as "[2003.46, 0.123457]".
  emit positionText(inside ? QStringLiteral("[%1, %2]").arg(x, 0, 'f', 2).arg(y, 0, 'g', 6) : QString());
  if (!FPressed) return;
  // Moves under 4 pixels (Manhattan) still count as a click.
  if (!FDragging && (event->pos() - FPressPos).manhattanLength() < 4) return;
  FDragging = true;
  if (FMouseMode == cmmZoom) {
    // Created once, as a child of the canvas, and reused for later drags.
    if (!FRubberBand) FRubberBand = new QRubberBand(QRubberBand::Rectangle, this);
    FRubberBand->setGeometry(QRect(FPressPos, event->pos()).normalized());
    FRubberBand->show();
  } else if (FMouseMode == cmmPan) {
    const QRectF area = FChart->plotArea();
    // Computed from the press position and ranges each time, not step by step, so rounding does
    // not add up over a drag.
    const QPointF d = event->pos() - FPressPos;
    // Worked example: x 2000..2010 over 500 pixels dragged 50 pixels right gives dx = 1 and ranges
    // 1999..2009, so the data follows the mouse.
    const double dx = d.x() / area.width() * FPressRanges.width();
    const double dy = d.y() / area.height() * FPressRanges.height();
    SetRanges(FPressRanges.left() - dx, FPressRanges.right() - dx, FPressRanges.top() + dy,
              FPressRanges.bottom() + dy);
  }
}

void ChartCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && FMovingFormula) {
    FMovingFormula = false;
    setCursor(Qt::OpenHandCursor);
    return;
  }
  // A release without an own press goes to the base view.
  if (event->button() != Qt::LeftButton || !FPressed) return QChartView::mouseReleaseEvent(event);
  FPressed = false;
  if (FRubberBand) FRubberBand->hide();
  if (!FDragging) {
    double x = 0, y = 0;
    // A click counts only inside the plot area and within both axis ranges.
    if (ToData(event->pos(), x, y) && x >= FAxisX->min() && x <= FAxisX->max() && y >= FAxisY->min() &&
        y <= FAxisY->max())
      emit clicked(x, y);
    return;
  }
  FDragging = false;
  if (FMouseMode == cmmZoom) {
    const QRect band = QRect(FPressPos, event->pos()).normalized();
    // Bands under 4 pixels in either direction are dropped, leaving the ranges as they were.
    if (band.width() < 4 || band.height() < 4) return;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Widget y grows downward, so the band's bottom-left corner holds the data minima and its
    // top-right corner the maxima.
    ToData(band.bottomLeft(), x0, y0);
    ToData(band.topRight(), x1, y1);
    SetRanges(x0, x1, y0, y1);
  }
}

void ChartCanvas::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  if (delta == 0) return;
  if (event->modifiers() & Qt::ControlModifier) {
    // 0.8 zooms in and 1.25 out; they are inverses, so one step in and one out restore the span.
    ZoomAt(event->position(), delta > 0 ? 0.8 : 1.25);
  } else {
    // Turning the wheel down (negative delta) gives +1.
    emit wheelStep(delta < 0 ? 1 : -1);
  }
  // Accepted so that the wheel is not passed on to the base view.
  event->accept();
}

void ChartCanvas::ZoomAt(const QPointF& centre, double factor) {
  double cx = 0, cy = 0;
  // The inside flag is ignored; a centre outside the plot area still works by extrapolation.
  ToData(centre.toPoint(), cx, cy);
  const QRectF r = Ranges();
  // Worked example: range 0..10 with cx 2 and factor 0.8 gives 2 − 1.6 = 0.4 to 2 + 6.4 = 8.4,
  // keeping 2 under the cursor.
  SetRanges(cx - (cx - r.left()) * factor, cx + (r.right() - cx) * factor, cy - (cy - r.top()) * factor,
            cy + (r.bottom() - cy) * factor);
}

void ChartCanvas::leaveEvent(QEvent* event) {
  // Clears the position line when the mouse leaves.
  emit positionText(QString());
  QChartView::leaveEvent(event);
}

void ChartCanvas::resizeEvent(QResizeEvent* event) {
  // The base class runs first so that the plot area has its new size before the ticks are
  // recomputed.
  QChartView::resizeEvent(event);
  // A narrower plot takes fewer tick labels.
  UpdateTicks();
  FCurve->Invalidate();
}

ChartView::ChartView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("chartView"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  FCanvas = new ChartCanvas(this);
  FPosition = new QLabel(this);
  FPosition->setObjectName(QStringLiteral("chartPosition"));
  // The minimum height keeps the empty label's row from collapsing.
  FPosition->setMinimumHeight(FPosition->fontMetrics().height() + 4);
  layout->addWidget(FCanvas, 1);
  layout->addWidget(FPosition);
  connect(FCanvas, &ChartCanvas::positionText, FPosition, &QLabel::setText);
}

}  // namespace qv::app
