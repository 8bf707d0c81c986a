// What a user of any desktop program expects of the window: no shortcut used twice,
// an access key on every button and field caption of every dialog, one message for a
// value confirmed with Return, the window fitted to the screen, default colours that
// follow a dark palette, and names for a screen reader on the grid's header cells,
// the status panels and the chart.
#include <QAccessible>
#include <QDate>
#include <QDialog>
#include <QDockWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QPushButton>
#include <ctime>
#include <map>
#include <set>

#include "app/AppTestSupport.h"
#include "app/chart/ChartView.h"
#include "app/common/DialogHabits.h"
#include "app/places/DSTRuleEditorDialog.h"
#include "app/places/PlaceEditorDialog.h"
#include "app/settings/ColorsDialog.h"
#include "app/settings/FormattingDialog.h"
#include "app/settings/RefractionDialog.h"
#include "app/settings/RiseSetDialog.h"
#include "app/table/EclipseFilterDialog.h"
#include "app/table/FindDialog.h"
#include "app/table/GoToDialog.h"
#include "app/table/RCSRangeDialog.h"
#include "app/table/TableTypeDialog.h"
#include "app/table/TimeRangeDialog.h"
#include "app/table/TimeShiftModeDialog.h"
#include "app/window/GridModel.h"
#include "app/window/GridView.h"
#include "app/window/ProgressWindow.h"
#include "app/window/StatusPanelsBar.h"
#include "observer/DSTRuleEditorModel.h"
#include "observer/PlaceEditorModel.h"
#include "observer/PlacesStore.h"
#include "tables/TableGenerator.h"

using namespace qv;
using namespace qv::test;
using app::MainWindow;

namespace {

// Closes every message box as it shows and counts them, until destroyed.
class MessageCounter {
 public:
  MessageCounter() {
    // Every 5 ms the active modal widget is checked; a message box found is counted, its text kept
    // and closed, so code that waits on a box does not block the test.
    QObject::connect(&FTimer, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        ++FCount;
        FLast = box->text();
        // Closing ends the box's modal loop; a further box shows on a later tick and is counted as
        // well, so two boxes for one action give a count of two.
        box->close();
      }
    });
    FTimer.start(5);
  }
  int Count() const { return FCount; }
  const QString& Last() const { return FLast; }

 private:
  // The timer is a member, so the polling stops when the counter is destroyed and boxes after that
  // are left open.
  QTimer FTimer;
  int FCount = 0;
  QString FLast;
};

// The access keys of a shown dialog's buttons, group boxes and field captions: every
// one has one where a letter of it is still free, and no key is used twice.
void CheckAccessKeys(QDialog& dialog) {
  // The dialog is shown and events processed first, so its widgets are in the state a user sees
  // before their captions are read.
  dialog.show();
  QApplication::processEvents();
  // keys maps each access key to the first caption that took it; without holds the captions that
  // have none, judged only once all keys are known.
  std::map<QChar, QString> keys;
  QStringList without;
  std::set<QWidget*> captioned;
  // MnemonicOf returns a null QChar for text with no marked key; such text is set aside here, not
  // failed at once.
  const auto take = [&](const QString& text) {
    const QChar key = app::MnemonicOf(text);
    if (key.isNull()) {
      without.append(text);
      return;
    }
    // emplace keeps the first caption for a key, so a second caption with the same key fails and
    // the message names both.
    const auto [it, fresh] = keys.emplace(key, text);
    QVERIFY2(fresh, qPrintable(dialog.objectName() + QStringLiteral(": \"") + text + QStringLiteral("\" and \"") +
                               it->second + QStringLiteral("\" share a key")));
  };
  // A label with a buddy lends its key to the field, so the buddy is recorded and skipped below: a
  // button captioned by a label is not counted twice.
  for (QLabel* label : dialog.findChildren<QLabel*>())
    if (label->buddy() && !label->text().isEmpty()) {
      captioned.insert(label->buddy());
      take(label->text());
    }
  for (QGroupBox* box : dialog.findChildren<QGroupBox*>())
    if (!box->title().isEmpty()) take(box->title());
  // QAbstractButton covers push buttons, check boxes and radio buttons alike.
  for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
    if (!button->text().isEmpty() && !captioned.count(button)) take(button->text());
  // A caption without a key passes only if each of its letters and digits is already some other
  // caption's key, e.g. "OK" passes when O and K are both taken elsewhere.
  for (const QString& text : without)
    for (const QChar c : text)
      QVERIFY2(!c.isLetterOrNumber() || keys.count(c.toLower()),
               qPrintable(dialog.objectName() + QStringLiteral(": no access key in \"") + text + '"'));
  dialog.close();
}

// CPU time of this thread in seconds: what the calculation itself spends, whatever
// else the machine runs.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  // Seconds and nanoseconds are joined into one value, e.g. 2 s and 500000000 ns give 2.5.
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A table of many rows written in no time: its columns then take a while to
// measure. `AfterRows` runs once the rows are written.
class ManyRowsGenerator : public TTableGenerator {
 public:
  // 100000 rows of 8 columns make 800000 cells, enough that measuring the columns after writing
  // takes noticeable time.
  static constexpr int kRows = 100000;
  static constexpr int kCols = 8;
  std::function<void()> AfterRows;

  void WriteHeader(TTableEngine& engine) override {
    engine.BeginHeader(kCols);
    for (int c = 0; c < kCols; ++c) engine.HeaderCaption(c, "Column " + std::to_string(c));
  }
  void Generate(TTableEngine& engine) override {
    engine.SetDataRowCount(kRows);
    for (int row = 0; row < kRows; ++row) {
      // Row + 2, because the grid's first two rows hold the header and grid row 2 is the first
      // data row.
      for (int c = 0; c < kCols; ++c) engine.Grid().SetCell(c, row + 2, "2451545.123456");
      // One progress step per row, 100000 in all, so the progress window has shown by the time
      // AfterRows runs.
      engine.StepProgress(false, true, 200);
    }
    // AfterRows runs after the last row but before Generate returns, so a Cancel clicked there
    // lands while the column measuring is still to come.
    if (AfterRows) AfterRows();
  }
};

// The widgets Tab reaches in a shown dialog, from its first field until the focus comes
// back round.
QList<QWidget*> TabWalk(QDialog& dialog, QWidget* first) {
  dialog.show();
  dialog.activateWindow();
  // Key clicks move focus only in an active window; if the dialog never becomes active, an empty
  // list is returned and the caller's checks fail.
  if (!QTest::qWaitForWindowActive(&dialog)) return {};
  first->setFocus();
  QList<QWidget*> walked{QApplication::focusWidget()};
  // At most 50 Tab presses, so a focus chain that never comes back to the start still ends.
  for (int step = 0; step < 50; ++step) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The walk stops when focus is back on the first widget, which is not appended a second time.
    if (QApplication::focusWidget() == walked.constFirst()) break;
    walked << QApplication::focusWidget();
  }
  return walked;
}

}  // namespace

class DesktopHabitsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(QFileInfo::exists(TestCatalogue())); }
  void cleanupTestCase() { RemoveTestCatalogue(); }

  void NoShortcutIsUsedTwice() {
    auto window = MakeWindow();
    // The menu bar's access keys are shortcuts too (Alt+F opens the File menu).
    std::map<QString, QString> taken;
    for (QAction* menu : window->menuBar()->actions()) {
      const QChar key = app::MnemonicOf(menu->text());
      if (!key.isNull())
        taken[QKeySequence(QStringLiteral("Alt+") + key.toUpper()).toString()] = menu->text();
    }
    std::set<QAction*> seen;
    for (QAction* action : window->findChildren<QAction*>()) {
      // The seen set skips an action met again, so an action is never reported as clashing with
      // itself.
      if (!seen.insert(action).second) continue;
      for (const QKeySequence& shortcut : action->shortcuts()) {
        // Each of an action's shortcuts is checked, not only the first; the earlier owner stays in
        // the map and is named in the failure.
        const auto [it, fresh] = taken.emplace(shortcut.toString(), action->objectName());
        QVERIFY2(fresh, qPrintable(shortcut.toString() + QStringLiteral(": ") + it->second + QStringLiteral(" and ") +
                                   action->objectName()));
      }
    }
    QCOMPARE(window->Action(QStringLiteral("exit"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    QCOMPARE(window->Action(QStringLiteral("saveAs"))->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QVERIFY(!window->Action(QStringLiteral("eclipseFilter"))->shortcut().isEmpty());
  }

  void MenusKeepTheirCaptionsAndOfferEveryCommand() {
    auto window = MakeWindow();
    Calculate(*window, ttLunarPhases, bcMoon, 1950, 1951);
    QAction* viewTable = window->Action(QStringLiteral("viewTable"));
    QAction* viewChart = window->Action(QStringLiteral("viewChart"));
    // The panel's title follows the table; the command's caption stays.
    QVERIFY(window->TableDock()->windowTitle() != viewTable->text());
    QCOMPARE(viewTable->text(), QStringLiteral("V&iew table"));
    QCOMPARE(viewChart->text(), QStringLiteral("&View chart"));
    // Closing the chart dock must uncheck viewChart, so the check state follows the dock and not
    // only clicks on the command.
    viewChart->trigger();
    QVERIFY(window->ChartDock()->isVisible());
    window->ChartDock()->close();
    QVERIFY(!viewChart->isChecked());
    QVERIFY(viewTable->isChecked());

    QMenu* settings = nullptr;
    for (QAction* menu : window->menuBar()->actions())
      if (menu->text() == QStringLiteral("&Settings")) settings = menu->menu();
    QVERIFY(settings);
    QVERIFY(settings->actions().contains(window->Action(QStringLiteral("riseAndSet"))));

    // The place can be set in a TD table too, and a rise and set table starts now.
    Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1950, 1960, kTimeScaleTD);
    QVERIFY(window->Action(QStringLiteral("location"))->isEnabled());
    // The rise-and-set range is read from the engine after the calculation and must start at
    // today's month and year.
    const TRCSRange range = window->Engine().GetSettings().RCSRange;
    QCOMPARE(range.YearStart, QDate::currentDate().year());
    QCOMPARE(range.MonthStart, QDate::currentDate().month());
  }

  void EveryDialogHasAccessKeys() {
    auto window = MakeWindow();
    Calculate(*window, ttPeriapsisAndApoapsis, bcMoon, 1950, 1952);
    TTableEngine& engine = window->Engine();
    // A copy of the engine's settings, so the changes made below reach only the dialogs and never
    // the window's table.
    TTableSettings settings = engine.GetSettings();
    app::TableTypeDialog tableType(settings, engine.D(), window.get());
    CheckAccessKeys(tableType);
    app::TimeRangeDialog range(settings.JDStart, settings.JDStop, engine.D(), window.get());
    CheckAccessKeys(range);
    app::RCSRangeDialog rcsRange(settings.RCSRange, window.get());
    CheckAccessKeys(rcsRange);
    app::GoToDialog goTo(QStringLiteral("1950.5"), engine.D(), window.get());
    CheckAccessKeys(goTo);
    window->Finder()->SetColumn(QStringLiteral("Distance"));
    CheckAccessKeys(*window->Finder());
    // The filter dialog is checked once built with 0 and once with 3, as each shows its own set of
    // captions.
    app::EclipseFilterDialog solarFilter(0, TEclipseFilterInfo(), window.get());
    CheckAccessKeys(solarFilter);
    app::EclipseFilterDialog lunarFilter(3, TEclipseFilterInfo(), window.get());
    CheckAccessKeys(lunarFilter);
    // RCSMode is changed on the copy before RiseSetDialog is built, so the dialog is checked in
    // that mode.
    settings.RCSMode = amCriticalAlt;
    app::RiseSetDialog riseSet(settings, window.get());
    CheckAccessKeys(riseSet);
    app::FormattingDialog formatting(settings, window.get());
    CheckAccessKeys(formatting);
    app::ColorsDialog colors(engine.GetColors(), window.get());
    CheckAccessKeys(colors);
    app::RefractionDialog refraction(engine.RefractionTable(), window.get());
    CheckAccessKeys(refraction);
    app::TimeShiftModeDialog shift(settings.TimeShiftMode, settings.Location, window.get());
    CheckAccessKeys(shift);
    // The process id in the folder name keeps runs that happen at once apart.
    const QString folder = QDir::tempPath() + QStringLiteral("/qv_habits_%1").arg(QCoreApplication::applicationPid());
    QDir().mkpath(folder);
    {
      TPlacesStore store = TPlacesStore::OpenOrCreate(
          (folder + QStringLiteral("/user.db")).toStdString(),
          (window->Folders().Program + QStringLiteral("/Places")).toStdString());
      app::PlaceEditorDialog place(store, TPlaceEditorModel::ForNew(6), window.get());
      CheckAccessKeys(place);
      app::DSTRuleEditorDialog rule(LoadDSTRuleEditor("Chile (2023 -)", "2001609+##2001604+##202300000600"),
                                    window.get());
      CheckAccessKeys(rule);
    }
    QDir(folder).removeRecursively();
  }

  void TabWalksTheFieldsInReadingOrder() {
    auto window = MakeWindow();
    {
      // Made in the reverse of their places: a field below the group box first, then
      // the box's fields from the bottom, then the box, then the buttons' row from the
      // right.
      QDialog dialog(window.get());
      // The widgets are made in the reverse of their visual order, so a Tab order that followed
      // creation would fail; the walk must follow their places on screen.
      auto* layout = new QVBoxLayout(&dialog);
      auto* last = new QLineEdit(&dialog);
      auto* box = new QGroupBox(QStringLiteral("Box"), &dialog);
      auto* boxLayout = new QGridLayout(box);
      auto* lower = new QLineEdit(box);
      auto* upperRight = new QLineEdit(box);
      auto* upperLeft = new QLineEdit(box);
      boxLayout->addWidget(upperLeft, 0, 0);
      boxLayout->addWidget(upperRight, 0, 1);
      boxLayout->addWidget(lower, 1, 0, 1, 2);
      auto* row = new QHBoxLayout;
      auto* right = new QPushButton(QStringLiteral("Right"), &dialog);
      auto* left = new QPushButton(QStringLiteral("Left"), &dialog);
      row->addWidget(left);
      row->addWidget(right);
      layout->addWidget(box);
      layout->addWidget(last);
      layout->addLayout(row);
      // Left to right within a row, top to bottom between rows, through the box's fields and then
      // out of it.
      const QList<QWidget*> expected{upperLeft, upperRight, lower, last, left, right};
      QCOMPARE(TabWalk(dialog, upperLeft), expected);
    }
    {
      TTableEngine& engine = window->Engine();
      app::TimeRangeDialog range(engine.GetSettings().JDStart, engine.GetSettings().JDStop, engine.D(),
                                 window.get());
      const QList<QWidget*> walked = TabWalk(range, range.StartField());
      // At least the two fields and two buttons.
      QVERIFY(walked.size() >= 4);
      QCOMPARE(walked.at(1), range.StopField());
      // Then the buttons of the row below, left to right.
      for (int i = 2; i < walked.size(); ++i) QVERIFY(qobject_cast<QPushButton*>(walked.at(i)));
      // From the second button on, each button lies to the right of the one before, so the buttons
      // are reached left to right.
      for (int i = 3; i < walked.size(); ++i) QVERIFY(walked.at(i - 1)->x() < walked.at(i)->x());
    }
  }

  void ValueConfirmedWithReturnShowsOneMessage() {
    auto window = MakeWindow();
    Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1950, 1960);
    {
      // 4000 lies above the 3000 the go-to dialog allows.
      app::GoToDialog goTo(QStringLiteral("4000"), window->Engine().D(), window.get());
      goTo.show();
      auto* field = goTo.findChild<QLineEdit*>();
      field->setFocus();
      MessageCounter messages;
      // Return is pressed in the field, not on a button, and the count must show that the value
      // was checked only once.
      QTest::keyClick(field, Qt::Key_Return);
      // QTRY_COMPARE waits for the first box; the 50 ms wait then gives a second box time to show
      // before the count is read again.
      QTRY_COMPARE(messages.Count(), 1);
      QTest::qWait(50);
      QCOMPARE(messages.Count(), 1);
      QCOMPARE(messages.Last(), QStringLiteral("Date out of allowed range (-2999 .. 3000)."));
      QVERIFY(goTo.isVisible());
      // Escape cancels.
      QTest::keyClick(field, Qt::Key_Escape);
      QVERIFY(!goTo.isVisible());
      // Escape closes the dialog as a rejection, even with the refused value still in the field.
      QCOMPARE(goTo.result(), int(QDialog::Rejected));
    }
    {
      app::RCSRangeDialog months(window->Engine().GetSettings().RCSRange, window.get());
      months.show();
      QLineEdit* month = months.MonthField();
      month->setFocus();
      // Month 13 confirmed with Return in the month-range dialog must likewise give exactly one
      // message.
      month->setText(QStringLiteral("13"));
      MessageCounter messages;
      QTest::keyClick(month, Qt::Key_Return);
      QTRY_COMPARE(messages.Count(), 1);
      QTest::qWait(50);
      QCOMPARE(messages.Count(), 1);
      QCOMPARE(messages.Last(), QStringLiteral("Month number out of allowed range (1 .. 12)."));
    }
  }

  void CancelTakesEffectAtOnceAndKeepsThePreviousTable() {
    auto window = MakeWindow();
    Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1950, 1960);
    // A cell of the first data row, kept to prove the grid is unchanged after the cancel.
    const std::string before = window->Engine().Grid().GetCell(1, 2);
    auto generator = std::make_unique<ManyRowsGenerator>();
    double clicked = 0;
    // The check runs inside Generate, so the progress window must already show; the time is taken
    // just before the click.
    generator->AfterRows = [&window, &clicked] {
      auto* progress = window->findChild<app::ProgressWindow*>();
      QVERIFY(progress && progress->isVisible());
      clicked = ThreadSeconds();
      progress->CancelButton()->click();
    };
    // From here the engine runs ManyRowsGenerator for ttGT, and the generator is owned by the
    // engine.
    window->Engine().RegisterGenerator(ttGT, std::move(generator));
    // RunCalculation gives false for a cancelled run, whatever the lambda returns.
    const bool made = window->RunCalculation([&window] {
      window->Engine().SetTableType(ttGT);
      window->Engine().SetBody(bcMercury);
      window->Engine().CalculateTable();
      return true;
    });
    // Thread CPU time from the click to RunCalculation's return; under 0.2 s the column measuring
    // after the rows must have been cut short.
    const double spent = ThreadSeconds() - clicked;
    QVERIFY(clicked > 0);
    QVERIFY(!made);
    QVERIFY2(spent < 0.2, qPrintable(QStringLiteral("%1 s after Cancel").arg(spent)));
    // The engine keeps the previous table's type and cells, not the half-made ttGT table.
    QCOMPARE(window->Engine().GetTableType(), ttEquinoxesAndSolstices);
    QCOMPARE(window->Engine().Grid().GetCell(1, 2), before);
  }

  void WindowAndDialogsFitTheScreen() {
    auto window = MakeWindow();
    const QRect area = window->screen()->availableGeometry();
    // A new window starts inside the available area.
    QVERIFY(area.contains(window->frameGeometry()));
    // Three times as wide and twice as tall as the area; FitToScreen must bring it within the area
    // and inside it.
    window->resize(area.width() * 3, area.height() * 2);
    app::FitToScreen(window.get());
    QVERIFY(window->width() <= area.width() && window->height() <= area.height());
    QVERIFY(area.contains(window->geometry()));

    QDialog dialog(window.get());
    // A dialog 500 by 400 pixels too large and placed 10 pixels from the bottom-right corner must
    // be shrunk and moved just by being shown, with no call to fit it.
    dialog.resize(area.width() + 500, area.height() + 400);
    dialog.move(area.right() - 10, area.bottom() - 10);
    dialog.show();
    QVERIFY(area.contains(dialog.geometry()));
    dialog.close();
  }

  void DefaultColoursFollowADarkPalette() {
    auto window = MakeWindow();
    Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1950, 1960);
    const QPalette light = QApplication::palette();
    QPalette dark = light;
    dark.setColor(QPalette::Base, QColor(30, 30, 32));
    dark.setColor(QPalette::AlternateBase, QColor(40, 40, 44));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::ToolTipBase, QColor(60, 60, 40));
    dark.setColor(QPalette::Button, QColor(60, 60, 64));
    dark.setColor(QPalette::Link, QColor(110, 170, 255));
    dark.setColor(QPalette::PlaceholderText, QColor(170, 170, 170));
    QApplication::setPalette(dark);
    auto* model = window->Grid()->model();
    // Light grid colours under a dark palette give way to it: no white grid.
    for (int row = 0; row < 2; ++row) {
      // Rows 0 and 1 of column 1: under the dark palette a background lighter than 100 or a text
      // darker than 150 would leave a white grid.
      const QColor background = model->data(model->index(row, 1), Qt::BackgroundRole).value<QColor>();
      const QColor text = model->data(model->index(row, 1), Qt::ForegroundRole).value<QColor>();
      QVERIFY2(background.lightness() < 100, qPrintable(background.name()));
      QVERIFY2(text.lightness() > 150, qPrintable(text.name()));
    }
    // The user's own colours win.
    auto colors = window->Engine().GetColors();
    // Colour values keep red in the low byte, so 0x00123456 shows as red 0x56, green 0x34, blue
    // 0x12.
    colors[0] = colors[1] = 0x00123456;
    window->Engine().SetColors(colors);
    // Recalculated so the grid takes up the new colours.
    Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1950, 1960);
    QCOMPARE(model->data(model->index(0, 1), Qt::BackgroundRole).value<QColor>(), QColor(0x56, 0x34, 0x12));
    // The light palette is restored before the last check and for any later test in this process.
    QApplication::setPalette(light);
    // Under a light palette the program's own defaults show as they are.
    window->Engine().SetColors(DefaultTableColors());
    Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1950, 1960);
    // Under the light palette the default text colour shows unchanged, as 0, 0, 0x80.
    QCOMPARE(model->data(model->index(0, 1), Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 0x80));
  }

  void ScreenReaderNamesHeaderCellsPanelsAndChart() {
    auto window = MakeWindow();
    Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1950, 1960, kTimeScaleUT);
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(window->Grid());
    QVERIFY(grid);
    QStringList names;
    for (int i = 0; i < grid->childCount(); ++i) {
      QAccessibleInterface* child = grid->child(i);
      // Only column-header children are named; cells and other children are skipped.
      if (!child || child->role() != QAccessible::ColumnHeader) continue;
      names.append(child->text(QAccessible::Name));
      QVERIFY(!child->text(QAccessible::Description).isEmpty());
    }
    // One named header cell for each model column.
    QCOMPARE(names.size(), window->Grid()->model()->columnCount());
    // Four date columns, each named by both tiers: no name twice.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    for (const QString& name : names) QVERIFY2(!name.isEmpty(), qPrintable(names.join(QStringLiteral(" | "))));

    // Panel 0 is the body panel; its accessible name joins the caption with the value.
    QAccessibleInterface* body = QAccessible::queryAccessibleInterface(window->Status()->Panel(0));
    QCOMPARE(body->text(QAccessible::Name), QStringLiteral("Body: Sun"));
    QVERIFY(!body->text(QAccessible::Description).isEmpty());

    auto* canvas = window->findChild<app::ChartCanvas*>();
    QVERIFY(canvas);
    QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(canvas);
    // The canvas is found by type among the window's children; its name must begin with Chart and
    // its description must not be empty.
    QVERIFY(chart->text(QAccessible::Name).startsWith(QStringLiteral("Chart")));
    QVERIFY(!chart->text(QAccessible::Description).isEmpty());
  }
};

QTEST_MAIN(DesktopHabitsTest)
#include "DesktopHabitsTest.moc"
