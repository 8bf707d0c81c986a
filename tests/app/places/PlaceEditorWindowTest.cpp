// The place editor driven by the keyboard as a user types: positions and zones in the
// forms people copy from maps and web pages, Return moving from field to field (the
// continent box included), text that does not read kept with a message, and OK refused
// until every field reads.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "app/AppTestSupport.h"
#include "app/places/DSTRulesDialog.h"
#include "app/places/PlaceEditorDialog.h"

using namespace qv;

namespace {

// The process ID in the name keeps concurrent test runs from sharing a store file in the temporary
// folder.
QString StoreFile() { return QDir::tempPath() + QStringLiteral("/qv_place_editor_%1.db").arg(QCoreApplication::applicationPid()); }

// Fields are found by object name. The result is null if no child has that name.
QLineEdit* Field(app::PlaceEditorDialog& dialog, const char* name) {
  return dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
}

// Takes the first QDialogButtonBox child and its Ok button.
QPushButton* OkButton(app::PlaceEditorDialog& dialog) {
  return dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
}

// Types `text` into the focused widget character by character, then presses Return.
void TypeAndReturn(const QString& text) {
  // Keys go to whichever widget has focus, so the test follows the dialog's own focus moves. A
  // failing QVERIFY returns from this helper only, and the slot goes on.
  QWidget* focused = QApplication::focusWidget();
  QVERIFY(focused);
  // With empty text only Return is pressed, which the tests use to pass the continent box.
  if (!text.isEmpty()) QTest::keyClicks(focused, text);
  QTest::keyClick(focused, Qt::Key_Return);
}

}  // namespace

class PlaceEditorWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QFile::remove(StoreFile()); }
  void cleanupTestCase() { QFile::remove(StoreFile()); }

  void PositionsAndZonesTypedAnyCommonWay() {
    // Expected values are decimal degrees, with south and west negative, and zone hours. For
    // example 40°25'00"N gives 40 + 25/60 = 40.41667, and "+5:30" gives 5.5.
    const struct {
      const char* latitude;
      const char* longitude;
      const char* zone;
      double lat, lon, zoneHours;
    } cases[] = {
        {"40.4168 N", "3.7038 W", "1", 40.4168, -3.7038, 1},
        {"40,4168", "-3,7038", "+1.0", 40.4168, -3.7038, 1},
        {"40\u00B0" "25'00\"N", "3\u00B0" "42'13\"W", "1h", 40 + 25 / 60.0, -(3 + 42 / 60.0 + 13 / 3600.0), 1},
        {"N 40 25 0.5", "W 3 42 13", "60", 40 + 25 / 60.0 + 0.5 / 3600, -(3 + 42 / 60.0 + 13 / 3600.0), 1},
        {"-33.8688", "151.2093", "10", -33.8688, 151.2093, 10},
        {"33 52 S", "E 151 12.5", "+5:30", -(33 + 52 / 60.0), 151 + 12.5 / 60, 5.5},
    };
    for (const auto& c : cases) {
      // The file is not removed between cases, but each case names its place by its own latitude
      // text, so the stored names differ.
      TPlacesStore store = TPlacesStore::OpenOrCreate(StoreFile().toStdString(), "/nonexistent");
      app::PlaceEditorDialog dialog(store, TPlaceEditorModel::ForNew(cfAll));
      dialog.show();
      QVERIFY(QTest::qWaitForWindowActive(&dialog));
      // The Return presses follow the field order: region, place, continent, latitude, longitude,
      // elevation, zone.
      Field(dialog, "region")->setFocus();
      TypeAndReturn(QStringLiteral("Testland"));
      TypeAndReturn(QString::fromUtf8(c.latitude));  // the place's name is its latitude text
      QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("continent"));
      // Return in the continent box moves on to latitude without choosing anything.
      TypeAndReturn({});
      QCOMPARE(QApplication::focusWidget(), Field(dialog, "latitude"));
      TypeAndReturn(QString::fromUtf8(c.latitude));
      QCOMPARE(QApplication::focusWidget(), Field(dialog, "longitude"));
      TypeAndReturn(QString::fromUtf8(c.longitude));
      // Elevation is typed after longitude, and the next Return must land on the time zone field.
      TypeAndReturn(QStringLiteral("667"));
      QCOMPARE(QApplication::focusWidget(), Field(dialog, "timeZone"));
      TypeAndReturn(QString::fromUtf8(c.zone));
      // The latitude text is passed as the failure message so a failing case can be told apart.
      QVERIFY2(!dialog.findChild<QLabel*>(QStringLiteral("fieldMessage"))->isVisible(), c.latitude);
      // Return in the last field moves on but never accepts. Only the OK click below does.
      QCOMPARE(dialog.result(), int(QDialog::Rejected));  // nothing accepted by Return
      QTest::mouseClick(OkButton(dialog), Qt::LeftButton);
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
      const auto stored = store.GetPlace(dialog.PlaceId());
      QVERIFY(stored);
      QCOMPARE(QString::fromStdString(stored->City), QString::fromUtf8(c.latitude));
      // Parsed coordinates are compared within 1e-9, while the zone is compared exactly.
      QVERIFY2(std::abs(stored->Lat - c.lat) < 1e-9, c.latitude);
      QVERIFY2(std::abs(stored->Long - c.lon) < 1e-9, c.longitude);
      QCOMPARE(stored->TimeZone, c.zoneHours);
      QCOMPARE(stored->Elev, 667.0);
    }
  }

  void ReturnInTheContinentBoxMovesOnAndNeverStoresAnUntypedPlace() {
    TPlacesStore store = TPlacesStore::OpenOrCreate(StoreFile().toStdString(), "/nonexistent");
    app::PlaceEditorDialog dialog(store, TPlaceEditorModel::ForNew(cfAll));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    Field(dialog, "region")->setFocus();
    TypeAndReturn(QStringLiteral("Spain"));
    TypeAndReturn(QStringLiteral("Madrid"));
    auto* continent = dialog.findChild<QComboBox*>(QStringLiteral("continent"));
    QCOMPARE(QApplication::focusWidget(), continent);
    // Down picks a continent. Return in the combo box must then move to latitude rather than
    // accept the dialog.
    QTest::keyClick(continent, Qt::Key_Down);
    QTest::keyClick(continent, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), Field(dialog, "latitude"));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(dialog.isVisible());
    QCOMPARE(store.CountPlaces(), 0);

    // OK with the position still empty: refused, the latitude field to fill in.
    QString message;
    // The capture is set before OK so the refusal box is answered and its text kept.
    test::AnswerNextMessage(&message);
    QTest::mouseClick(OkButton(dialog), Qt::LeftButton);
    QCOMPARE(message, QStringLiteral("The field 'Latitude' must have a value."));
    QVERIFY(dialog.isVisible());
    // The refusal stored nothing, and the dialog stays open.
    QCOMPARE(store.CountPlaces(), 0);
  }

  void TextThatDoesNotReadStaysWithTheAcceptedForms() {
    TPlacesStore store = TPlacesStore::OpenOrCreate(StoreFile().toStdString(), "/nonexistent");
    app::PlaceEditorDialog dialog(store, TPlaceEditorModel::ForNew(cfAll));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    Field(dialog, "region")->setText(QStringLiteral("Spain"));
    Field(dialog, "place")->setText(QStringLiteral("Madrid"));
    QLineEdit* latitude = Field(dialog, "latitude");
    latitude->setFocus();
    // "X" is no direction. Return shows the field message but still moves on to longitude.
    TypeAndReturn(QStringLiteral("40 25 X"));
    const QLabel* message = dialog.findChild<QLabel*>(QStringLiteral("fieldMessage"));
    QVERIFY(message->isVisible());
    QVERIFY2(message->text().contains(QStringLiteral("'40 25 X'")), qPrintable(message->text()));
    // The message quotes the bad text and gives an example of a form that reads.
    QVERIFY2(message->text().contains(QStringLiteral("33 52 7.7 S")), qPrintable(message->text()));
    // Text that does not read is kept as typed, not cleared or reverted.
    QCOMPARE(latitude->text(), QStringLiteral("40 25 X"));
    TypeAndReturn(QStringLiteral("-3.7038"));
    // Elevation is left empty. Then "1 hour", which does not read as a zone, is kept as well.
    TypeAndReturn({});
    TypeAndReturn(QStringLiteral("1 hour"));
    QCOMPARE(Field(dialog, "timeZone")->text(), QStringLiteral("1 hour"));

    QString refused;
    test::AnswerNextMessage(&refused);
    QTest::mouseClick(OkButton(dialog), Qt::LeftButton);
    // OK names the first field that does not read and puts focus back on it.
    QVERIFY2(refused.contains(QStringLiteral("The latitude '40 25 X' does not read")), qPrintable(refused));
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.focusWidget(), latitude);
    QCOMPARE(latitude->text(), QStringLiteral("40 25 X"));
    // The message box took activation, so the dialog is activated again before more typing.
    dialog.activateWindow();  // back from the message box
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    latitude->setFocus();
    QCOMPARE(store.CountPlaces(), 0);

    // selectAll makes the typing replace the bad text.
    latitude->selectAll();
    TypeAndReturn(QStringLiteral("40 25 N"));
    // With latitude fixed, the message moves on to the next field that does not read, the time
    // zone.
    QVERIFY2(message->text().contains(QStringLiteral("The time zone '1 hour'")), qPrintable(message->text()));
    Field(dialog, "timeZone")->setFocus();
    Field(dialog, "timeZone")->selectAll();
    TypeAndReturn(QStringLiteral("1"));
    QVERIFY(!message->isVisible());
    // A zone that reads is shown again in the +h:mm form: "1" becomes "+1:00".
    QCOMPARE(Field(dialog, "timeZone")->text(), QStringLiteral("+1:00"));
    QTest::mouseClick(OkButton(dialog), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const auto stored = store.GetPlace(dialog.PlaceId());
    QVERIFY(stored);
    // "40 25 N" is stored as 40 + 25/60 degrees.
    QCOMPARE(stored->Lat, 40 + 25 / 60.0);
    QCOMPARE(stored->Long, -3.7038);
    QCOMPARE(stored->TimeZone, 1.0);
  }

  void TheRuleListFindsACountryAnywhereInADescription() {
    // Unlike the other slots, this store is seeded from the real data folder, so rules exist to
    // search.
    TPlacesStore store = TPlacesStore::OpenOrCreate(StoreFile().toStdString(), QV_DATA_DIR "/Places");
    app::DSTRulesDialog dialog(store);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // The unfiltered count is kept to show that typing narrows the list.
    const int all = dialog.List()->count();
    dialog.SearchField()->setFocus();
    QTest::keyClicks(dialog.SearchField(), QStringLiteral("Spain"));
    QVERIFY(dialog.List()->count() > 0);
    QVERIFY(dialog.List()->count() < all);
    for (int i = 0; i < dialog.List()->count(); ++i)
      QVERIFY(dialog.List()->item(i)->text().contains(QStringLiteral("Spain")));
    QVERIFY(dialog.SelectedRuleId() >= 0);
    const QString first = dialog.List()->item(0)->text();
    // The first entry starts "Germany, Spain", so a country counts as matched even when it is not
    // first in the description.
    QVERIFY2(first.startsWith(QStringLiteral("Germany, Spain")), qPrintable(first));
    // Return in the search field accepts the selected rule, which is the first shown.
    QTest::keyClick(dialog.SearchField(), Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(QString::fromStdString(store.GetRule(dialog.SelectedRuleId())->Description), first);
  }
};

// QTEST_MAIN builds the application and runs the private slots, calling init before each one.
QTEST_MAIN(PlaceEditorWindowTest)
#include "PlaceEditorWindowTest.moc"
