// Wiring of the table settings dialogs: the table-type dialog's per-type states and
// apply, and the messages of the time-range, month-range and body dialogs.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "app/AppTestSupport.h"
#include "app/table/BodySelectionDialog.h"
#include "app/table/RCSRangeDialog.h"
#include "app/table/TableTypeDialog.h"
#include "app/table/TimeRangeDialog.h"
#include "app/window/GridModel.h"
#include "app/window/GridView.h"

using namespace qv;
using namespace qv::test;

class DialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(QFileInfo::exists(TestCatalogue())); }
  void cleanupTestCase() { RemoveTestCatalogue(); }

  // The first checks assume a fresh window's table type is seasons; each later block switches rows
  // of TypeList and looks the buttons up again by setting name.
  void TableTypeDialogShowsEachTypesSettings() {
    auto window = MakeWindow();
    app::TableTypeDialog dialog(window->Engine().GetSettings(), window->Engine().D());
    dialog.show();
    // Seasons: body disabled, equinox and filter hidden, time scale editable.
    QVERIFY(!dialog.SettingButton("body")->isEnabled());
    // A setting that does not apply can still be shown greyed, as body is here, while equinox is
    // hidden altogether.
    QVERIFY(dialog.SettingButton("body")->isVisible());
    QVERIFY(!dialog.SettingButton("equinox")->isVisible());
    QVERIFY(dialog.SettingButton("timeScale")->isEnabled());
    // Apsides: equinox editable and toggled by a click.
    dialog.TypeList()->setCurrentRow(ttPeriapsisAndApoapsis);
    // The button is fetched after setCurrentRow, once the row change has set its state for the new
    // type.
    QPushButton* equinox = dialog.SettingButton("equinox");
    QVERIFY(equinox->isVisible() && equinox->isEnabled());
    // Only a change of text is checked, not which value it shows, so the test holds whichever
    // equinox the engine starts with.
    const QString before = equinox->text();
    equinox->click();
    QVERIFY(equinox->text() != before);
    // Local solar eclipses: UT, fixed; the time shift is editable in UT.
    dialog.TypeList()->setCurrentRow(ttSE);
    QCOMPARE(dialog.SettingButton("timeScale")->text(), QStringLiteral("UT"));
    // Shown but fixed: reads as text, takes no click.
    QVERIFY(dialog.SettingButton("timeScale")->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(dialog.SettingButton("timeShift")->isEnabled());
    QVERIFY(dialog.SettingButton("filter")->isVisible());
  }

  // OnModal arms a handler for the next modal dialog of that type, so it must be registered before
  // CmdCalculate opens the dialog.
  void TableTypeDialogOkAppliesAndCancelChangesNothing() {
    auto window = MakeWindow();
    Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1989, 1992);
    // A rejected dialog must leave the table type calculated just before.
    OnModal<app::TableTypeDialog>([](app::TableTypeDialog* dialog) { dialog->reject(); });
    window->CmdCalculate();
    QCOMPARE(window->Engine().GetTableType(), ttEquinoxesAndSolstices);

    OnModal<app::TableTypeDialog>([](app::TableTypeDialog* dialog) {
      // Only the type is chosen; the body is expected to follow it, here to the Moon.
      dialog->TypeList()->setCurrentRow(ttLunarPhases);
      dialog->accept();
    });
    window->CmdCalculate();
    QCOMPARE(window->Engine().GetTableType(), ttLunarPhases);
    QCOMPARE(window->Engine().GetBody(), bcMoon);
    // The 1989 to 1992 range stays, so at twelve lunations a year the bound is 3 × 12 = 36.
    QVERIFY(window->Grid()->Model()->rowCount() >= 36);  // three years of lunations
  }

  void TimeRangeDialogRefusesYearsOutsideTheRange() {
    auto window = MakeWindow();
    app::TimeRangeDialog dialog(2415020.5, 2451544.5, window->Engine().D());
    dialog.show();
    QString message;
    // The answer is armed before accept because the message box opens from within accept.
    AnswerNextMessage(&message);
    dialog.StartField()->setText(QStringLiteral("3000.5"));
    dialog.accept();
    QCOMPARE(message, QStringLiteral("Date out of allowed range (-3000 .. 3000)."));
    // A refused accept keeps the dialog open and selects the faulty field's text, ready to be
    // typed over.
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.StartField()->hasSelectedText());
    // A date text and a year, reversed, are stored in order.
    dialog.StartField()->setText(QStringLiteral("2000"));
    dialog.StopField()->setText(QStringLiteral("1990"));
    dialog.accept();
    QVERIFY(dialog.result() == QDialog::Accepted);
    QCOMPARE(dialog.JDStart(), static_cast<double>(EpochToJD(1990)));
    QCOMPARE(dialog.JDStop(), static_cast<double>(EpochToJD(2000)));
  }

  void MonthRangeDialogNamesTheFieldInError() {
    struct Case {
      const char* Year;
      const char* Month;
      const char* Count;
      const char* Message;
    };
    const Case cases[] = {
        {"3001", "1", "12", "Year number out of allowed range (-2999 .. 3000)."},
        {"x", "1", "12", "Can't convert input to year number."},
        {"2026", "13", "12", "Month number out of allowed range (1 .. 12)."},
        {"2026", "1", "121", "Number of months out of allowed range (1 .. 120)."},
        {"2026", "1", "many", "Can't convert input to number."},
    };
    for (const Case& c : cases) {
      // A new dialog for each case, so no field keeps a value or selection from the case before.
      app::RCSRangeDialog dialog(TTableSettings().RCSRange);
      dialog.show();
      dialog.YearField()->setText(QString::fromLatin1(c.Year));
      dialog.MonthField()->setText(QString::fromLatin1(c.Month));
      dialog.CountField()->setText(QString::fromLatin1(c.Count));
      QString message;
      AnswerNextMessage(&message);
      dialog.accept();
      QCOMPARE(message, QString::fromLatin1(c.Message));
      QVERIFY(dialog.isVisible());
    }
    // Accept also works on a dialog never shown. December 2024 for three months covers December,
    // January and February, so NumDays is 31 + 31 + 28 = 90 and the stop is February 2025.
    app::RCSRangeDialog dialog(TTableSettings().RCSRange);
    dialog.YearField()->setText(QStringLiteral("2024"));
    dialog.MonthField()->setText(QStringLiteral("12"));
    dialog.CountField()->setText(QStringLiteral("3"));
    dialog.accept();
    QCOMPARE(dialog.Range().NumDays, 31 + 31 + 28);
    QCOMPARE(dialog.Range().YearStop, 2025);
    QCOMPARE(dialog.Range().MonthStop, 2);
  }

  void BodySelectionListsTheAllowedBodiesInOrder() {
    // Five bodies are allowed for conjunctions; the list keeps TableTypeAllowedBodies' order, Mars
    // first, and starts on the Saturn passed in.
    app::BodySelectionDialog dialog(TableTypeAllowedBodies(ttConjunctionsAndOppositions), bcSaturn);
    QCOMPARE(dialog.List()->count(), 5);
    QCOMPARE(dialog.List()->item(0)->text(), QStringLiteral("Mars"));
    QCOMPARE(dialog.SelectedBody(), bcSaturn);
  }
};

QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
