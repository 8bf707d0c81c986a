#include "app/window/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDockWidget>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <clocale>
#include <exception>

#include "app/common/DialogHabits.h"
#include "app/common/ReadableIcons.h"
#include "app/table/FindDialog.h"
#include "app/window/CatalogueDialog.h"
#include "app/window/CatalogueSetup.h"
#include "app/window/GridModel.h"
#include "app/window/GridView.h"
#include "app/window/ProgramIcon.h"
#include "app/window/StatusPanelsBar.h"
#include "tables/ColumnToolTips.h"
#include "tables/StatusPanelToolTips.h"
#include "tables/StandardGenerators.h"
#include "time/Calendars.h"
#include "time/DeltaT.h"
#include "time/MonthRange.h"

namespace qv::app {

namespace {

constexpr const char* kChartNoData = "Chart: (no data)";
constexpr int kDefaultFromYear = 1900;
constexpr int kDefaultToYear = 2000;

}  // namespace

TRCSRange CurrentMonthRange() {
  const QDate today = QDate::currentDate();
  TRCSRange range;
  range.YearStart = today.year();
  range.MonthStart = today.month();
  range.NumMonths = 12;
  CompleteMonthRange(range);
  return range;
}

TTableSettings FirstStartSettings() {
  TTableSettings s;
  s.TableType = ttEquinoxesAndSolstices;
  s.Body = bcSun;
  s.JDStart = static_cast<double>(EpochToJD(kDefaultFromYear));
  s.JDStop = static_cast<double>(EpochToJD(kDefaultToYear));
  s.TimeScale = kTimeScaleTD;
  s.RCSRange = CurrentMonthRange();
  return s;
}

MainWindow::MainWindow(const AppFolders& folders, QWidget* parent)
    : QMainWindow(parent),
      FFolders(folders),
      FHost(this),
      FEngine(FHost, ProgramDeltaTModel()),
      FExportFolder(folders.Export) {
  // Numbers always with "." and no thousands separator, whatever the system's locale
  // (the toolkit takes the user's locale at start).
  QLocale::setDefault(QLocale::c());
  std::setlocale(LC_NUMERIC, "C");
  setObjectName(QStringLiteral("mainWindow"));
  setWindowTitle(QStringLiteral("Quorvane"));
  setWindowIcon(ProgramIcon());
  setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
  RegisterStandardGenerators(FEngine);
  FEngine.SetRCSRange(CurrentMonthRange());

  FGrid = new GridView(FEngine.Grid(), [this] { return FEngine.GetCalculating(); }, this);
  FGrid->Model()->SetColumnToolTips([this](int column) {
    if (FEngine.GetCalculating()) return QString();
    return QString::fromStdString(GridColumnToolTip(FEngine.GetTableType(), FEngine.DataTable(), column));
  });
  FTableDock = new QDockWidget(tr("Ephemeris data"), this);
  FTableDock->setObjectName(QStringLiteral("tablePanel"));
  FTableDock->setWidget(FGrid);
  FTableDock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                          QDockWidget::DockWidgetFloatable);
  addDockWidget(Qt::LeftDockWidgetArea, FTableDock);

  // The chart panel: the column chart comes with its own part of the program.
  auto* chart = new QWidget(this);
  auto* chartLayout = new QVBoxLayout(chart);
  FChartCaption = new QLabel(QString::fromLatin1(kChartNoData), chart);
  FChartCaption->setAlignment(Qt::AlignCenter);
  chartLayout->addWidget(FChartCaption);
  FChartDock = new QDockWidget(QString::fromLatin1(kChartNoData), this);
  FChartDock->setObjectName(QStringLiteral("chartPanel"));
  FChartDock->setWidget(chart);
  addDockWidget(Qt::RightDockWidgetArea, FChartDock);
  FChartDock->hide();
  // The panels' close and float buttons stay readable under a dark palette.
  auto* panelStyle = new ReadableTitleButtonsStyle;
  panelStyle->setParent(this);
  FTableDock->setStyle(panelStyle);
  FChartDock->setStyle(panelStyle);
  // A layout without the chart panel (a document written by the command line, the
  // standard layout) leaves it a few pixels wide: it opens at a usable width.
  connect(FChartDock, &QDockWidget::visibilityChanged, this, [this](bool visible) {
    if (visible) QMetaObject::invokeMethod(this, &MainWindow::GiveChartUsableWidth, Qt::QueuedConnection);
  });
  // The docks fill the window; no central widget of its own.
  auto* centre = new QWidget(this);
  centre->setMaximumSize(0, 0);
  setCentralWidget(centre);

  FStatus = new StatusPanelsBar(this);
  setStatusBar(FStatus);
  connect(FStatus, &StatusPanelsBar::panelClicked, this, &MainWindow::RunPanelCommand);

  CreateActions();
  CreateMenus();
  CreateToolBar();
  CreateGridMenu();
  FFindDialog = new FindDialog(this);

  FHost.OnStatusChanged = [this] { RefreshStatus(); };
  FHost.OnChartCleared = [this] {
    // The engine starts to rewrite its grid: the view lets go of it.
    if (!FRecalculating) {
      FRecalculating = true;
      FGrid->BeginRecalculation();
    }
    FChartDock->setWindowTitle(QString::fromLatin1(kChartNoData));
    if (FChartCaption) FChartCaption->setText(QString::fromLatin1(kChartNoData));
    emit chartCleared();
  };
  // The chart is rebuilt once the grid shows the new rows (end of RunCalculation).
  FHost.OnChartRebuild = [this] { FChartRebuildPending = true; };
  connect(FGrid, &GridView::currentCellChanged, this, [this] {
    if (FEngine.GetCalculating()) return;
    RefreshStatus();
    emit currentCellChanged();
  });
  resize(1180, 720);
  // The first size fits the screen, also when the screen is small or scaled.
  FitToScreen(this);
  // Every dialog of the program gets access keys, leaves its lists with Tab and fits
  // on the screen, whichever part of the program it comes from.
  qApp->installEventFilter(new DialogHabits(this));
  RefreshStatus();
}

MainWindow::~MainWindow() {
  // The grid reads the engine's cells; it goes before the engine does.
  FHost.OnStatusChanged = nullptr;
  FHost.OnChartCleared = nullptr;
  // Closing the window hides the panels; their toggles must not refresh a status
  // whose grid is already gone.
  disconnect(FTableDock->toggleViewAction(), nullptr, this, nullptr);
  disconnect(FChartDock->toggleViewAction(), nullptr, this, nullptr);
  delete FTableDock;
}

QAction* MainWindow::Action(const QString& name) const {
  auto it = FActions.find(name);
  return it == FActions.end() ? nullptr : it->second;
}

bool MainWindow::ConnectCatalogue(const QString& file) {
  try {
    FEngine.ConnectCatalogue(file.toStdString());
    FCatalogueInUse = file;
    return true;
  } catch (const std::exception&) {
    ShowError(tr("Error opening database.\n%1\n\nThe event catalogue can be built or chosen with\n"
                 "File > Event catalogue..., or built in a terminal with\nquorvane-cli catalogue build")
                  .arg(file));
    return false;
  }
}

bool MainWindow::UseCatalogue(const QString& file, bool chosen) {
  if (FEngine.GetCalculating()) return false;
  const QString previous = FCatalogueInUse;
  if (!ConnectCatalogue(file)) {
    // The engine let go of the one it had: it comes back.
    FCatalogueInUse.clear();
    if (!previous.isEmpty()) {
      try {
        FEngine.ConnectCatalogue(previous.toStdString());
        FCatalogueInUse = previous;
      } catch (const std::exception&) {
      }
    }
    RefreshStatus();
    return false;
  }
  if (chosen) {
    ChooseCatalogue(FFolders, file);
    emit catalogueChosen(file);
  }
  const int before = FCalculations;
  emit catalogueConnected();
  if (FCalculations == before) {
    if (FEngine.GetHasCalculated())
      ApplyAndCalculate([] {});
    else
      CalculateDefaultTable();
  }
  return true;
}

bool MainWindow::OfferMissingCatalogue() {
  if (FCatalogueDeclined) return false;
  const QString file = FFolders.CatalogueBuild;
  if (OfferCatalogueBuild(this, file, FFolders.Program, CatalogueOffer::TableWanted) && ConnectCatalogue(file))
    return true;
  // One command may calculate more than once (a document that fails is calculated back):
  // one question is enough.
  FCatalogueDeclined = true;
  QTimer::singleShot(0, this, [this] { FCatalogueDeclined = false; });
  return false;
}

void MainWindow::CmdEventCatalogue() {
  if (FEngine.GetCalculating()) return;
  CatalogueDialog dialog(*this);
  dialog.exec();
}

void MainWindow::CalculateDefaultTable() {
  RunCalculation([this] {
    const TTableSettings start = FirstStartSettings();
    FEngine.SetTableType(start.TableType);
    FEngine.SetBody(start.Body);
    FEngine.SetJDStart(start.JDStart);
    FEngine.SetJDStop(start.JDStop);
    FEngine.CalculateTable();
    return true;
  });
}

bool MainWindow::RunCalculation(const std::function<bool()>& command) {
  if (FEngine.GetCalculating()) return false;  // one calculation at a time
  // Every table comes from the catalogue: without one, its build is offered again.
  if (!FEngine.Query().IsConnected() && !OfferMissingCatalogue()) return false;
  ++FCalculations;
  bool result = false;
  try {
    result = command();
    // A catalogue built for fewer years or tables cuts the table short: said until
    // the next calculation, so that the table does not pass for a whole one.
    if (result) {
      if (!FCatalogueGapShown.isEmpty() && statusBar()->currentMessage() == FCatalogueGapShown)
        statusBar()->clearMessage();
      FCatalogueGapShown = QString::fromStdString(FEngine.CatalogueGap());
      if (!FCatalogueGapShown.isEmpty()) statusBar()->showMessage(FCatalogueGapShown);
    }
  } catch (const ECalculationCancelled&) {
    statusBar()->showMessage(tr("Calculation cancelled; the previous table is kept."), 5000);
  } catch (const std::exception& e) {
    ShowError(QString::fromStdString(e.what()));
  }
  if (FRecalculating) {
    FRecalculating = false;
    const bool otherTable = FEngine.GetTableType() != FShownTableType;
    FShownTableType = FEngine.GetTableType();
    FGrid->EndRecalculation(otherTable);
  }
  RefreshStatus();
  if (FChartRebuildPending) {
    FChartRebuildPending = false;
    emit chartRebuild();
  }
  return result;
}

void MainWindow::ApplyAndCalculate(const std::function<void()>& change) {
  RunCalculation([this, &change] {
    change();
    FEngine.CalculateTable();
    return true;
  });
}

TCommandAvailability MainWindow::Availability() const {
  TTableState state = FEngine.TableState();
  const int col = FGrid->CurrentColumn();
  state.CurrentColumnPlotable =
      col >= 0 && col < static_cast<int>(FEngine.GetPlotableCols().size()) &&
      FEngine.GetPlotableCols().test(static_cast<std::size_t>(col));
  state.ChartAxesChosen = FChartAxesChosen;
  return CommandAvailability(FEngine.GetSettings(), state);
}

QAction* MainWindow::TakeOverCommand(const QString& name) {
  QAction* action = Action(name);
  if (!action || !action->property("qvLater").toBool()) return action;
  action->setProperty("qvLater", false);
  action->setToolTip(CommandToolTip(*action));
  action->setStatusTip(QString());
  action->setEnabled(true);
  return action;
}

void MainWindow::SetChartWidget(QWidget* widget) {
  QWidget* old = FChartDock->widget();
  FChartDock->setWidget(widget);
  FChartCaption = nullptr;
  delete old;
}

void MainWindow::GiveChartUsableWidth() {
  if (!FChartDock->isVisible() || FChartDock->isFloating()) return;
  const Qt::DockWidgetArea area = dockWidgetArea(FChartDock);
  if (area != Qt::LeftDockWidgetArea && area != Qt::RightDockWidgetArea) return;
  // Tabbed with the table it has the whole width already.
  if (!tabifiedDockWidgets(FChartDock).isEmpty()) return;
  if (FChartDock->width() >= width() / 4) return;
  const int chart = std::max(FChartDock->minimumSizeHint().width(), width() * 2 / 5);
  // Both panels at once: the table gives up what the chart takes.
  if (FTableDock->isVisible() && !FTableDock->isFloating() && dockWidgetArea(FTableDock) != area)
    resizeDocks({FTableDock, FChartDock}, {std::max(1, width() - chart), chart}, Qt::Horizontal);
  else
    resizeDocks({FChartDock}, {chart}, Qt::Horizontal);
}

void MainWindow::RefreshStatus() {
  const TTableSettings& s = FEngine.GetSettings();
  const TStatusPanels& panels = FEngine.GetStatusPanels();
  FStatus->SetPanels(panels);
  // Each panel says in words what its code means and what a click on it does.
  for (int i = 0; i < static_cast<int>(panels.size()); ++i)
    FStatus->Panel(i)->setToolTip(QString::fromStdString(StatusPanelToolTip(i, s, panels)));
  FTableDock->setWindowTitle(QString::fromStdString(FEngine.TableTitle()));
  // A calculated table without rows says why, in the grid and on the status line.
  const QString empty = !FEngine.GetCalculating() && !FEngine.GetHasData() && FEngine.Grid().GetRowCount() > 0
                            ? QString::fromStdString(EmptyTableText(s))
                            : QString();
  FGrid->SetNote(empty);
  FStatus->SetNote(empty);
  const TCommandAvailability can = Availability();
  const bool idle = !FEngine.GetCalculating();
  auto enable = [this, idle](const char* name, bool on) {
    if (QAction* action = Action(QString::fromLatin1(name)))
      if (!action->property("qvLater").toBool()) action->setEnabled(idle && on);
  };
  auto check = [this](const char* name, bool on) {
    if (QAction* action = Action(QString::fromLatin1(name))) action->setChecked(on);
  };
  enable("timeScaleToggle", can.TimeScaleToggle);
  enable("timeScaleUT", can.TimeScaleChoice);
  enable("timeScaleTD", can.TimeScaleChoice);
  enable("bodySelection", can.BodySelection);
  enable("equinoxOfDate", can.Equinox);
  enable("equinoxJ2000", can.Equinox);
  enable("equinoxToggle", can.Equinox);
  enable("ecliptical", can.ReferenceFrame);
  enable("equatorial", can.ReferenceFrame);
  enable("timeShiftMode", can.TimeShiftMode);
  enable("azimuthNorth", can.AzimuthMode);
  enable("azimuthSouth", can.AzimuthMode);
  enable("azimuthModeToggle", can.AzimuthMode);
  for (const char* name : {"copy", "selectAll", "selectRow", "selectColumn", "goToFirstRow", "goTo", "goToLastRow"})
    enable(name, can.TableCommands);
  const TDataSeries* found = FEngine.GetDSFind();
  enable("findAgain", can.TableCommands && found && found->GetCanFindAgain());
  enable("find", can.Find);
  enable("calculate", true);
  enable("eventCatalogue", true);
  enable("timeRange", true);
  check("equinoxJ2000", s.Equinox == eqJ2000);
  check("equinoxOfDate", s.Equinox != eqJ2000);
  check("ecliptical", can.CheckedEcliptical);
  check("equatorial", !can.CheckedEcliptical);
  check("timeScaleUT", can.CheckedUT);
  check("timeScaleTD", !can.CheckedUT);
  check("azimuthNorth", can.CheckedNorth);
  check("azimuthSouth", !can.CheckedNorth);
  emit statusRefreshed();
}

void MainWindow::ShowError(const QString& message) {
  // The program's one error handler: the message, and nothing is lost.
  QMessageBox::critical(this, QApplication::applicationName(), MessageText(message.toStdString()));
}

void MainWindow::ShowNotYet(const QString& command) {
  QString name = command;
  name.remove(QLatin1Char('&'));
  QMessageBox::information(this, QApplication::applicationName(),
                           tr("\"%1\" is not available in this version yet.").arg(name));
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (FEngine.GetCalculating()) {
    event->ignore();  // the progress window's Cancel ends a calculation first
    return;
  }
  emit closing();
  QMainWindow::closeEvent(event);
}

}  // namespace qv::app
