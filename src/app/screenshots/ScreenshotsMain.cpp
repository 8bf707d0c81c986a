// Renders the main window with each of the twelve table types, and each dialog of the
// window, to PNG files, so the screens can be looked at without a display:
//   QT_QPA_PLATFORM=offscreen quorvane-screenshots --catalogue FILE --out FOLDER
// With "--variant dark" (a dark palette) or "--variant NAME" under another screen or
// scale (QT_SCALE_FACTOR), the same pictures named NAME-*.png, each window at the size
// it opens with on that screen.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLocale>
#include <QStandardPaths>
#include <QWidget>
#include <clocale>
#include <cstdio>
#include <functional>

#include "app/common/DarkTheme.h"
#include "app/handover/RunInVXDialog.h"
#include "app/help/HandbookPages.h"
#include "app/program/MainWindowParts.h"
#include "app/screenshots/ChartScreens.h"
#include "app/screenshots/EclipseMapScreens.h"
#include "app/screenshots/HelpScreens.h"
#include "app/screenshots/LocationScreens.h"
#include "app/screenshots/OutputScreens.h"
#include "app/settings/ColorsDialog.h"
#include "app/settings/DeltaTDialog.h"
#include "app/settings/FormattingDialog.h"
#include "app/settings/RefractionDialog.h"
#include "app/settings/RiseSetDialog.h"
#include "app/table/BodySelectionDialog.h"
#include "app/table/EclipseFilterDialog.h"
#include "app/table/FindDialog.h"
#include "app/table/GoToDialog.h"
#include "app/table/RCSRangeDialog.h"
#include "app/table/TableTypeDialog.h"
#include "app/table/TimeRangeDialog.h"
#include "app/table/TimeShiftModeDialog.h"
#include "app/window/AboutDialog.h"
#include "app/window/AppFolders.h"
#include "app/window/CatalogueDialog.h"
#include "app/window/GridView.h"
#include "app/window/MainWindow.h"
#include "app/window/ProgressWindow.h"
#include "bridge/HandOverBuilders.h"
#include "time/Calendars.h"
#include "time/DeltaT.h"
#include "time/MonthRange.h"

namespace {

using qv::app::MainWindow;

// FromYear and ToYear become Julian Days through EpochToJD; FromYear also gives the rise-and-set
// month range, and a UT shot also turns on the time shift mode.
struct TableShot {
  const char* Name;
  qv::TTableType Type;
  std::uint8_t Body;
  double FromYear;
  double ToYear;
  int TimeScale;
};

// One table of each type over a span that fills the window.
const TableShot kTables[] = {
    {"00-seasons", qv::ttEquinoxesAndSolstices, qv::bcSun, 1990, 2010, qv::kTimeScaleTD},
    {"01-apsides-moon", qv::ttPeriapsisAndApoapsis, qv::bcMoon, 2024, 2026, qv::kTimeScaleTD},
    {"02-elongations-venus", qv::ttConjunctionsAndElongations, qv::bcVenus, 2000, 2030, qv::kTimeScaleUT},
    {"03-oppositions-mars", qv::ttConjunctionsAndOppositions, qv::bcMars, 1990, 2040, qv::kTimeScaleUT},
    {"04-lunar-phases", qv::ttLunarPhases, qv::bcMoon, 2025, 2027, qv::kTimeScaleUT},
    {"05-solar-canon", qv::tt5MCSE, qv::bcSun, 2000, 2030, qv::kTimeScaleTD},
    {"06-lunar-canon", qv::tt5MCLE, qv::bcMoon, 2000, 2030, qv::kTimeScaleTD},
    {"07-local-solar-eclipses", qv::ttSE, qv::bcSun, 1950, 2060, qv::kTimeScaleUT},
    {"08-local-lunar-eclipses", qv::ttLE, qv::bcMoon, 2000, 2040, qv::kTimeScaleUT},
    {"09-transits-geocentric", qv::ttGT, qv::bcMercury, 1950, 2060, qv::kTimeScaleTD},
    {"10-transits-local", qv::ttTT, qv::bcVenus, 1940, 2060, qv::kTimeScaleUT},
    {"11-rise-culmination-set", qv::ttRCS, qv::bcMoon, 2026, 2026, qv::kTimeScaleUT},
    {"12-twilight", qv::ttTwilight, qv::bcSun, 2026, 2026, qv::kTimeScaleUT},
};

// Where the pictures go: the folder and the variant's prefix of their names.
struct ShotFolder {
  QString Folder;
  QString Prefix;
};

// Runs pending events first so the widget is laid out and painted before it is grabbed. E.g.
// folder "screenshots", prefix "dark-" and name "00-seasons" give
// "screenshots/dark-00-seasons.png".
bool Save(QWidget& widget, const ShotFolder& folder, const QString& name) {
  QApplication::processEvents();
  const QString file = folder.Folder + QLatin1Char('/') + folder.Prefix + name + QStringLiteral(".png");
  const bool ok = widget.grab().save(file);
  std::fprintf(ok ? stdout : stderr, "%s %s\n", ok ? "wrote" : "cannot write", qPrintable(file));
  return ok;
}

// Shows a dialog without its own event loop, saves it, closes it.
bool SaveDialog(QWidget& dialog, const ShotFolder& folder, const QString& name) {
  // As the program shows it: at its own size unless it was given one, fitted to the
  // screen when it shows.
  if (!dialog.testAttribute(Qt::WA_Resized)) dialog.adjustSize();
  // Shown without exec(), so no modal loop holds up the run.
  dialog.show();
  const bool ok = Save(dialog, folder, name);
  // Closed after the grab so the next dialog is saved alone.
  dialog.close();
  return ok;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quorvane"));
  QStandardPaths::setTestModeEnabled(true);  // the user's own folders stay untouched
  // Numbers are formatted with a point by both the toolkit and the C library, so the pictures do
  // not depend on the machine's locale.
  QLocale::setDefault(QLocale::c());
  std::setlocale(LC_NUMERIC, "C");
  // One fixed font, so the pictures come out the same on each machine.
  QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));

  QString catalogue, variant;
  ShotFolder folder{QStringLiteral("screenshots"), QString()};
  const QStringList args = QApplication::arguments();
  // Reads option and value in pairs; an unknown pair is skipped, a lone last argument is ignored
  // and a repeated option keeps its last value.
  for (int i = 1; i + 1 < args.size(); i += 2) {
    if (args[i] == QLatin1String("--catalogue")) catalogue = args[i + 1];
    if (args[i] == QLatin1String("--out")) folder.Folder = args[i + 1];
    if (args[i] == QLatin1String("--variant")) variant = args[i + 1];
  }
  // Set before any window exists, so every window takes the dark palette.
  if (variant == QLatin1String("dark")) qv::app::UseDarkDesktopTheme();
  if (!variant.isEmpty()) folder.Prefix = variant + QLatin1Char('-');
  QDir().mkpath(folder.Folder);
  qv::app::AppFolders folders = qv::app::SetUpFolders();
  if (!catalogue.isEmpty()) folders.Catalogue = catalogue;
  // Its returned message is not used here.
  qv::app::SetUpDeltaT(folders);

  const auto openedWindow = OpenMainWindow(folders);
  MainWindow& window = *openedWindow;
  // The usual pictures at a fixed size; a variant's at the size the window opens with.
  if (variant.isEmpty()) window.resize(1280, 800);
  window.show();
  // Without a connected catalogue no picture is written and the exit code is 1.
  if (!window.ConnectCatalogue(folders.Catalogue)) return 1;
  bool ok = true;
  qv::TTableEngine& engine = window.Engine();
  for (const TableShot& shot : kTables) {
    window.RunCalculation([&] {
      engine.SetTableType(shot.Type);
      engine.SetBody(shot.Body);
      engine.SetJDStart(static_cast<double>(qv::EpochToJD(shot.FromYear)));
      engine.SetJDStop(static_cast<double>(qv::EpochToJD(shot.ToYear)));
      // The month range starts at the integer part of FromYear.
      engine.SetRCSRange(qv::YearMonthRange(static_cast<std::int32_t>(shot.FromYear)));
      engine.SetTimeScale(shot.TimeScale);
      // UT tables get the time shift mode tsmSTZDST, TD tables none.
      engine.SetTimeShiftMode(shot.TimeScale == qv::kTimeScaleUT ? qv::tsmSTZDST : qv::tsmNone);
      engine.CalculateTable();
      return true;
    });
    ok = Save(window, folder, QString::fromLatin1(shot.Name)) && ok;
  }

  // The dialogs, over the last table.
  qv::app::TableTypeDialog tableType(engine.GetSettings(), engine.D(), &window);
  ok = SaveDialog(tableType, folder, QStringLiteral("dialog-table-type-rcs")) && ok;
  // The second dialog is built from the first dialog's settings after the canon type is selected,
  // so it shows the canon's page; the engine stays unchanged.
  tableType.Model().SelectType(qv::tt5MCSE);
  qv::app::TableTypeDialog canon(tableType.Model().Settings(), engine.D(), &window);
  ok = SaveDialog(canon, folder, QStringLiteral("dialog-table-type-canon")) && ok;
  qv::app::TimeRangeDialog range(engine.GetSettings().JDStart, engine.GetSettings().JDStop, engine.D(), &window);
  ok = SaveDialog(range, folder, QStringLiteral("dialog-time-range")) && ok;
  qv::app::RCSRangeDialog rcsRange(engine.GetSettings().RCSRange, &window);
  ok = SaveDialog(rcsRange, folder, QStringLiteral("dialog-time-range-rcs")) && ok;
  // Lists the bodies allowed for the rise, culmination and set table, with the engine's body
  // selected.
  qv::app::BodySelectionDialog bodies(qv::TableTypeAllowedBodies(qv::ttRCS), engine.GetBody(), &window);
  ok = SaveDialog(bodies, folder, QStringLiteral("dialog-body-selection")) && ok;
  qv::app::TimeShiftModeDialog shift(engine.GetSettings().TimeShiftMode, engine.GetSettings().Location, &window);
  ok = SaveDialog(shift, folder, QStringLiteral("dialog-time-shift-mode")) && ok;
  qv::app::GoToDialog goTo(QStringLiteral("2026.5000"), engine.D(), &window);
  ok = SaveDialog(goTo, folder, QStringLiteral("dialog-go-to")) && ok;
  window.Finder()->SetColumn(QStringLiteral("Distance of the Moon at perigee"));
  ok = SaveDialog(*window.Finder(), folder, QStringLiteral("dialog-find")) && ok;
  qv::app::RefractionDialog refraction(engine.RefractionTable(), &window);
  ok = SaveDialog(refraction, folder, QStringLiteral("dialog-refraction")) && ok;
  qv::TEclipseFilterInfo filter;
  filter.IsFiltered = true;
  filter.Saros = "136,145";
  filter.Magnitude = 0.5;
  qv::app::EclipseFilterDialog solarFilter(0, filter, &window);
  ok = SaveDialog(solarFilter, folder, QStringLiteral("dialog-eclipse-filter-solar")) && ok;
  qv::app::EclipseFilterDialog lunarFilter(3, qv::TEclipseFilterInfo(), &window);
  ok = SaveDialog(lunarFilter, folder, QStringLiteral("dialog-eclipse-filter-lunar")) && ok;
  // A copy with RCSMode changed, so the dialog shows that mode while the engine keeps its own.
  qv::TTableSettings critical = engine.GetSettings();
  critical.RCSMode = qv::amCriticalAlt;
  qv::app::RiseSetDialog riseSet(critical, &window);
  ok = SaveDialog(riseSet, folder, QStringLiteral("dialog-rise-and-set")) && ok;
  qv::app::FormattingDialog formatting(engine.GetSettings(), &window);
  ok = SaveDialog(formatting, folder, QStringLiteral("dialog-formatting")) && ok;
  qv::app::ColorsDialog colors(engine.GetColors(), &window);
  ok = SaveDialog(colors, folder, QStringLiteral("dialog-colors")) && ok;
  qv::app::DeltaTDialog deltaT(qv::ProgramDeltaTModel(), folders.DeltaT.toStdString(), &window);
  ok = SaveDialog(deltaT, folder, QStringLiteral("dialog-delta-t")) && ok;
  // Rejected after its picture so none of its edits are kept.
  deltaT.reject();
  qv::app::CatalogueDialog catalogueDialog(window);
  ok = SaveDialog(catalogueDialog, folder, QStringLiteral("dialog-event-catalogue")) && ok;
  // Every window of these screens is shown, saved and closed through SaveDialog.
  ok = qv::app::SaveOutputScreens(window, [&](QWidget& w, const QString& name) { return SaveDialog(w, folder, name); }) && ok;
  ok = qv::app::SaveLocationScreens(&window, folders, [&](QWidget& w, const QString& name) {
    return SaveDialog(w, folder, name);
  }) && ok;
  ok = qv::app::SaveChartScreens(window, [&](QWidget& w, const QString& name) {
    // The main window is only saved: SaveDialog would close it.
    return &w == &window ? Save(window, folder, name) : SaveDialog(w, folder, name);
  }) && ok;
  // Built over whatever table the chart screens left in the engine; only its offered columns are
  // added.
  qv::TRunInVXDlgModel runIn(&engine.D());
  for (int col : qv::OfferedColumns(engine.GetTableType(), engine.GetBody()))
    runIn.AddSeries(engine.DataTable().DataSeriesByID(static_cast<std::uint32_t>(col)));
  // Starts at the first series and its first row.
  runIn.SetSelSeriesIdx(0);
  runIn.SetStartIndex(0);
  qv::app::RunInVXDialog runInDialog(runIn, &window);
  ok = SaveDialog(runInDialog, folder, QStringLiteral("dialog-run-in-tessivo")) && ok;
  qv::app::AboutDialog about(&window);
  ok = SaveDialog(about, folder, QStringLiteral("dialog-about")) && ok;
  qv::app::ProgressWindow progress(&window);
  ok = SaveDialog(progress, folder, QStringLiteral("window-progress")) && ok;
  // Saved with Save, not SaveDialog, because SaveHelpScreens sizes and shows the help window
  // itself and it is not closed here.
  ok = qv::app::SaveHelpScreens(qv::app::HandbookFolder(folders.Program),
                                [&](QWidget& w, const QString& name) { return Save(w, folder, name); }) &&
       ok;
  // Last: the eclipse maps change the table and the observer.
  ok = qv::app::SaveEclipseMapScreens(window, [&](QWidget& w, const QString& name) { return Save(w, folder, name); }) && ok;
  // 1 when any picture failed, though every later picture was still written.
  return ok ? 0 : 1;
}
