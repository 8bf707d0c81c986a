/*
 * Maps where the user is to a handbook page. A table type indexes a fixed list of table pages. A
 * widget is looked up in a list of dialogs and windows by its class name without namespace or by
 * its object name, and the first match gives the page with its anchor.
 */
#include "app/help/HelpTopics.h"

#include <QMetaObject>
#include <QWidget>
#include <array>

#include "app/help/HandbookPages.h"

namespace qv::app {

namespace {

// Entry n is the page of table type n, so the order must follow the numbering of the table types;
// the 13 entries give valid types 0 to 12.
constexpr std::array<const char*, 13> kTablePages = {
    "table-00-seasons.md",           "table-01-apsides-and-nodes.md",
    "table-02-inferior-planets.md",  "table-03-superior-planets.md",
    "table-04-lunar-phases.md",      "table-05-solar-eclipse-canon.md",
    "table-06-lunar-eclipse-canon.md", "table-07-local-solar-eclipses.md",
    "table-08-local-lunar-eclipses.md", "table-09-transits.md",
    "table-10-local-transits.md",    "table-11-rise-culmination-set.md",
    "table-12-twilight.md"};

struct DialogTopic {
  const char* Name;  // class name without namespace, or object name
  const char* Page;
};

// Dialogs and windows are known by their class; the file dialogs of the export and of
// the map's pictures by their object names.
constexpr DialogTopic kDialogTopics[] = {
    {"TableTypeDialog", "getting-started.md#choosing-a-table"},
    {"TimeRangeDialog", "getting-started.md#the-time-range"},
    {"RCSRangeDialog", "getting-started.md#the-time-range"},
    {"BodySelectionDialog", "getting-started.md#the-body"},
    {"TimeShiftModeDialog", "places-and-time-zones.md#time-shift"},
    {"LocationDatabaseDialog", "places-and-time-zones.md#the-location-database"},
    {"PlaceEditorDialog", "places-and-time-zones.md#editing-a-place"},
    {"DSTRulesDialog", "places-and-time-zones.md#daylight-saving-rules"},
    {"DSTRuleEditorDialog", "places-and-time-zones.md#daylight-saving-rules"},
    {"DeltaTDialog", "time-scales-and-delta-t.md#the-delta-t-dialog"},
    {"RefractionDialog", "refraction-and-weather.md#the-refraction-dialog"},
    {"EclipseFilterDialog", "conventions.md#the-eclipse-filter"},
    {"FormattingDialog", "display-formats.md#formatting"},
    {"ColorsDialog", "display-formats.md#colours"},
    {"RiseSetDialog", "table-11-rise-culmination-set.md#conventions"},
    {"RegressionDialog", "chart-and-regression.md#the-regression-curve"},
    {"ChartSettingsDialog", "chart-and-regression.md#chart-settings"},
    {"FindDialog", "getting-started.md#find-value-in-column"},
    {"GoToDialog", "getting-started.md#go-to"},
    {"PrintChoiceDialog", "export-and-printing.md#printing"},
    {"exportDialog", "export-and-printing.md#export"},
    {"RunInVXDialog", "handover.md#the-dialog"},
    {"AboutDialog", "index.md"},
    // Windows of their own beside the main window.
    {"EclipseMapPanel", "eclipse-maps.md"},
    {"savePictureDialog", "eclipse-maps.md#opening-a-map"},
};

// The meta-object gives the class name with its namespace, as in "qv::app::TimeRangeDialog";
// everything up to the last "::" is cut, leaving "TimeRangeDialog", and a name without "::" comes
// back unchanged.
QString ClassName(const QWidget* widget) {
  const QString name = QString::fromLatin1(widget->metaObject()->className());
  const qsizetype colons = name.lastIndexOf(QStringLiteral("::"));
  return colons < 0 ? name : name.mid(colons + 2);
}

}  // namespace

QString TablePage(int tableType) {
  // Any value outside the list falls back to the contents page: -1 or 13 both give "index.md".
  if (tableType < 0 || tableType >= static_cast<int>(kTablePages.size())) return QString::fromLatin1(kContentsPage);
  return QString::fromLatin1(kTablePages[static_cast<std::size_t>(tableType)]);
}

QString DialogPage(const QWidget* dialog) {
  if (!dialog) return {};
  const QString className = ClassName(dialog);
  const QString objectName = dialog->objectName();
  // Entries are tried in order and the first whose name equals the class name or the object name
  // wins, so a widget matching two entries gets the earlier one.
  for (const DialogTopic& topic : kDialogTopics) {
    const QString name = QString::fromLatin1(topic.Name);
    if (name == className || name == objectName) return QString::fromLatin1(topic.Page);
  }
  // Empty for a widget not in the list; the F1 filter then shows the contents for a dialog and
  // does nothing for any other window.
  return {};
}

}  // namespace qv::app
