#pragma once
// The chart panel's drawing: a Qt Charts chart with a decimal-year x axis and a value
// y axis, on which one item paints the plotted column (line pieces and markers,
// thinned to what the pixels can show), the regression curve and its formula box, and
// the vertical cross-hair of the grid's current row. It zooms (rubber band, Ctrl +
// wheel) and pans by its mouse mode; a click, a plain wheel turn and the mouse position
// are reported to the chart part, which moves the grid.
#include <QChartView>
#include <QWidget>
#include <memory>

#include "chart/ChartPlot.h"
#include "tables/ChartSettings.h"

class QLabel;
class QRubberBand;
class QValueAxis;

namespace qv::app {

class ChartCurveItem;

// Black or a near white, whichever reads better on `background`.
QColor ContrastingInk(const QColor& background);

class ChartCanvas : public QChartView {
  Q_OBJECT

 public:
  explicit ChartCanvas(QWidget* parent = nullptr);
  ~ChartCanvas() override;

  // Shows a drawn plot with the plot's and the regression's look; ranges fitted.
  void ShowPlot(const TChartPlot& plot, const TPlotInfo& info, const TRegressionInfo& regression);
  // Empty chart: no curves, no captions, both axes 0..1, cross-hair hidden.
  void Clear();
  // Background, axis colours, label ticks and grid.
  void ApplySettings(const TChartSettings& settings);
  void SetMouseMode(TChartMouseMode mode) { FMouseMode = mode; }
  TChartMouseMode MouseMode() const { return FMouseMode; }
  // Back to the fitted ranges of the plot shown.
  void ResetZoom();
  // The vertical cross-hair at a decimal year (off the chart when none).
  void SetCrossHair(std::optional<double> year);
  std::optional<double> CrossHair() const { return FCrossHair; }

  // Shown ranges (x in decimal years).
  void SetRanges(double x0, double x1, double y0, double y1);
  QRectF Ranges() const;
  // A data point as a position in the widget, and back.
  QPointF ToWidget(double x, double y) const;
  bool ToData(const QPoint& pos, double& x, double& y) const;
  const TChartPlot& Plot() const { return FPlot; }
  QString Title() const;

  // The chart as a picture of the widget's size with a one-pixel black frame.
  QImage Picture();
  // The regression's formula box as shown (widget coordinates), empty when hidden. The
  // user drags it with the left button to wherever it hides no point.
  QRect FormulaBox() const;

 signals:
  // A left click inside both axis ranges, in data coordinates.
  void clicked(double x, double y);
  // A wheel turn without Ctrl: +1 one row down, -1 one row up.
  void wheelStep(int step);
  // The mouse position text ("[x, y]"), empty outside the plot area.
  void positionText(const QString& text);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void UpdateTicks();
  void ZoomAt(const QPointF& centre, double factor);
  QPointF InChart(const QPoint& pos) const;

  QChart* FChart;
  QValueAxis* FAxisX;
  QValueAxis* FAxisY;
  ChartCurveItem* FCurve;
  QRubberBand* FRubberBand = nullptr;
  TChartPlot FPlot;
  TChartMouseMode FMouseMode = cmmNone;
  std::optional<double> FCrossHair;
  int FXTicks = 5;
  int FYTicks = 5;
  QPoint FPressPos;
  QRectF FPressRanges;
  bool FPressed = false;
  bool FDragging = false;
  bool FMovingFormula = false;
  QPointF FFormulaGrab;
};

// The panel: the canvas and the mouse-position line below it.
class ChartView : public QWidget {
  Q_OBJECT

 public:
  explicit ChartView(QWidget* parent = nullptr);
  ChartCanvas* Canvas() const { return FCanvas; }
  QLabel* PositionLine() const { return FPosition; }

 private:
  ChartCanvas* FCanvas;
  QLabel* FPosition;
};

}  // namespace qv::app
