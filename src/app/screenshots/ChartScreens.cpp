/*
 * For three table types, calculates a table over a span of years in dynamical time and makes one
 * grid cell current. It sets Detect360 and charts the cell's column with a regression of the
 * shot's order and time unit, then hands the whole window to save. After the loop it saves the
 * regression and chart settings dialogs, built from the engine's last state, and hides the chart
 * dock. A missing chart part returns false before anything is calculated. A failed save only makes
 * the result false, and the loop goes on.
 */
#include "app/screenshots/ChartScreens.h"

#include <QAction>
#include <QDockWidget>

#include "app/chart/ChartPart.h"
#include "app/chart/ChartSettingsDialog.h"
#include "app/chart/RegressionDialog.h"
#include "app/window/GridView.h"
#include "app/window/MainWindow.h"
#include "time/Calendars.h"

namespace qv::app {

bool SaveChartScreens(MainWindow& window, const std::function<bool(QWidget&, const QString&)>& save) {
  // Column is the grid column made current; Order and Unit go into the regression settings.
  struct Shot {
    const char* Name;
    TTableType Type;
    std::uint8_t Body;
    double From, To;
    int Column, Order;
    double Unit;
  };
  const Shot shots[] = {
      {"chart-00-seasons-tropical-year", ttEquinoxesAndSolstices, bcSun, 1940, 2060, 2, 1, 365.25},
      {"chart-01-apsides-moon-perigee", ttPeriapsisAndApoapsis, bcMoon, 1990, 2030, 3, 2, 36525},
      {"chart-04-lunar-phases-full-moon-ra", ttLunarPhases, bcMoon, 2020, 2030, 6, 1, 365.25},
  };
  auto* part = window.findChild<ChartPart*>(QStringLiteral("chartPart"));
  if (!part) return false;
  bool ok = true;
  TTableEngine& engine = window.Engine();
  for (const Shot& shot : shots) {
    window.RunCalculation([&] {
      engine.SetTableType(shot.Type);
      engine.SetBody(shot.Body);
      engine.SetJDStart(static_cast<double>(EpochToJD(shot.From)));
      engine.SetJDStop(static_cast<double>(EpochToJD(shot.To)));
      engine.SetTimeScale(kTimeScaleTD);
      engine.CalculateTable();
      return true;
    });
    // The current cell is set before CreateDiagram; the plot settings go in before CreateDiagram
    // and the regression settings before DrawChart.
    window.Grid()->setCurrentIndex(window.Grid()->model()->index(5, shot.Column));
    TPlotInfo plot = engine.GetPlotInfo();
    plot.Detect360 = true;
    engine.SetPlotInfo(plot);
    part->CreateDiagram();
    TRegressionInfo regression = engine.GetRegressionInfo();
    regression.ShowRegressionLine = true;
    regression.Order = shot.Order;
    regression.UnitOfTime = shot.Unit;
    engine.SetRegressionInfo(regression);
    part->DrawChart();
    // save is called before the && so every shot is saved even after a failure.
    ok = save(window, QString::fromLatin1(shot.Name)) && ok;
  }
  // Both dialogs show the settings left by the last shot.
  RegressionDialog regression(engine.GetRegressionInfo(), &window);
  ok = save(regression, QStringLiteral("dialog-regression")) && ok;
  ChartSettingsDialog settings(engine.GetChartSettings(), engine.GetPlotInfo(), &window);
  ok = save(settings, QStringLiteral("dialog-chart-settings")) && ok;
  window.ChartDock()->hide();
  return ok;
}

}  // namespace qv::app
