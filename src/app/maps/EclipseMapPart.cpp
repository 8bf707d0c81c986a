/*
 * Adds one "Eclipse map" command to the main window and shows the current row's eclipse on a map.
 * Refresh enables the command only when the engine is idle, the table is one of the eclipse tables
 * and a data row is current. When the command runs, ShowCurrentRow reads the row's lunation and
 * asks the catalogue for that eclipse's map source. It passes the source and the table's place to
 * a panel that is made on the first call and reused afterwards. The panel's size and place are
 * kept in the window's configuration under one name.
 */
#include "app/maps/EclipseMapPart.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <cmath>

#include "app/maps/EclipseMapPanel.h"
#include "app/window/GridView.h"
#include "app/window/MainWindow.h"
#include "ephemeris/EphemerisContext.h"
#include "tables/DataTable.h"
#include "tables/EclipseMapSource.h"
#include "tables/TableTypes.h"
#include "time/DeltaT.h"

namespace qv::app {
namespace {

// The lunation column of the tables whose rows are eclipses: ID 3 in both canons, ID 1
// in both local eclipse tables. Nothing for other tables.
struct TEclipseRows {
  // The ID of the series in the data table that holds the lunation; Lunar selects lunar rather
  // than solar elements in the catalogue query.
  std::uint32_t LunationColumn = 0;
  bool Lunar = false;
};

// Refresh only checks whether a value comes back, to enable the command; ShowCurrentRow uses its
// column and kind.
std::optional<TEclipseRows> EclipseRows(TTableType type) {
  switch (type) {
    case tt5MCSE: return TEclipseRows{3, false};
    case tt5MCLE: return TEclipseRows{3, true};
    case ttSE: return TEclipseRows{1, false};
    case ttLE: return TEclipseRows{1, true};
    default: return std::nullopt;
  }
}

// The name under which the configuration keeps the map window's size and place.
constexpr const char* kGeometryName = "EclipseMap";

}  // namespace

// The window is the part's QObject parent, so the part lives as long as the window and
// AttachEclipseMaps can find it with findChild.
EclipseMapPart::EclipseMapPart(MainWindow& window) : QObject(&window), FWindow(window) {
  setObjectName(QStringLiteral("eclipseMapPart"));
  FAction = new QAction(tr("Eclipse &map"), &window);
  FAction->setObjectName(QStringLiteral("eclipseMap"));
  FAction->setToolTip(tr("Eclipse map: where the eclipse of the current row can be seen"));
  window.addAction(FAction);
  connect(FAction, &QAction::triggered, this, [this] { ShowCurrentRow(); });
  // In the Chart menu after the diagram commands, and on the grid's context menu.
  if (QAction* diagram = window.Action(QStringLiteral("regression"))) {
    // The command goes right after "regression" in each menu that holds that action, except the
    // grid's context menu. Example: with actions [a, regression, b], at = 1, so it goes before b;
    // with [a, regression], at + 1 equals the size, and nullptr appends it at the end.
    for (QObject* o : diagram->associatedObjects())
      if (auto* menu = qobject_cast<QMenu*>(o); menu && menu != window.GridContextMenu()) {
        const QList<QAction*> actions = menu->actions();
        const qsizetype at = actions.indexOf(diagram);
        menu->insertAction(at + 1 < actions.size() ? actions[at + 1] : nullptr, FAction);
      }
  }
  window.GridContextMenu()->addAction(FAction);
  // The enabled state is worked out again after each status refresh and each move of the current
  // cell.
  connect(&window, &MainWindow::statusRefreshed, this, &EclipseMapPart::Refresh);
  connect(&window, &MainWindow::currentCellChanged, this, &EclipseMapPart::Refresh);
  Refresh();
}

void EclipseMapPart::Refresh() {
  const TTableEngine& engine = FWindow.Engine();
  // CurrentDataRow is below zero when no data row is current, which keeps the command disabled.
  FAction->setEnabled(!engine.GetCalculating() && EclipseRows(engine.GetTableType()) &&
                      FWindow.Grid()->CurrentDataRow() >= 0);
}

bool EclipseMapPart::ShowCurrentRow() {
  TTableEngine& engine = FWindow.Engine();
  const std::optional<TEclipseRows> rows = EclipseRows(engine.GetTableType());
  const int row = FWindow.Grid()->CurrentDataRow();
  const TSimpleDataSeries* lunations = rows ? engine.DataTable().SeriesByID(rows->LunationColumn) : nullptr;
  // A table that is not an eclipse table, a missing lunation column, or a row outside the series'
  // index range returns false here without a message.
  if (!lunations || row < lunations->GetFirstIdx() || row > lunations->GetLastIdx()) return false;
  // The lunation is rounded to the nearest whole number, so a stored 1234.9999 becomes 1235.
  const int lunation = static_cast<int>(std::lround(static_cast<double>(lunations->Item(row).GetValue())));
  std::optional<TEclipseMapSource> source;
  try {
    const TEphemerisContext ctx(ProgramDeltaTModel());
    source = EclipseMapByLunation(engine.Query(), lunation, rows->Lunar, ctx);
  } catch (const std::exception& e) {
    QMessageBox::warning(&FWindow, tr("Eclipse map"), QString::fromStdString(e.what()));
    return false;
  }
  if (!source) {
    QMessageBox::information(&FWindow, tr("Eclipse map"),
                             tr("The catalogue holds no elements of this eclipse (lunation %1).").arg(lunation));
    return false;
  }
  // The panel is created only once, with the land file under the program folder and the export
  // folder; later calls reuse it, so its zoom and window stay in place.
  if (!FPanel) {
    FPanel = new EclipseMapPanel(FWindow.Folders().Program + QStringLiteral("/Places/Land.txt"),
                                 FWindow.Folders().Export, &FWindow);
    // The size and place the user gave the window last, this run or the one before.
    if (const QByteArray geometry = FWindow.WindowGeometry(QString::fromLatin1(kGeometryName)); !geometry.isEmpty())
      FPanel->restoreGeometry(geometry);
    // Each move or resize of the panel writes its geometry back, so the next run opens it the same
    // way.
    connect(FPanel, &EclipseMapPanel::geometryChanged, this, [this] {
      FWindow.SetWindowGeometry(QString::fromLatin1(kGeometryName), FPanel->saveGeometry());
    });
  }
  const TObserverData& place = engine.GetSettings().Location;
  const std::string name = place.GetPlace().empty() ? std::string("observer") : place.GetPlace();
  // Latitude and longitude are turned from radians into degrees, and the longitude is negated for
  // the map's east-positive convention, the same sign change LocalCircumstancesText makes going
  // the other way.
  FPanel->ShowEclipse(std::move(*source),
                      TMapObserver{static_cast<double>(RadToDeg(place.GetGeoLatitude())),
                                   -static_cast<double>(RadToDeg(place.GetGeoLongitude())), name});
  // Showing, raising and activating also bring back to the front a panel that is already open
  // behind other windows.
  FPanel->show();
  FPanel->raise();
  FPanel->activateWindow();
  return true;
}

// Calling it again on the same window returns the existing part rather than adding a second
// command.
EclipseMapPart* AttachEclipseMaps(MainWindow& window) {
  if (auto* part = window.findChild<EclipseMapPart*>()) return part;
  return new EclipseMapPart(window);
}

}  // namespace qv::app
