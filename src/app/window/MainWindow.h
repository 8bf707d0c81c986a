#pragma once
// The main window: the table panel with the grid, the chart panel, the menu bar, the
// toolbar, the grid's context menu and the nine-panel status line. It owns the table
// engine; every command changes settings through the engine's setters and ends in a
// new calculation, after which the status and the availability of the commands are
// recomputed from the engine's state.
#include <QByteArray>
#include <QMainWindow>
#include <QMap>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/window/AppFolders.h"
#include "app/window/QtEngineHost.h"
#include "tables/StatusPanelCommands.h"
#include "tables/TableEngine.h"

class QAction;
class QActionGroup;
class QDockWidget;
class QLabel;
class QMenu;
class QToolBar;

namespace qv::app {

class FindDialog;
class GridView;
class StatusPanelsBar;

// The tooltip of a command: its caption without the access key and the dots, and its
// shortcut, as in "Calculate (F9)".
QString CommandToolTip(const QAction& action);

// Twelve months from the current month: where a rise and set table starts unless the
// user's settings say otherwise.
TRCSRange CurrentMonthRange();

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(const AppFolders& folders, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Opens the catalogue; on failure shows "Error opening database." with the reason
  // and returns false (the window stays, with no table).
  bool ConnectCatalogue(const QString& file);
  // The start-up table: the seasons of 1900 to 2000 in TD with the start-up settings.
  void CalculateDefaultTable();

  // Runs a command that may end in a calculation. A cancelled calculation leaves the
  // previous table and settings; an error is shown by the general error handler.
  // Returns the command's result (false when cancelled or failed).
  bool RunCalculation(const std::function<bool()>& command);

  TTableEngine& Engine() { return FEngine; }
  const AppFolders& Folders() const { return FFolders; }
  GridView* Grid() const { return FGrid; }
  StatusPanelsBar* Status() const { return FStatus; }
  QDockWidget* TableDock() const { return FTableDock; }
  QDockWidget* ChartDock() const { return FChartDock; }
  FindDialog* Finder() const { return FFindDialog; }
  QtEngineHost& Host() { return FHost; }
  // Every action by its object name ("calculate", "goTo", "find", ...).
  QAction* Action(const QString& name) const;
  QMenu* GridContextMenu() const { return FGridMenu; }
  // The "Reopen" submenu of the File menu (its entries belong to the documents part).
  QMenu* ReopenMenu() const { return FReopenMenu; }

  // Recomputes the status line, the panel caption and the availability and check
  // marks of every command, then tells the attached parts (statusRefreshed).
  void RefreshStatus();
  // The availability of the commands for the current table and grid cell.
  TCommandAvailability Availability() const;

  // Parts of the program attach to the window through these: a part takes over a
  // command that is shown as "not available yet" (its tooltip is restored and the
  // part enables it from then on, typically on statusRefreshed), puts its widget into
  // the chart panel, and follows the calculations through the signals below.
  QAction* TakeOverCommand(const QString& name);
  // The places window, attached by its part: the table-type dialogs open it from their
  // place. Empty until attached.
  using LocationEditor = std::function<bool(QWidget* parent, TObserverData& observer)>;
  void SetLocationEditor(LocationEditor editor) { FLocationEditor = std::move(editor); }
  const LocationEditor& GetLocationEditor() const { return FLocationEditor; }
  void SetChartWidget(QWidget* widget);
  // Size and place of the program's other windows by name ("EclipseMap", as
  // QWidget::saveGeometry gives them): a part keeps its window's here, the
  // configuration stores them between runs. Empty for a window not kept yet.
  QByteArray WindowGeometry(const QString& name) const { return FWindowGeometries.value(name); }
  void SetWindowGeometry(const QString& name, const QByteArray& geometry) { FWindowGeometries[name] = geometry; }
  const QMap<QString, QByteArray>& WindowGeometries() const { return FWindowGeometries; }

  // Commands (also reached from the status line and the tests).
  void CmdCalculate();
  void CmdTimeRange();
  void CmdBodySelection();
  void CmdTimeShiftMode();
  void CmdGoTo();
  void CmdFind();
  void CmdFindAgain();
  void CmdCopy();
  void RunPanelCommand(int panel);

 signals:
  // After every refresh of the status (and of the availability of the commands).
  void statusRefreshed();
  // A calculation starts to rewrite the table: the chart is to be cleared.
  void chartCleared();
  // A calculation ended (also a cancelled one, with the previous table back): the
  // chart is to be rebuilt from the chosen columns.
  void chartRebuild();
  // The grid's current cell changed (no calculation running).
  void currentCellChanged();
  // The window is about to close (the configuration is to be written).
  void closing();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Construction (MainWindowActions.cpp).
  QAction* MakeAction(const char* name, const QString& caption, const QKeySequence& shortcut = {});
  QAction* LaterAction(const char* name, const QString& caption, const QKeySequence& shortcut = {});
  QActionGroup* MakeChoice(QMenu* menu, std::initializer_list<QAction*> actions);
  void CreateActions();
  void CreateMenus();
  void CreateToolBar();
  void CreateGridMenu();

  // Settings changed by a command, then a new calculation.
  void ApplyAndCalculate(const std::function<void()>& change);
  void SetTimeScale(int scale);
  void ToggleTimeScale();
  void SetEquinox(TEquinox equinox);
  void SetReferenceFrame(TReferenceFrame frame);
  void SetAzimuthMode(TAzimuthMode mode);
  void SwitchToUTAndTimeShift();
  void ShowNotYet(const QString& command);
  // Runs a command by its action (a panel click), or says it is not available yet.
  void TriggerCommand(const QString& name);
  void ShowError(const QString& message);
  void ShowDocumentation(int topic);
  void AskOpenWebPage();
  void ShowAbout();
  // Text of the current row's instant (Go To's field).
  QString CurrentInstantText();

  AppFolders FFolders;
  QtEngineHost FHost;
  TTableEngine FEngine;
  GridView* FGrid = nullptr;
  QDockWidget* FTableDock = nullptr;
  QDockWidget* FChartDock = nullptr;
  QLabel* FChartCaption = nullptr;
  StatusPanelsBar* FStatus = nullptr;
  QToolBar* FToolBar = nullptr;
  QMenu* FGridMenu = nullptr;
  QMenu* FReopenMenu = nullptr;
  FindDialog* FFindDialog = nullptr;
  std::map<QString, QAction*> FActions;
  bool FRecalculating = false;
  bool FChartRebuildPending = false;

 public:
  // Set by the chart part: the chart has both axes chosen (regression available).
  void SetChartAxesChosen(bool chosen) { FChartAxesChosen = chosen; }

 private:
  bool FChartAxesChosen = false;
  LocationEditor FLocationEditor;
  QMap<QString, QByteArray> FWindowGeometries;
};

}  // namespace qv::app
