// Wiring of the main window: grid, copy, go-to, find, status-line panels, the size
// question and a cancelled calculation.
#include <QAction>
#include <QClipboard>
#include <QDockWidget>
#include <QLineEdit>
#include <QPushButton>

#include <QStatusBar>

#include "app/AppTestSupport.h"
#include "app/table/FindDialog.h"
#include "app/table/TimeRangeDialog.h"
#include "app/table/TimeShiftModeDialog.h"
#include "app/window/GridModel.h"
#include "app/window/GridView.h"
#include "app/window/ProgressWindow.h"
#include "app/window/StatusPanelsBar.h"
#include "app/window/TwoTierHeaderView.h"

using namespace qv;
using namespace qv::test;
using app::MainWindow;

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(QFileInfo::exists(TestCatalogue())); }
  void cleanupTestCase() { RemoveTestCatalogue(); }

  void GridShowsTheEnginesRowsUnderTwoHeaderTiers() {
    auto window = MakeWindow();
    Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1989, 1992);
    const app::GridModel* model = window->Grid()->Model();
    const TCellGrid& grid = window->Engine().Grid();
    // The engine's grid holds two header rows above the data, so the model has two rows fewer and
    // its row 0 is grid row 2.
    QCOMPARE(model->rowCount(), grid.GetRowCount() - 2);
    QCOMPARE(model->columnCount(), grid.GetColCount());
    QCOMPARE(model->data(model->index(0, 0)).toString(), QString::fromStdString(grid.GetCell(0, 2)));
    // A group caption merged over two columns and a caption over both tiers.
    QVERIFY(window->Grid()->Header()->TierHeight(0) > 0);
    QVERIFY(window->Grid()->Header()->TierHeight(1) > 0);
    QCOMPARE(window->TableDock()->windowTitle(), QStringLiteral("Equinoxes and Solstices"));
    // Panel 2 shows the time scale; Calculate given no scale leaves this table in TD.
    QCOMPARE(window->Status()->Panel(2)->text(), QStringLiteral("TD"));
  }

  void CopyPutsTheSelectedCellsOnTheClipboardAsTabSeparatedText() {
    auto window = MakeWindow();
    Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1989, 1992);
    // Model row 1 is grid row 3, which is why the first copied cell is compared with GetCell(0,
    // 3).
    window->Grid()->setCurrentIndex(window->Grid()->Model()->index(1, 0));
    window->Action(QStringLiteral("selectRow"))->trigger();
    window->Action(QStringLiteral("copy"))->trigger();
    const QString text = QApplication::clipboard()->text();
    // trimmed drops the line break after the single row, which then splits into one cell per
    // column.
    const QStringList cells = text.trimmed().split(QLatin1Char('\t'));
    QCOMPARE(cells.size(), window->Engine().Grid().GetColCount());
    QCOMPARE(cells.front(), QString::fromStdString(window->Engine().Grid().GetCell(0, 3)));
    // Lines end in a bare line feed, with no carriage return.
    QVERIFY(!text.contains(QLatin1Char('\r')));
    // Select all copies the header rows too.
    window->Action(QStringLiteral("selectAll"))->trigger();
    window->Action(QStringLiteral("copy"))->trigger();
    // Select all starts at the header rows, whose first caption is Year.
    QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("Year\t")));
  }

  void GoToMovesToTheNearestRowAndRefusesYearsOutsideTheRange() {
    auto window = MakeWindow();
    Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1985, 1995);
    // Starting at row 0, so a move to the 1990 row is visible.
    window->Grid()->setCurrentIndex(window->Grid()->Model()->index(0, 0));
    // The go-to dialog is caught as any QDialog and filled through its only line edit.
    OnModal<QDialog>([](QDialog* dialog) {
      auto* field = dialog->findChild<QLineEdit*>();
      field->setText(QStringLiteral("1990.5"));
      dialog->accept();
    });
    window->CmdGoTo();
    // The seasons table has one row per year: the middle of 1990 is in the 1990 row.
    const int row = window->Grid()->CurrentDataRow();
    // CurrentDataRow counts data rows, so + 2 gives the grid row.
    QCOMPARE(QString::fromStdString(window->Engine().Grid().GetCell(0, row + 2)), QStringLiteral("1990"));

    QString message;
    bool stayedOpen = false;
    OnModal<QDialog>([&message, &stayedOpen](QDialog* dialog) {
      dialog->findChild<QLineEdit*>()->setText(QStringLiteral("4000"));
      AnswerNextMessage(&message);
      dialog->accept();
      // stayedOpen is read before reject closes the dialog; the refused value must leave it open
      // and CmdGoTo must return without moving.
      stayedOpen = dialog->isVisible();
      dialog->reject();
    });
    window->CmdGoTo();
    QCOMPARE(message, QStringLiteral("Date out of allowed range (-2999 .. 3000)."));
    QVERIFY(stayedOpen);
    QCOMPARE(window->Grid()->CurrentDataRow(), row);
  }

  void FindOnANonPlottableColumnDoesNothing() {
    auto window = MakeWindow();
    Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1985, 1995);
    // Column 3 holds the dates of the vernal equinox: not plottable.
    window->Grid()->setCurrentIndex(window->Grid()->Model()->index(0, 3));
    // The action is disabled, yet CmdFind is called directly below to prove the command itself
    // refuses too.
    QVERIFY(!window->Action(QStringLiteral("find"))->isEnabled());
    bool opened = false;
    OnModal<QDialog>([&opened](QDialog* dialog) {
      opened = true;
      dialog->reject();
    }, 300);
    window->CmdFind();
    // The wait gives any dialog time to open before opened is read.
    QTest::qWait(400);
    QVERIFY(!opened);
    // No find state is left behind for Find again.
    QVERIFY(window->Engine().GetDSFind() == nullptr);
  }

  void FindAgainAfterALocalMaximumMovesToTheNextOne() {
    auto window = MakeWindow();
    Calculate(*window, ttPeriapsisAndApoapsis, bcMoon, 1990, 1992);
    window->Grid()->setCurrentIndex(window->Grid()->Model()->index(5, 3));  // perigee distance
    QVERIFY(window->Action(QStringLiteral("find"))->isEnabled());
    OnModal<app::FindDialog>([](app::FindDialog* dialog) {
      dialog->SetSearchType(stLocMax);
      dialog->SetFromCurrentRow(false);
      dialog->accept();
    });
    window->CmdFind();
    const int first = window->Grid()->CurrentDataRow();
    // first > 0 keeps the row before it valid in the neighbour check below.
    QVERIFY(first > 0);
    QVERIFY(window->Action(QStringLiteral("findAgain"))->isEnabled());
    window->Action(QStringLiteral("findAgain"))->trigger();
    const int second = window->Grid()->CurrentDataRow();
    // Find again must move forward to a later maximum.
    QVERIFY(second > first);
    // Both are local maxima of the column.
    const TDataSeries& column = *window->Engine().DataTable().DataSeriesByID(3);
    for (int row : {first, second}) {
      // Each side is compared with >=, so a flat top with an equal neighbour still counts as a
      // maximum.
      QVERIFY(column.Item(row).GetValue() >= column.Item(row - 1).GetValue());
      QVERIFY(column.Item(row).GetValue() >= column.Item(row + 1).GetValue());
    }
  }

  void TimeScalePanelInATDTableSwitchesToUTAndOpensTheTimeShiftDialog() {
    auto window = MakeWindow();
    Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1989, 1992);
    bool opened = false;
    OnModal<app::TimeShiftModeDialog>([&opened](app::TimeShiftModeDialog* dialog) {
      opened = true;
      dialog->SetMode(tsmSTZ);
      dialog->accept();
    });
    // In a TD table, clicking the time-scale panel switches to UT and opens the time-shift dialog;
    // its choice is stored in the engine.
    QTest::mouseClick(window->Status()->Panel(2), Qt::LeftButton);
    QVERIFY(opened);
    QCOMPARE(window->Engine().GetSettings().TimeScale, kTimeScaleUT);
    QCOMPARE(window->Engine().GetSettings().TimeShiftMode, tsmSTZ);
    // Only the start is compared, so any text after UT does not matter.
    QVERIFY(window->Status()->Panel(2)->text().startsWith(QStringLiteral("UT")));
    // Clicked again in UT, the panel toggles back to TD.
    QTest::mouseClick(window->Status()->Panel(2), Qt::LeftButton);
    QCOMPARE(window->Engine().GetSettings().TimeScale, kTimeScaleTD);
  }

  void TimeRangePanelOpensTheTimeRangeAndRecalculates() {
    auto window = MakeWindow();
    Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1989, 1992);
    OnModal<app::TimeRangeDialog>([](app::TimeRangeDialog* dialog) {
      dialog->StartField()->setText(QStringLiteral("1999"));
      dialog->StopField()->setText(QStringLiteral("1995"));  // reversed: stored in order
      dialog->accept();
    });
    QTest::mouseClick(window->Status()->Panel(1), Qt::LeftButton);
    // The reversed input is shown in order, with two decimals for each year.
    QCOMPARE(window->Status()->Panel(1)->text(), QStringLiteral("1995.00 - 1999.00"));
    QCOMPARE(window->Grid()->Model()->rowCount(), window->Engine().Grid().GetRowCount() - 2);
    // The recalculated table starts at 1995.
    QCOMPARE(QString::fromStdString(window->Engine().Grid().GetCell(0, 2)), QStringLiteral("1995"));
  }

  // The test catalogue holds the years 1900 to 2000 and no eclipse tables: a table
  // beyond them says so in the status bar until a table the catalogue covers.
  void ATableBeyondTheCatalogueSaysSo() {
    auto window = MakeWindow();
    const struct {
      TTableType Type;
      std::uint8_t Body;
      double From, To;
      const char* Message;
    } cases[] = {
        {ttEquinoxesAndSolstices, bcSun, 1850, 1950, "The catalogue holds the years 1900 to 2000 only; this table asks for 1850 to 1950"},
        {ttLunarPhases, bcMoon, 1990, 2010, "The catalogue holds the years 1900 to 2000 only; this table asks for 1990 to 2010"},
        {tt5MCSE, bcSun, 1950, 1960, "The catalogue holds no Table_08, which this table needs"},
        {ttEquinoxesAndSolstices, bcSun, 1950, 1960, ""},
    };
    // One window for all cases, so the message left by an earlier case must clear once a table the
    // catalogue covers is calculated.
    for (const auto& c : cases) {
      Calculate(*window, c.Type, c.Body, c.From, c.To);
      const QString shown = window->statusBar()->currentMessage();
      // An empty Message marks the case where the status bar must show nothing.
      if (*c.Message == '\0') QCOMPARE(shown, QString());
      else QVERIFY2(shown.startsWith(QString::fromLatin1(c.Message)), qPrintable(shown));
    }
  }

  void SizeQuestionAnsweredNoKeepsTheTable() {
    auto window = MakeWindow();
    Calculate(*window, ttLunarPhases, bcMoon, 1990, 1991);
    const int rows = window->Grid()->Model()->rowCount();
    QString question;
    OnModal<app::TimeRangeDialog>([&question](app::TimeRangeDialog* dialog) {
      dialog->StartField()->setText(QStringLiteral("1000"));
      dialog->StopField()->setText(QStringLiteral("1500"));
      // The answer is armed before accept because the size question opens within accept; No must
      // drop the new range and keep the table.
      AnswerNextMessage(&question, QMessageBox::No);  // the size question, after OK
      dialog->accept();
    });
    window->CmdTimeRange();
    // A span of 500 years is what makes the question appear.
    QVERIFY(question.contains(QStringLiteral("more than 5000 rows")));
    QCOMPARE(window->Grid()->Model()->rowCount(), rows);
    // The range panel still shows the old range, so No discards the new range as well as the
    // table.
    QCOMPARE(window->Status()->Panel(1)->text(), QStringLiteral("1990.00 - 1991.00"));
  }

  void CancelledCalculationKeepsThePreviousTable() {
    auto window = MakeWindow();
    Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1989, 1992);
    const std::string firstCell = window->Engine().Grid().GetCell(0, 2);
    const int rows = window->Grid()->Model()->rowCount();
    // A long table: the progress window shows after 2000 steps; Cancel it.
    bool cancelled = false;
    // A century of lunar phases runs long enough for the progress window to appear; its Cancel is
    // clicked as soon as it shows.
    OnModal<app::ProgressWindow>([&cancelled](app::ProgressWindow* progress) {
      cancelled = true;
      progress->CancelButton()->click();
    }, 20000);
    Calculate(*window, ttLunarPhases, bcMoon, 1900, 2000);
    QVERIFY(cancelled);
    QCOMPARE(window->Engine().GetTableType(), ttEquinoxesAndSolstices);
    QCOMPARE(window->Grid()->Model()->rowCount(), rows);
    QCOMPARE(window->Engine().Grid().GetCell(0, 2), firstCell);
    // After the cancel the engine is no longer calculating and the progress host's window is
    // hidden.
    QVERIFY(!window->Engine().GetCalculating());
    QVERIFY(!window->Host().Window()->isVisible());
    QCOMPARE(window->TableDock()->windowTitle(), QStringLiteral("Equinoxes and Solstices"));
  }

  void CommandAvailabilityFollowsTheTable() {
    auto window = MakeWindow();
    Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1989, 1992);
    // In the seasons table in TD, body selection, J2000 equinox and time-shift mode are all
    // disabled.
    QVERIFY(!window->Action(QStringLiteral("bodySelection"))->isEnabled());
    QVERIFY(!window->Action(QStringLiteral("equinoxJ2000"))->isEnabled());
    QVERIFY(window->Action(QStringLiteral("timeScaleTD"))->isChecked());
    QVERIFY(!window->Action(QStringLiteral("timeShiftMode"))->isEnabled());
    Calculate(*window, ttPeriapsisAndApoapsis, bcMoon, 1990, 1991, kTimeScaleUT);
    QVERIFY(window->Action(QStringLiteral("bodySelection"))->isEnabled());
    QVERIFY(window->Action(QStringLiteral("equinoxJ2000"))->isEnabled());
    QVERIFY(window->Action(QStringLiteral("timeScaleUT"))->isChecked());
    // Time-shift mode is enabled only once the table is in UT.
    QVERIFY(window->Action(QStringLiteral("timeShiftMode"))->isEnabled());
    QCOMPARE(window->TableDock()->windowTitle(), QStringLiteral("Moon in perigee, apogee, and nodes"));
    // An empty table: nothing to copy, go to or find.
    Calculate(*window, ttPeriapsisAndApoapsis, bcMoon, 1850, 1851);
    QVERIFY(!window->Engine().GetHasData());
    for (const char* name : {"copy", "goTo", "goToLastRow", "selectAll", "find", "findAgain"})
      QVERIFY2(!window->Action(QString::fromLatin1(name))->isEnabled(), name);
    // Commands of later parts are present and disabled.
    for (const char* name : {"print", "export", "createDiagram", "runInSibling"})
      QVERIFY2(!window->Action(QString::fromLatin1(name))->isEnabled(), name);
  }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
