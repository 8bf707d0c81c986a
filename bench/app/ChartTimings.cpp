// Timings of the column chart on the offscreen platform:
//   QT_QPA_PLATFORM=offscreen qv_chart_timings --catalogue FILE
// charts the Moon's perigee distance over the whole allowed range (the longest column
// of the catalogue) and prints the time to fit and draw it, to repaint it, and to
// redraw after zooming in and back out; then the same for a synthetic column of
// 300,000 rows drawn by the same canvas.
#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QStandardPaths>
#include <clocale>
#include <cmath>
#include <cstdio>

#include "app/chart/ChartPart.h"
#include "app/chart/ChartView.h"
#include "app/program/MainWindowParts.h"
#include "app/window/AppFolders.h"
#include "app/window/GridView.h"
#include "app/window/MainWindow.h"
#include "time/Calendars.h"

namespace {

// Returns milliseconds. repaint() paints the viewport at once, and processEvents() lets any events
// that the paint queued run inside the timed span.
double Repaint(qv::app::ChartCanvas& canvas) {
  QElapsedTimer clock;
  clock.start();
  canvas.viewport()->repaint();
  QApplication::processEvents();
  return clock.nsecsElapsed() / 1e6;
}

// Ranges() is read once, so every zoom window is cut from the unzoomed range. Each window is 1/20
// of the width (mid ± width/40), and each in-and-out pair ends with ResetZoom.
void ZoomTimings(qv::app::ChartCanvas& canvas, const char* what) {
  const QRectF all = canvas.Ranges();
  double zoomIn = 0, zoomOut = 0;
  for (int i = 0; i < 5; ++i) {
    // Centres fall at 0.2, 0.32, 0.44, 0.56 and 0.68 of the width, so no window touches either
    // edge of the range.
    const double mid = all.left() + all.width() * (0.2 + 0.12 * i);
    canvas.SetRanges(mid - all.width() / 40, mid + all.width() / 40, all.top(), all.bottom());
    // Each of the five passes adds a fifth of its time, so the printed values are means.
    zoomIn += Repaint(canvas) / 5;
    canvas.ResetZoom();
    zoomOut += Repaint(canvas) / 5;
  }
  std::printf("%s: redraw zoomed in to 1/20 of the range %.1f ms, back to the whole range %.1f ms\n", what, zoomIn,
              zoomOut);
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // Test mode keeps QStandardPaths away from the user's real folders. The C locale in both Qt and
  // the C library fixes the decimal point.
  QStandardPaths::setTestModeEnabled(true);
  QLocale::setDefault(QLocale::c());
  std::setlocale(LC_NUMERIC, "C");
  QString catalogue;
  const QStringList args = QApplication::arguments();
  // Only a "--catalogue" that has a following value counts, and a later one overrides an earlier
  // one.
  for (int i = 1; i + 1 < args.size(); ++i)
    if (args[i] == QLatin1String("--catalogue")) catalogue = args[i + 1];
  qv::app::AppFolders folders = qv::app::SetUpFolders();
  // Without the option, the catalogue that SetUpFolders found is used.
  if (!catalogue.isEmpty()) folders.Catalogue = catalogue;
  qv::app::SetUpDeltaT(folders);
  const auto openedWindow = qv::app::OpenMainWindow(folders);
  qv::app::MainWindow& window = *openedWindow;
  window.resize(1280, 800);
  window.show();
  // Exits with 1 before any timing if the catalogue cannot be connected.
  if (!window.ConnectCatalogue(folders.Catalogue)) return 1;
  window.RunCalculation([&] {
    qv::TTableEngine& engine = window.Engine();
    engine.SetTableType(qv::ttPeriapsisAndApoapsis);
    engine.SetBody(qv::bcMoon);
    engine.SetJDStart(625673.5);
    engine.SetJDStop(2816787.5);
    engine.CalculateTable();
    return true;
  });
  auto* part = window.findChild<qv::app::ChartPart*>(QStringLiteral("chartPart"));
  qv::app::ChartCanvas& canvas = *part->View()->Canvas();
  window.Grid()->setCurrentIndex(window.Grid()->model()->index(0, 3));
  // The regression settings are copied out, changed and written back, so the order-2 fit is part
  // of the timed CreateDiagram.
  qv::TRegressionInfo regression = window.Engine().GetRegressionInfo();
  regression.ShowRegressionLine = true;
  regression.Order = 2;
  window.Engine().SetRegressionInfo(regression);
  QElapsedTimer clock;
  clock.start();
  part->CreateDiagram();
  const double fit = clock.nsecsElapsed() / 1e6;
  const double first = Repaint(canvas);
  std::printf("Moon's perigee distance, %zu rows: create diagram with the parabola %.1f ms, first paint %.1f ms, "
              "repaint %.1f ms\n",
              canvas.Plot().Points.X.size(), fit, first, Repaint(canvas));
  ZoomTimings(canvas, "  perigee distance");

  // 300,000 synthetic rows through the same canvas.
  qv::TChartPlot plot;
  plot.HasData = true;
  for (int i = 0; i < 300000; ++i) {
    plot.Points.X.push_back(-3000 + i * 0.02);
    // The two sines add ±25000 and ±3000 to 380000, so Y stays within 352000..408000, the YRange
    // set below.
    plot.Points.Y.push_back(380000 + 25000 * std::sin(i * 0.9) + 3000 * std::sin(i * 0.013));
    plot.Points.JD.push_back(static_cast<double>(qv::EpochToJD(plot.Points.X.back())));
    plot.Points.Rows.push_back(i);
  }
  // A single line start at index 0 covers all the points.
  plot.Points.LineStarts = {0};
  // X runs from -3000 to -3000 + 299999 × 0.02 = 2999.98, inside this range.
  plot.XRange = {-3000, 3000};
  plot.YRange = {352000, 408000};
  clock.restart();
  canvas.ShowPlot(plot, window.Engine().GetPlotInfo(), window.Engine().GetRegressionInfo());
  const double show = Repaint(canvas) + clock.nsecsElapsed() / 1e6;
  std::printf("synthetic column, 300000 rows: show and first paint %.1f ms, repaint %.1f ms\n", show, Repaint(canvas));
  ZoomTimings(canvas, "  synthetic column");
  return 0;
}
