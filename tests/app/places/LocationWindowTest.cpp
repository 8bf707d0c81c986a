// The "Location database" window as a user drives it: search that never leaves a
// non-matching place selected, the keyboard (Tab, Delete, Return), changes undone by
// Cancel and kept by OK, restoring the shipped places, the map on a 1600 x 1000 screen.
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "app/AppTestSupport.h"
#include "app/places/LocationDatabaseDialog.h"
#include "app/places/PlaceEditorDialog.h"
#include "app/places/WorldMapWidget.h"
#include "observer/PlaceText.h"
#include "observer/RobinsonMap.h"

using namespace qv;

namespace {

// Shipped place lists live in the Places folder under the build-time data directory. OpenStore
// passes this folder as the second argument of OpenOrCreate.
QString SeedFolder() { return QStringLiteral(QV_DATA_DIR) + "/Places"; }
QString LandFile() { return SeedFolder() + "/Land.txt"; }

// Opens the places file named by SetUpFolders. Because init deletes that file before every test,
// each test starts from a store that OpenOrCreate makes anew with SeedFolder.
TPlacesStore OpenStore() {
  return TPlacesStore::OpenOrCreate(app::SetUpFolders().PlacesFile.toStdString(), SeedFolder().toStdString());
}

// Gives the place that ChooseFor writes into a fresh observer, or "" when ChooseFor returns false.
// Tests can then compare "nothing selected" against an empty string.
std::string Chosen(const app::LocationDatabaseDialog& dialog) {
  TObserverData observer;
  return dialog.ChooseFor(observer) ? observer.GetPlace() : std::string();
}

// The next message box: its default button and its text, answered with `button`.
void AnswerNext(QMessageBox::StandardButton button, QMessageBox::StandardButton* defaultButton = nullptr,
                std::function<void()> then = {}) {
  // Registers the handler before the key press or call that shows the box, so it is waiting when
  // the modal box appears.
  test::OnModal<QMessageBox>([=](QMessageBox* box) {
    // The default button is read before any click, so the caller learns which button a plain
    // Return would have pressed.
    if (defaultButton) *defaultButton = box->standardButton(box->defaultButton());
    // A box without the requested button is closed instead, so the modal loop still ends and the
    // test does not hang.
    if (QAbstractButton* b = box->button(button)) b->click();
    else box->close();
    // `then` runs after the answer. This lets a test queue a handler for a message that follows,
    // as the restore test does for its report.
    if (then) then();
  });
}

}  // namespace

class LocationWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // init runs before each test slot, so no slot sees places changed by an earlier one.
  // cleanupTestCase removes the file the last slot left.
  void init() { QFile::remove(app::SetUpFolders().PlacesFile); }
  void cleanupTestCase() { QFile::remove(app::SetUpFolders().PlacesFile); }

  void SearchSelectsTheBestMatchOrNothing() {
    TPlacesStore store = OpenStore();
    app::LocationDatabaseDialog dialog(store, LandFile(), false);
    dialog.show();
    // Each case clears the field and then types the text. An empty `chosen` means no row may stay
    // selected and OK must be off. The SQL-like text must simply match no place.
    const struct {
      const char* typed;
      const char* chosen;
    } cases[] = {
        {"Zurich", "Zürich (Switzerland)"},
        {"krakow", "Kraków (Poland)"},
        {"Sao Paulo", "São Paulo (Brazil)"},
        {"BOGOTA", "Bogotá (Colombia)"},
        {"Zurichxx", ""},  // nothing matches: nothing selected, OK off
        {"'; DROP TABLE Places; --", ""},
    };
    for (const auto& c : cases) {
      dialog.SearchField()->clear();
      QTest::keyClicks(dialog.SearchField(), QString::fromUtf8(c.typed));
      QCOMPARE(QString::fromStdString(Chosen(dialog)), QString::fromUtf8(c.chosen));
      // OK is enabled exactly when a place is expected, that is, when `chosen` is not empty.
      QCOMPARE(dialog.OkButton()->isEnabled(), *c.chosen != '\0');
    }
    // Return in the search field takes the best match.
    dialog.SearchField()->setText(QStringLiteral("Zurich"));
    // Return in the search field accepts the dialog with the row its text selected.
    QTest::keyClick(dialog.SearchField(), Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(QString::fromStdString(Chosen(dialog)), QString::fromUtf8("Zürich (Switzerland)"));
  }

  void TabLeavesTheListReturnTakesThePlaceDeleteAsksWithNoFirst() {
    TPlacesStore store = OpenStore();
    const int64_t count = store.CountPlaces();
    app::LocationDatabaseDialog dialog(store, LandFile(), false);
    dialog.show();
    // Key clicks only reach the table once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.Table()->setFocus();
    dialog.SetCurrentRow(5);
    // Tab leaves the table but keeps row 5 current. Down then moves to row 6, which is the row the
    // Delete presses below act on.
    QTest::keyClick(dialog.Table(), Qt::Key_Tab);
    QVERIFY(!dialog.Table()->hasFocus());
    QCOMPARE(dialog.CurrentRow(), 5);
    dialog.Table()->setFocus();
    QTest::keyClick(dialog.Table(), Qt::Key_Down);
    QCOMPARE(dialog.CurrentRow(), 6);

    // The Delete key asks; No is the default and keeps the place.
    QMessageBox::StandardButton preset = QMessageBox::NoButton;
    // `preset` receives the box's default button, which must be No so that a careless Return keeps
    // the place.
    AnswerNext(QMessageBox::No, &preset);
    QTest::keyClick(dialog.Table(), Qt::Key_Delete);
    QCOMPARE(preset, QMessageBox::No);
    QCOMPARE(store.CountPlaces(), count);
    // Row 6's ID is read after the No answer, so it names the place the Yes answer below removes.
    const int64_t doomed = dialog.Model().Rows()[6].ID;
    // The message box took activation, and key clicks need the dialog active again.
    dialog.activateWindow();  // back from the message box
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.Table()->setFocus();
    AnswerNext(QMessageBox::Yes);
    QTest::keyClick(dialog.Table(), Qt::Key_Delete);
    // The deletion reaches the store at once, not only when OK is pressed.
    QVERIFY(!store.GetPlace(doomed));

    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.Table()->setFocus();
    // After the deletion the current row shows another place. Its name is taken before Return so
    // it can be compared with what the dialog hands back.
    const std::string expected = PlaceName(dialog.Model().Rows()[static_cast<std::size_t>(dialog.CurrentRow())]);
    QTest::keyClick(dialog.Table(), Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(Chosen(dialog), expected);
    // OK kept the deletion.
    TPlacesStore reopened(app::SetUpFolders().PlacesFile.toStdString());
    QCOMPARE(reopened.CountPlaces(), count - 1);
  }

  void CancelUndoesAddEditAndDelete() {
    TPlacesStore store = OpenStore();
    const int64_t count = store.CountPlaces();
    // Copies are taken before the dialog opens, so the original elevation and city are still known
    // after the edit and the deletion.
    const TPlaceRecord edited = *store.FindPlace("Denver", "United States");
    const TPlaceRecord deleted = *store.FindPlace("Quito", "Ecuador");
    {
      app::LocationDatabaseDialog dialog(store, LandFile(), false);
      dialog.show();
      TPlaceEditorModel added = TPlaceEditorModel::ForNew(cfAll);
      added.Region = "Testland";
      added.Place = "Newtown";
      added.LeaveLatitude("10 N");
      added.LeaveLongitude("20 E");
      // The editor is accepted untouched, so the model prepared above is stored as it is.
      test::OnModal<app::PlaceEditorDialog>([](app::PlaceEditorDialog* editor) { editor->accept(); });
      dialog.RunPlaceEditor(added);
      // While the dialog is open, the new place is already in the store.
      QVERIFY(store.FindPlace("Newtown", "Testland"));

      TPlaceEditorModel changed = TPlaceEditorModel::ForEdit(edited);
      changed.LeaveElevation("1234");
      test::OnModal<app::PlaceEditorDialog>([](app::PlaceEditorDialog* editor) { editor->accept(); });
      dialog.RunPlaceEditor(changed);
      QCOMPARE(store.GetPlace(edited.ID)->Elev, 1234.0);

      // Quito's row is found by its ID so that DeletePlace acts on that place.
      dialog.SetCurrentRow(dialog.Model().RowOfId(deleted.ID));
      AnswerNext(QMessageBox::Yes);
      dialog.DeletePlace();
      QVERIFY(!store.GetPlace(deleted.ID));
      // Cancel. The checks after the block show the added place gone, Denver's elevation back and
      // Quito restored.
      dialog.reject();
    }
    QCOMPARE(store.CountPlaces(), count);
    QVERIFY(!store.FindPlace("Newtown", "Testland"));
    QCOMPARE(store.GetPlace(edited.ID)->Elev, edited.Elev);
    QCOMPARE(store.GetPlace(deleted.ID)->City, deleted.City);
  }

  void RestoreBringsBackDeletedShippedPlaces() {
    TPlacesStore store = OpenStore();
    const int64_t count = store.CountPlaces();
    const TPlaceRecord lhasa = *store.FindPlace("Lhasa", "China");
    // Lhasa is deleted and Cusco made a favourite before the dialog opens. Restore must then add
    // back exactly one place and leave the favourite flag alone.
    store.DeletePlace(lhasa.ID);
    store.SetFavorite(store.FindPlace("Cusco", "Peru")->ID, true);
    app::LocationDatabaseDialog dialog(store, LandFile(), false);
    dialog.show();
    QString report;
    // The first box is the confirmation, answered Yes. Its `then` queues a capture of the report
    // box that follows it.
    AnswerNext(QMessageBox::Yes, nullptr, [&report] { test::AnswerNextMessage(&report); });
    dialog.RestoreShippedPlaces();
    // QTRY_VERIFY keeps processing events until the report text arrives or the wait times out.
    QTRY_VERIFY(!report.isEmpty());
    QCOMPARE(report, QStringLiteral("Shipped places added back: 1."));
    QCOMPARE(store.CountPlaces(), count);
    // Lhasa comes back with its shipped elevation, so the whole record is restored, not only its
    // name.
    QCOMPARE(store.FindPlace("Lhasa", "China")->Elev, lhasa.Elev);
    QVERIFY(store.FindPlace("Cusco", "Peru")->Fav);
  }

  void TheExpandedWindowStaysOnA1600By1000ScreenAndTheMapPicksPlaces() {
    TPlacesStore store = OpenStore();
    app::LocationDatabaseDialog dialog(store, LandFile(), false);
    // The screen area is given explicitly, so the result does not depend on the display the test
    // runs on.
    const QRect screen(0, 0, 1600, 1000);
    dialog.SetScreenArea(screen);
    dialog.SetMapAllowed(true);
    dialog.show();
    // The window is placed near the bottom right, so widening it by more than 400 pixels forces
    // the dialog to move to stay within 1600 x 1000.
    dialog.move(900, 600);
    const QRect collapsed = dialog.geometry();
    dialog.SetExpanded(true);
    QVERIFY(dialog.Map()->isVisible());
    QVERIFY(dialog.width() > collapsed.width() + 400);
    // frameGeometry includes the window frame. On failure the message prints the position and
    // size.
    QVERIFY2(screen.contains(dialog.frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(dialog.x()).arg(dialog.y()).arg(dialog.width()).arg(dialog.height())));
    // The OK button and the table are checked in global coordinates too, not just the window
    // frame.
    for (QWidget* w : std::initializer_list<QWidget*>{dialog.OkButton(), dialog.Table()})
      QVERIFY(screen.contains(QRect(w->mapToGlobal(QPoint(0, 0)), w->size())));

    // A click on the map selects the place nearest to it, which the marker then shows.
    dialog.SearchField()->clear();
    // RobinsonPixel takes longitude first: (-78.52, -0.22) is near Quito. The click lands on that
    // pixel of the map widget.
    const TMapPixel quito = RobinsonPixel(-78.52, -0.22);
    QTest::mouseClick(dialog.Map(), Qt::LeftButton, {}, QPoint(quito.Column, quito.Row));
    QVERIFY(dialog.CurrentRow() >= 0);
    const TPlaceRecord& picked = dialog.Model().Rows()[static_cast<std::size_t>(dialog.CurrentRow())];
    const TMapPixel at = RobinsonPixel(picked.Long, picked.Lat);
    // Any place drawn within one pixel of the click counts as nearest. This allows for several
    // places sharing that spot.
    QVERIFY(std::abs(at.Column - quito.Column) <= 1 && std::abs(at.Row - quito.Row) <= 1);
    QVERIFY(dialog.Map()->HasMarker());
    QCOMPARE(dialog.Map()->Marker().Column, at.Column);
    // The marker is a red cross at least 9 pixels across.
    const QImage map = dialog.Map()->grab().toImage();
    // A pixel counts as red when red exceeds 150 and both green and blue stay below 80.
    const auto red = [&map](int x, int y) {
      const QColor c = map.pixelColor(x, y);
      return c.red() > 150 && c.green() < 80 && c.blue() < 80;
    };
    // Offsets from -4 to 4 cover 9 pixels along the row and along the column through the place's
    // pixel.
    for (int d = -4; d <= 4; ++d) {
      QVERIFY2(red(at.Column + d, at.Row), qPrintable(QString::number(d)));
      QVERIFY2(red(at.Column, at.Row + d), qPrintable(QString::number(d)));
    }

    // Collapsed, it takes back its place and size: no empty band.
    dialog.SetExpanded(false);
    // Collapsing must restore the exact geometry recorded before expanding, including the position
    // from before the move.
    QCOMPARE(dialog.geometry(), collapsed);
  }
};

// QTEST_MAIN builds the application and runs the private slots, calling init before each one.
QTEST_MAIN(LocationWindowTest)
#include "LocationWindowTest.moc"
