// The main window's actions, menus, toolbar and the grid's context menu: captions,
// access keys and shortcuts. Commands of later program parts are present and disabled,
// with a tooltip that says so.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDockWidget>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

#include "app/common/ReadableIcons.h"
#include "app/window/GridView.h"
#include "app/window/MainWindow.h"

namespace qv::app {

namespace {

// Appended in parentheses to the tooltip of every command made by LaterAction, and used alone as
// its status-bar tip.
constexpr const char* kNotYet = "Not available in this version yet.";

// The desktop's own icon of that freedesktop name when its theme has one; else ours.
QIcon ThemeIcon(const char* name, QStyle::StandardPixmap fallback) {
  // QIcon::fromTheme returns the fallback when the current icon theme has no icon of that name, so
  // each command given an icon here shows one even without a freedesktop theme.
  return QIcon::fromTheme(QString::fromLatin1(name), QApplication::style()->standardIcon(fallback));
}

}  // namespace

// Works from the caption: every '&' is removed, then an exact trailing "..." is chopped, then the
// shortcut is appended. For example, "C&alculate..." with F9 gives "Calculate (F9)", and "Select
// &row" with no shortcut gives "Select row".
QString CommandToolTip(const QAction& action) {
  QString tip = action.text();
  tip.remove(QLatin1Char('&'));
  if (tip.endsWith(QStringLiteral("..."))) tip.chop(3);
  // NativeText spells the shortcut the way the platform does, so the tooltip matches the menus.
  if (!action.shortcut().isEmpty())
    tip += QStringLiteral(" (") + action.shortcut().toString(QKeySequence::NativeText) + QLatin1Char(')');
  return tip;
}

// The action is owned by the window and keyed in FActions by its object name; Action(name) and the
// three menu builders find commands only through that key. A second action with the same name
// would replace the first in the map, while both stay attached to the window.
QAction* MainWindow::MakeAction(const char* name, const QString& caption, const QKeySequence& shortcut) {
  auto* action = new QAction(caption, this);
  action->setObjectName(QString::fromLatin1(name));
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  action->setToolTip(CommandToolTip(*action));
  FActions[action->objectName()] = action;
  addAction(action);  // shortcuts work while the menu bar or toolbar is hidden
  return action;
}

// A command of a later program part: disabled and marked with the dynamic property "qvLater".
// TriggerCommand and the tooltip refresh in CreateMenus read this property to tell such commands
// apart.
QAction* MainWindow::LaterAction(const char* name, const QString& caption, const QKeySequence& shortcut) {
  QAction* action = MakeAction(name, caption, shortcut);
  action->setEnabled(false);
  action->setProperty("qvLater", true);
  // Keeps the caption and shortcut and adds the note, so "export" reads "Export (Not available in
  // this version yet.)".
  action->setToolTip(action->toolTip() + QStringLiteral(" (") + QString::fromLatin1(kNotYet) + QLatin1Char(')'));
  action->setStatusTip(QString::fromLatin1(kNotYet));
  return action;
}

// Puts the actions into an exclusive group, so checking one unchecks the others, and adds them to
// the menu in the listed order. Their triggered connections stay, so picking an entry both moves
// the check mark and runs its setter.
QActionGroup* MainWindow::MakeChoice(QMenu* menu, std::initializer_list<QAction*> actions) {
  auto* group = new QActionGroup(this);
  group->setExclusive(true);
  for (QAction* action : actions) {
    action->setCheckable(true);
    group->addAction(action);
    menu->addAction(action);
  }
  return group;
}

// Must run before CreateMenus, CreateToolBar and CreateGridMenu, which look every action up by
// name. viewCommand dereferences FTableDock and FChartDock at once, so both docks must already
// exist. The grid lambdas read FGrid only when they are triggered.
void MainWindow::CreateActions() {
  // File (documents, printing and export come with their own parts of the program).
  LaterAction("new", tr("&New..."), QKeySequence(Qt::CTRL | Qt::Key_N))
      ->setIcon(ThemeIcon("document-new", QStyle::SP_FileIcon));
  LaterAction("save", tr("&Save..."), QKeySequence(Qt::CTRL | Qt::Key_S))
      ->setIcon(ThemeIcon("document-save", QStyle::SP_DialogSaveButton));
  LaterAction("saveAs", tr("Save &as..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S))
      ->setIcon(ThemeIcon("document-save-as", QStyle::SP_DialogSaveButton));
  LaterAction("open", tr("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O))
      ->setIcon(ThemeIcon("document-open", QStyle::SP_DialogOpenButton));
  LaterAction("print", tr("&Print..."), QKeySequence(Qt::CTRL | Qt::Key_P))
      ->setIcon(ThemeIcon("document-print", QStyle::SP_ComputerIcon));
  LaterAction("export", tr("&Export..."))->setIcon(ThemeIcon("document-export", QStyle::SP_DriveFDIcon));
  // A second print command under its own name, placed only in the grid's context menu; "print"
  // sits in the File menu and the toolbar.
  LaterAction("printTable", tr("Print..."));
  connect(MakeAction("eventCatalogue", tr("Event &catalogue...")), &QAction::triggered, this,
          &MainWindow::CmdEventCatalogue);
  // Ctrl+Q quits as in every desktop program, through the same question as closing.
  connect(MakeAction("exit", tr("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_Q)), &QAction::triggered, this,
          &QWidget::close);
  // The connect above uses up the returned pointer, so the action is looked up again by name to
  // give it its icon.
  Action(QStringLiteral("exit"))->setIcon(ThemeIcon("application-exit", QStyle::SP_DialogCloseButton));

  // Edit.
  connect(MakeAction("copy", tr("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C)), &QAction::triggered, this,
          &MainWindow::CmdCopy);
  // These grid commands call FGrid only when triggered, and run even while a calculation is going
  // on; only the context menu is blocked then.
  connect(MakeAction("selectAll", tr("Select &all"), QKeySequence(Qt::CTRL | Qt::Key_A)), &QAction::triggered,
          this, [this] { FGrid->SelectAllCells(); });
  connect(MakeAction("selectRow", tr("Select &row")), &QAction::triggered, this,
          [this] { FGrid->SelectCurrentRow(); });
  connect(MakeAction("selectColumn", tr("&Select column")), &QAction::triggered, this,
          [this] { FGrid->SelectCurrentColumn(); });
  QAction* first = MakeAction("goToFirstRow", tr("Go to &first row"));
  connect(first, &QAction::triggered, this, [this] { FGrid->GoToFirstRow(); });
  first->setIcon(ThemeOrReadableGlyph("go-first", QStyle::SP_MediaSkipBackward));
  QAction* goTo = MakeAction("goTo", tr("Go &to..."), QKeySequence(Qt::CTRL | Qt::Key_G));
  connect(goTo, &QAction::triggered, this, &MainWindow::CmdGoTo);
  goTo->setIcon(ThemeIcon("go-jump", QStyle::SP_ArrowForward));
  QAction* last = MakeAction("goToLastRow", tr("Go to &last row"));
  connect(last, &QAction::triggered, this, [this] { FGrid->GoToLastRow(); });
  last->setIcon(ThemeOrReadableGlyph("go-last", QStyle::SP_MediaSkipForward));
  QAction* find = MakeAction("find", tr("F&ind..."), QKeySequence(Qt::CTRL | Qt::Key_F));
  connect(find, &QAction::triggered, this, &MainWindow::CmdFind);
  find->setIcon(ThemeIcon("edit-find", QStyle::SP_FileDialogContentsView));
  connect(MakeAction("findAgain", tr("Fi&nd again"), QKeySequence(Qt::Key_F3)), &QAction::triggered, this,
          &MainWindow::CmdFindAgain);

  // View: commands of their own (the panels' toggles take the panel titles as their
  // captions), checked from the panels' toggles so the marks follow the panels however
  // they are shown or closed.
  const auto viewCommand = [this](const char* name, const QString& caption, const QKeySequence& shortcut,
                                  QDockWidget* dock) {
    // The view command is separate from the dock's own toggle action. It takes the toggle's
    // current state as its initial check mark.
    QAction* view = MakeAction(name, caption, shortcut);
    view->setCheckable(true);
    QAction* toggle = dock->toggleViewAction();
    view->setChecked(toggle->isChecked());
    // triggered carries the new checked state. Showing a panel also raises it, which brings a
    // tabbed panel to the front.
    connect(view, &QAction::triggered, dock, [dock](bool on) {
      dock->setVisible(on);
      if (on) dock->raise();
    });
    // The toggle follows the dock however it is shown or closed, including its title-bar button.
    // The view command's mark is copied from it, and the status and availability are recomputed.
    connect(toggle, &QAction::toggled, this, [this, view](bool on) {
      view->setChecked(on);
      RefreshStatus();
    });
  };
  viewCommand("viewTable", tr("V&iew table"), QKeySequence(Qt::ALT | Qt::Key_F6), FTableDock);
  viewCommand("viewChart", tr("&View chart"), QKeySequence(Qt::ALT | Qt::Key_F7), FChartDock);
  LaterAction("colors", tr("&Colors..."));

  // Settings.
  QAction* calculate = MakeAction("calculate", tr("C&alculate..."), QKeySequence(Qt::Key_F9));
  // F9 opens the table-type dialog and does not recalculate directly; the calculation starts only
  // when the dialog is accepted.
  connect(calculate, &QAction::triggered, this, &MainWindow::CmdCalculate);
  calculate->setIcon(ThemeIcon("view-refresh", QStyle::SP_BrowserReload));
  connect(MakeAction("bodySelection", tr("&Body selection...")), &QAction::triggered, this,
          &MainWindow::CmdBodySelection);
  // The setters return at once when the value is already set, so picking the checked entry again
  // starts no calculation.
  connect(MakeAction("equinoxOfDate", tr("&of date")), &QAction::triggered, this, [this] { SetEquinox(eqOfDate); });
  connect(MakeAction("equinoxJ2000", tr("&J2000")), &QAction::triggered, this, [this] { SetEquinox(eqJ2000); });
  connect(MakeAction("ecliptical", tr("E&cliptical")), &QAction::triggered, this,
          [this] { SetReferenceFrame(rfEcliptical); });
  connect(MakeAction("equatorial", tr("E&quatorial")), &QAction::triggered, this,
          [this] { SetReferenceFrame(rfEquatorial); });
  // kTimeScaleUT and kTimeScaleTD are compared with the engine's TimeScale setting by SetTimeScale
  // and ToggleTimeScale.
  connect(MakeAction("timeScaleUT", tr("&Universal time (UT)")), &QAction::triggered, this,
          [this] { SetTimeScale(kTimeScaleUT); });
  connect(MakeAction("timeScaleTD", tr("&Dynamical time (TD)")), &QAction::triggered, this,
          [this] { SetTimeScale(kTimeScaleTD); });
  connect(MakeAction("timeRange", tr("T&ime range...")), &QAction::triggered, this, &MainWindow::CmdTimeRange);
  connect(MakeAction("timeShiftMode", tr("Time &shift mode..."), QKeySequence(Qt::ALT | Qt::Key_T)),
          &QAction::triggered, this, &MainWindow::CmdTimeShiftMode);
  LaterAction("location", tr("&Location..."));
  LaterAction("refraction", tr("R&efraction..."));
  // Alt+F belongs to the File menu; the filter takes a key nothing else uses.
  LaterAction("eclipseFilter", tr("Ecli&pse filter..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
  connect(MakeAction("azimuthNorth", tr("from &north (navigation)")), &QAction::triggered, this,
          [this] { SetAzimuthMode(amNorth); });
  connect(MakeAction("azimuthSouth", tr("from &south (astronomy)")), &QAction::triggered, this,
          [this] { SetAzimuthMode(amSouth); });
  LaterAction("formatting", tr("F&ormatting..."));
  LaterAction("deltaT", tr("&delta T..."));
  LaterAction("riseAndSet", tr("Rise a&nd set..."));
  // The three toggles are not added to any menu or toolbar built in this file. They exist as named
  // commands for lookup through Action.
  connect(MakeAction("timeScaleToggle", tr("Time scale")), &QAction::triggered, this, &MainWindow::ToggleTimeScale);
  connect(MakeAction("equinoxToggle", tr("Equinox")), &QAction::triggered, this, [this] {
    // Only J2000 switches to "of date"; any other equinox setting switches to J2000.
    SetEquinox(FEngine.GetSettings().Equinox == eqJ2000 ? eqOfDate : eqJ2000);
  });
  connect(MakeAction("azimuthModeToggle", tr("&Azimuth mode")), &QAction::triggered, this, [this] {
    SetAzimuthMode(FEngine.GetSettings().AzimuthMode == amNorth ? amSouth : amNorth);
  });

  // Chart (the chart and the regression come with their own part of the program).
  LaterAction("createDiagram", tr("&Create diagram"), QKeySequence(Qt::Key_F7))
      ->setIcon(ThemeIcon("office-chart-line", QStyle::SP_FileDialogDetailedView));
  LaterAction("regression", tr("&Regression curve..."), QKeySequence(Qt::CTRL | Qt::Key_F7));
  LaterAction("chartSettings", tr("&Settings..."));
  LaterAction("chartPrint", tr("&Print..."));
  LaterAction("chartSave", tr("Save as &graphics file..."));
  LaterAction("chartCopy", tr("Copy"));
  // These are made checkable here so that mouseNone can be checked below, before MakeChoice groups
  // them.
  LaterAction("mouseNone", tr("&No action"))->setCheckable(true);
  LaterAction("mouseZoom", tr("&Zoom"))->setCheckable(true);
  LaterAction("mousePan", tr("&Pan"))->setCheckable(true);
  // Two different resets: the zoom of the mouse actions, and the whole chart.
  LaterAction("mouseReset", tr("&Reset zoom"));
  LaterAction("chartReset", tr("R&eset chart"));
  // Checked before the group exists; MakeChoice keeps the state, so "No action" starts as the
  // chosen mouse action.
  Action(QStringLiteral("mouseNone"))->setChecked(true);

  // Help.
  QAction* documentation = MakeAction("documentation", tr("&Documentation"), QKeySequence(Qt::Key_F1));
  // Topic 0 is the general documentation; ShowDocumentation adds a topic number only for positive
  // topics.
  connect(documentation, &QAction::triggered, this, [this] { ShowDocumentation(0); });
  documentation->setIcon(ThemeIcon("help-contents", QStyle::SP_FileDialogInfoView));
  QAction* tableHelp = MakeAction("tableHelp", tr("&Table help..."), QKeySequence(Qt::CTRL | Qt::Key_F1));
  // The topic is derived from the table type's ordinal: 20 + 10 × type, so type 0 gives 20 and
  // type 3 gives 50. Each type's topic is ten apart from the next and never 0.
  connect(tableHelp, &QAction::triggered, this,
          [this] { ShowDocumentation(20 + 10 * static_cast<int>(FEngine.GetTableType())); });
  tableHelp->setIcon(ThemeIcon("help-contextual", QStyle::SP_MessageBoxQuestion));
  connect(MakeAction("web", tr("&Quorvane on the web")), &QAction::triggered, this, &MainWindow::AskOpenWebPage);
  connect(MakeAction("about", tr("Ab&out...")), &QAction::triggered, this, &MainWindow::ShowAbout);

  // The sibling program's hand-over is offered only when that program is installed.
  LaterAction("runInSibling", tr("&Run in Tessivo"), QKeySequence(Qt::CTRL | Qt::Key_F9))
      ->setIcon(ThemeOrReadableGlyph("system-run", QStyle::SP_MediaPlay));
}

void MainWindow::CreateMenus() {
  // The menu bar, toolbar and grid menu share the same action objects, so enabling, disabling or
  // checking a command changes it in every place at once.
  auto a = [this](const char* name) { return Action(QString::fromLatin1(name)); };
  QMenu* file = menuBar()->addMenu(tr("&File"));
  file->addActions({a("new"), a("save"), a("saveAs"), a("open")});
  // Starts disabled and empty; its entries and its enabling come from the documents part.
  FReopenMenu = file->addMenu(tr("&Reopen"));
  FReopenMenu->setEnabled(false);
  file->addSeparator();
  file->addActions({a("print"), a("export")});
  file->addSeparator();
  file->addAction(a("eventCatalogue"));
  file->addSeparator();
  file->addAction(a("exit"));

  QMenu* edit = menuBar()->addMenu(tr("&Edit"));
  edit->addActions({a("copy"), a("selectAll"), a("selectRow"), a("selectColumn")});
  edit->addSeparator();
  edit->addActions({a("goToFirstRow"), a("goTo"), a("goToLastRow")});
  edit->addSeparator();
  edit->addActions({a("find"), a("findAgain")});

  QMenu* view = menuBar()->addMenu(tr("&View"));
  view->addActions({a("viewTable"), a("viewChart")});
  view->addSeparator();
  view->addAction(a("colors"));

  QMenu* settings = menuBar()->addMenu(tr("&Settings"));
  settings->addAction(a("calculate"));
  settings->addSeparator();
  settings->addAction(a("bodySelection"));
  // Each choice submenu gets an exclusive group. The check marks are set by RefreshStatus from the
  // engine's settings, not here.
  MakeChoice(settings->addMenu(tr("E&quinox")), {a("equinoxOfDate"), a("equinoxJ2000")});
  MakeChoice(settings->addMenu(tr("&Reference frame")), {a("ecliptical"), a("equatorial")});
  MakeChoice(settings->addMenu(tr("Time s&cale")), {a("timeScaleUT"), a("timeScaleTD")});
  // The order of these entries fixes the order in the Settings menu, between the frame and
  // time-scale choices and the azimuth choice.
  settings->addActions(
      {a("timeRange"), a("timeShiftMode"), a("location"), a("refraction"), a("eclipseFilter"), a("riseAndSet")});
  MakeChoice(settings->addMenu(tr("A&zimuth mode")), {a("azimuthNorth"), a("azimuthSouth")});
  settings->addSeparator();
  settings->addActions({a("formatting"), a("deltaT")});

  QMenu* chart = menuBar()->addMenu(tr("&Chart"));
  chart->addActions({a("createDiagram"), a("regression")});
  chart->addSeparator();
  chart->addAction(a("chartSettings"));
  chart->addSeparator();
  chart->addActions({a("chartPrint"), a("chartSave")});
  chart->addSeparator();
  QMenu* mouse = chart->addMenu(tr("M&ouse action"));
  MakeChoice(mouse, {a("mouseNone"), a("mouseZoom"), a("mousePan")});
  mouse->addSeparator();
  mouse->addAction(a("mouseReset"));
  chart->addAction(a("chartReset"));

  QMenu* help = menuBar()->addMenu(tr("&Help"));
  help->addActions({a("documentation"), a("tableHelp"), a("web"), a("about")});

  // Every command's tooltip names its shortcut (some got theirs after they were made),
  // and the menus show the tooltips too.
  for (const auto& [name, action] : FActions)
    if (!action->property("qvLater").toBool()) action->setToolTip(CommandToolTip(*action));
  // findChildren searches recursively, so submenus made with addMenu are included. The grid's
  // context menu is a child of the window, not of the menu bar, and is not reached here.
  for (QMenu* menu : menuBar()->findChildren<QMenu*>()) menu->setToolTipsVisible(true);
}

void MainWindow::CreateToolBar() {
  auto a = [this](const char* name) { return Action(QString::fromLatin1(name)); };
  FToolBar = addToolBar(tr("Toolbar"));
  // QMainWindow::saveState and restoreState identify toolbars by object name, so the toolbar's
  // place can be kept only with a name.
  FToolBar->setObjectName(QStringLiteral("toolbar"));
  FToolBar->addActions({a("new"), a("save"), a("open"), a("export"), a("print")});
  FToolBar->addSeparator();
  FToolBar->addActions({a("goToFirstRow"), a("goTo"), a("goToLastRow"), a("find")});
  FToolBar->addSeparator();
  FToolBar->addActions({a("calculate"), a("createDiagram"), a("runInSibling")});
  FToolBar->addSeparator();
  FToolBar->addActions({a("documentation"), a("tableHelp")});
  FToolBar->addSeparator();
  FToolBar->addAction(a("exit"));
}

// Needs FGrid to exist for the connect. customContextMenuRequested is emitted only when the grid's
// context menu policy is Qt::CustomContextMenu.
void MainWindow::CreateGridMenu() {
  auto a = [this](const char* name) { return Action(QString::fromLatin1(name)); };
  FGridMenu = new QMenu(this);
  FGridMenu->addActions({a("copy"), a("selectAll"), a("selectColumn"), a("selectRow")});
  FGridMenu->addSeparator();
  FGridMenu->addActions({a("goToFirstRow"), a("goTo"), a("goToLastRow")});
  FGridMenu->addSeparator();
  FGridMenu->addActions({a("export"), a("printTable"), a("createDiagram"), a("runInSibling")});
  connect(FGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    // No menu while a calculation runs, so none of its commands can be started from here on a
    // table that is being rewritten.
    if (FEngine.GetCalculating()) return;
    // The request position is given in the viewport's coordinates, so it is mapped to global
    // coordinates from the viewport, not from the grid widget.
    FGridMenu->popup(FGrid->viewport()->mapToGlobal(pos));
  });
}

}  // namespace qv::app
