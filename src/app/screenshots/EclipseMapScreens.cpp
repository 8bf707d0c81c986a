/*
 * Sets an observer place, then for each shot calculates a canon table over 800 days centred on a
 * Julian Day. It finds the row whose column 1 is nearest that day, moves the grid there and opens
 * that row's map through the map part. The panel is resized to the shot's size, the view is fitted
 * to the whole eclipse and the panel goes to save. A row that cannot be found, or a map that
 * cannot be shown, ends the run at once with false. A failed save only makes the result false.
 */
#include "app/screenshots/EclipseMapScreens.h"

#include <QAction>
#include <QApplication>
#include <cmath>

#include "app/maps/EclipseMapPanel.h"
#include "app/maps/EclipseMapPart.h"
#include "app/maps/EclipseMapView.h"
#include "app/window/GridView.h"
#include "app/window/MainWindow.h"
#include "tables/DataTable.h"
#include "time/Calendars.h"

namespace qv::app {
namespace {

// The data row whose value in column `id` is nearest to `value`; -1 when none.
int RowNearest(const TTableEngine& engine, std::uint32_t id, double value) {
  // Linear scan; ties keep the earlier row. E.g. values 100, 105, 110 and value 106 give distances
  // 6, 1, 4, so the row holding 105 wins.
  const TSimpleDataSeries* series = engine.DataTable().SeriesByID(id);
  if (!series) return -1;
  int best = -1;
  for (int i = series->GetFirstIdx(); i <= series->GetLastIdx(); ++i)
    if (best < 0 || std::fabs(static_cast<double>(series->Item(i).GetValue()) - value) <
                        std::fabs(static_cast<double>(series->Item(best).GetValue()) - value))
      best = i;
  return best;
}

}  // namespace

bool SaveEclipseMapScreens(MainWindow& window, const std::function<bool(QWidget&, const QString&)>& save) {
  EclipseMapPart* part = AttachEclipseMaps(window);
  TTableEngine& engine = window.Engine();
  // A copy of the current location; only the place name, latitude and longitude change.
  TObserverData dallas = engine.GetSettings().Location;
  dallas.SetPlace("Dallas (United States)");
  dallas.SetGeoLatitude(DegToRad(32.7767L));
  dallas.SetGeoLongitude(DegToRad(96.7970L));  // west positive
  const struct {
    const char* Name;
    TTableType Type;
    std::uint8_t Body;
    double JD;  // TD, near greatest eclipse
    QSize Size;
  } shots[] = {
      {"eclipse-map-2024-04-08-total", tt5MCSE, bcSun, 2460409.26, QSize(1100, 760)},
      {"eclipse-map-2023-10-14-annular", tt5MCSE, bcSun, 2460232.25, QSize(1100, 760)},
      {"eclipse-map-2025-03-14-lunar", tt5MCLE, bcMoon, 2460748.79, QSize(1100, 760)},
      // The size the window opens at the first time: the legend wraps.
      {"eclipse-map-2024-04-08-opening-size", tt5MCSE, bcSun, 2460409.26, QSize(1000, 720)},
  };
  bool ok = true;
  for (const auto& shot : shots) {
    window.RunCalculation([&] {
      engine.SetLocation(dallas);
      engine.SetTableType(shot.Type);
      engine.SetBody(shot.Body);
      // 400 days either side keeps the wanted eclipse inside the table's span.
      engine.SetJDStart(shot.JD - 400);
      engine.SetJDStop(shot.JD + 400);
      engine.CalculateTable();
      return true;
    });
    const int row = RowNearest(engine, 1, shot.JD);
    if (row < 0) return false;
    // GoToGridRow takes a grid row, two more than the data row index found here.
    window.Grid()->GoToGridRow(row + 2);
    // Lets the row change be handled before the command's enabled state is read.
    QApplication::processEvents();
    if (!part->Command()->isEnabled() || !part->ShowCurrentRow()) return false;
    EclipseMapPanel* panel = part->Panel();
    panel->resize(shot.Size);
    // Lets the new size take effect before the view fits the eclipse into it.
    QApplication::processEvents();
    panel->View()->ShowWholeEclipse();
    ok = save(*panel, QString::fromLatin1(shot.Name)) && ok;
  }
  part->Panel()->close();
  return ok;
}

}  // namespace qv::app
