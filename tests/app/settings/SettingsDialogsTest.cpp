// Wiring of the settings dialogs: a refused entry keeps the dialog open with the
// message and the entry selected, OK applies and recalculates, Cancel changes nothing.
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <fstream>

#include "app/AppTestSupport.h"
#include "app/settings/ColorsDialog.h"
#include "app/settings/DeltaTDialog.h"
#include "app/settings/FormattingDialog.h"
#include "app/settings/RefractionDialog.h"
#include "app/settings/RiseSetDialog.h"
#include "app/table/EclipseFilterDialog.h"
#include "app/window/GridView.h"
#include "app/window/StatusPanelsBar.h"

using namespace qv;
using namespace qv::test;

class SettingsDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // Every slot needs the test catalogue. cleanupTestCase removes it once all slots have run.
  void initTestCase() { QVERIFY(QFileInfo::exists(TestCatalogue())); }
  void cleanupTestCase() { RemoveTestCatalogue(); }

  void RefractionRefusesHumidity100AndOkStoresTheWeather() {
    auto window = MakeWindow();
    Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1990, 1991);
    QString message;
    bool stayedOpen = false;
    // The handler runs while the dialog is modal. The first accept, with humidity 100, is refused;
    // the second, with 60, is kept.
    OnModal<app::RefractionDialog>([&](app::RefractionDialog* dialog) {
      dialog->HumidityField()->setText(QStringLiteral("100"));
      dialog->TemperatureField()->setText(QStringLiteral("-5"));
      AnswerNextMessage(&message);
      dialog->accept();
      // The refused text stays, selected, and the dialog stays open.
      stayedOpen = dialog->isVisible() && dialog->HumidityField()->text() == QStringLiteral("100") &&
                   dialog->HumidityField()->hasSelectedText();
      dialog->HumidityField()->setText(QStringLiteral("60"));
      dialog->accept();
    });
    // The action is enabled by hand because it is offered for local tables only.
    window->Action(QStringLiteral("refraction"))->setEnabled(true);  // offered for local tables only
    window->Action(QStringLiteral("refraction"))->trigger();
    QCOMPARE(message, QStringLiteral("'100' is out of range (0 .. below 100 %).\nThe value was not changed."));
    QVERIFY(stayedOpen);
    const TObserverData& place = window->Engine().GetSettings().Location;
    // The accepted humidity and the temperature typed before the refusal are both stored.
    QCOMPARE(static_cast<double>(place.GetHumidity()), 60.0);
    QCOMPARE(static_cast<double>(place.GetTemperature()), -5.0);

    // A dialog built straight from the engine's table shows a header cell and angles in arc
    // minutes.
    app::RefractionDialog dialog(window->Engine().RefractionTable());
    QCOMPARE(dialog.Cell(0, 0), QStringLiteral("App. alt."));
    QVERIFY(dialog.Cell(1, 1).endsWith(QLatin1Char('\'')));
  }

  // Typing 730 into the pressure and pressing Return stores 730 mbar (it reverted to the
  // old value and the dialog closed with it); a text that does not read keeps the dialog
  // open with a message quoting it.
  void RefractionTakesAMountainPressureTypedWithReturn() {
    auto window = MakeWindow();
    Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1990, 1991);
    QString message;
    bool stayedOpen = false;
    OnModal<app::RefractionDialog>([&](app::RefractionDialog* dialog) {
      QLineEdit* pressure = dialog->PressureField();
      pressure->setFocus();
      pressure->selectAll();
      // The text is 73 followed by the letter O, so it does not read as a number.
      QTest::keyClicks(pressure, QStringLiteral("73O"));
      AnswerNextMessage(&message);
      QTest::keyClick(pressure, Qt::Key_Return);
      // After the refused Return the dialog stays open with the typed text unchanged.
      stayedOpen = dialog->isVisible() && pressure->text() == QStringLiteral("73O");
      pressure->selectAll();
      QTest::keyClicks(pressure, QStringLiteral("730"));
      QTest::keyClick(pressure, Qt::Key_Return);
    });
    window->Action(QStringLiteral("refraction"))->setEnabled(true);
    window->Action(QStringLiteral("refraction"))->trigger();
    QCOMPARE(message, QStringLiteral("'73O' is not a numerical value.\nThe value was not changed."));
    QVERIFY(stayedOpen);
    QCOMPARE(static_cast<double>(window->Engine().GetSettings().Location.GetPressure()), 730.0);
  }

  // The standard atmosphere's pressure for the place's height is offered by a button.
  void RefractionOffersTheStandardPressureOfTheHeight() {
    TRefractionTable quito;
    // The height is 2850 m, and the standard atmosphere gives 712 mbar for it.
    quito.SetHeight(2850);
    app::RefractionDialog dialog(quito);
    QCOMPARE(dialog.StandardPressureButton()->text(), QStringLiteral("Standard for 2850 m: 712 mbar"));
    dialog.show();
    dialog.StandardPressureButton()->click();
    // The button fills the field with a trailing space and sets the model's pressure.
    QCOMPARE(dialog.PressureField()->text(), QStringLiteral("712 "));
    QCOMPARE(static_cast<double>(dialog.Model().GetTable().GetPressure()), 712.0);
  }

  void EclipseFilterKeepsTheDialogOpenOnABadSarosListAndAppliesOnOk() {
    auto window = MakeWindow();
    Calculate(*window, tt5MCSE, bcSun, 1990, 1995);
    QString message;
    bool stayedOpen = false;
    OnModal<app::EclipseFilterDialog>([&](app::EclipseFilterDialog* dialog) {
      dialog->FilteredBox()->setChecked(true);
      // "12,x" is refused. Spaces around the numbers in " 136 , 145" are dropped, which gives
      // "136,145".
      dialog->SarosField()->setText(QStringLiteral("12,x"));
      AnswerNextMessage(&message);
      dialog->accept();
      stayedOpen = dialog->isVisible() && dialog->SarosField()->hasSelectedText();
      dialog->SarosField()->setText(QStringLiteral(" 136 , 145"));
      dialog->MagnitudeField()->setText(QStringLiteral("0.5"));
      dialog->accept();
    });
    // Panel 0 is clicked first because a canon has no body choice. RunPanelCommand(6) then opens
    // the filter dialog.
    QTest::mouseClick(window->Status()->Panel(0), Qt::LeftButton);  // no body choice for a canon
    window->RunPanelCommand(6);
    QCOMPARE(message, QStringLiteral("Invalid input (Saros number or Saros number list): 12,x"));
    QVERIFY(stayedOpen);
    const TEclipseFilterInfo& filter = window->Engine().GetSettings().EclipseFilter;
    QVERIFY(filter.IsFiltered);
    QCOMPARE(QString::fromStdString(filter.Saros), QStringLiteral("136,145"));
    // Panel 6 summarises the filter that was applied.
    QCOMPARE(window->Status()->Panel(6)->text(), QStringLiteral("[P,T,A,H], Saros: 136,145, Magnitude > 0.5000"));

    OnModal<app::EclipseFilterDialog>([](app::EclipseFilterDialog* dialog) {
      dialog->FilteredBox()->setChecked(false);
      dialog->reject();
    });
    // The second dialog unchecks the filter and is cancelled, so the flag stays set.
    window->Action(QStringLiteral("eclipseFilter"))->trigger();
    QVERIFY(window->Engine().GetSettings().EclipseFilter.IsFiltered);  // Cancel changed nothing
  }

  void RiseAndSetRefusesTextAndAppliesTheModeOnOk() {
    auto window = MakeWindow();
    TTableSettings settings;
    // Critical altitude mode enables the altitude field.
    settings.RCSMode = amCriticalAlt;
    app::RiseSetDialog dialog(settings);
    dialog.show();
    QVERIFY(dialog.Field(0)->isEnabled());
    QString message;
    AnswerNextMessage(&message);
    dialog.Field(0)->setText(QStringLiteral("x1"));
    // The refused "x1" is reverted to -0.25 and the dialog stays visible.
    dialog.accept();
    QCOMPARE(message, QStringLiteral("'x1' is not a numerical value.\nThe value was not changed."));
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.Field(0)->text(), QStringLiteral("-0.25"));
    // Horizon mode disables the altitude field.
    dialog.Modes()->button(amHorizon)->click();
    QVERIFY(!dialog.Field(0)->isEnabled());
  }

  void RiseAndSetOffersTheAlmanacConvention() {
    auto window = MakeWindow();
    TTableSettings settings;
    settings.RCSMode = amAlmanac;
    app::RiseSetDialog dialog(settings);
    dialog.show();
    QCOMPARE(dialog.Modes()->buttons().size(), 4);
    QCOMPARE(dialog.Modes()->checkedId(), static_cast<int>(amAlmanac));
    QVERIFY(dialog.Modes()->button(amAlmanac)->text().startsWith(QStringLiteral("Almanac convention")));
    QVERIFY(!dialog.Field(0)->isEnabled());
    // Switching away from almanac and back must still leave almanac as the accepted mode.
    dialog.Modes()->button(amHorizonDip)->click();
    dialog.Modes()->button(amAlmanac)->click();
    dialog.accept();
    QCOMPARE(dialog.Model().GetMode(), amAlmanac);
  }

  void FormattingAndColorsRecalculateOnOk() {
    auto window = MakeWindow();
    Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1990, 1992);
    OnModal<app::FormattingDialog>([](app::FormattingDialog* dialog) {
      QVERIFY(dialog->RightAscensionBox()->isEnabled());
      // Decimal angles disable the right ascension box. Julian dates are chosen for times.
      dialog->Group(1)->button(afDecimal)->click();
      QVERIFY(!dialog->RightAscensionBox()->isEnabled());
      dialog->Group(0)->button(tfJD)->click();
      dialog->accept();
    });
    window->Action(QStringLiteral("formatting"))->trigger();
    QCOMPARE(window->Engine().GetSettings().AngleFmt, afDecimal);
    // After recalculation, the grid's header cell shows the decimal unit "[deg]".
    QVERIFY(window->Engine().Grid().GetCell(1, 0).find("[deg]") != std::string::npos);

    OnModal<app::ColorsDialog>([](app::ColorsDialog* dialog) {
      // Colour index 2 is the one that shows up as the grid's header colour.
      dialog->Model().SetColor(2, 0x0000FF00);
      dialog->accept();
    });
    window->Action(QStringLiteral("colors"))->trigger();
    QCOMPARE(window->Engine().Grid().GetColors().HeaderColor, TColor{0x0000FF00});
  }

  void DeltaTDialogStaysOpenAfterAFailedLoadAndCancelRestores() {
    const QString folder = QDir::tempPath() + QStringLiteral("/qv_deltat_dialog_test");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    // "A broken" lists its years in descending order, which fails to load. "B good" lists them in
    // ascending order.
    std::ofstream((folder + QStringLiteral("/A broken")).toStdString()) << "1900 : 1\n1800 : 2\n";
    std::ofstream((folder + QStringLiteral("/B good")).toStdString()) << "1900 : -2.7\n2000 : 63.8\n";
    TDeltaTModel model;
    model.LoadDeltaTTable((folder + QStringLiteral("/B good")).toStdString());
    app::DeltaTDialog dialog(model, folder.toStdString());
    dialog.show();
    QVERIFY(dialog.PointsDrawn(0) > 0);
    // The files are listed by name, so row 1 is "B good", the table loaded above.
    QCOMPARE(dialog.Files()->currentRow(), 1);
    QString message;
    AnswerNextMessage(&message);
    // Clicking row 0 tries to load the broken file, and its error message is captured.
    QTest::mouseClick(dialog.Files()->viewport(), Qt::LeftButton, {},
                      dialog.Files()->visualItemRect(dialog.Files()->item(0)).center());
    QVERIFY(message.contains(QStringLiteral("No ascending order.")));
    // nullptr answers the next message without keeping its text.
    AnswerNextMessage(nullptr);
    dialog.accept();
    // Because the last load failed, OK is refused and the dialog stays open.
    QVERIFY(dialog.isVisible());  // the last load failed
    dialog.InternalBox()->setChecked(false);
    dialog.reject();
    // Cancel restores the internal-table flag and the file loaded before the dialog opened.
    QVERIFY(model.GetUseInternalDeltaTTable());
    QVERIFY(QString::fromStdString(model.GetTable().FileName).endsWith(QStringLiteral("B good")));
    // The temporary folder is removed so the next run starts from its own two files.
    QDir(folder).removeRecursively();
  }
};

QTEST_MAIN(SettingsDialogsTest)
#include "SettingsDialogsTest.moc"
