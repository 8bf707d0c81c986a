// Wiring of the "Location..." command: the location database window sets the
// observer and the table is recalculated, also from the place of the table-type
// dialog; a store that cannot be opened is reported and changes nothing; the rules list
// asks before it deletes.
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "app/AppTestSupport.h"
#include "app/places/DSTRulesDialog.h"
#include "app/places/LocationDatabaseDialog.h"
#include "app/places/PlaceEditorDialog.h"
#include "app/table/TableTypeDialog.h"
#include "observer/DSTRuleEditorModel.h"

using namespace qv;

// Each private slot runs as one test in the order written; Qt Test calls init before each of them
// and cleanupTestCase once after the last.
class LocationTest : public QObject {
  Q_OBJECT

 private slots:
  // Removing the places file before every test means no test sees the file an earlier one changed,
  // wrote over with junk or replaced with a FIFO.
  void init() { QFile::remove(app::SetUpFolders().PlacesFile); }
  void cleanupTestCase() {
    QFile::remove(app::SetUpFolders().PlacesFile);
    test::RemoveTestCatalogue();
  }

  void PlaceInTheTableTypeDialogOpensTheLocationWindow() {
    auto window = test::MakeWindow();
    app::TableTypeDialog dialog(window->Engine().GetSettings(), window->Engine().D(), window.get());
    dialog.SetLocationEditor(window->GetLocationEditor());
    QPushButton* place = dialog.SettingButton("location");
    QVERIFY(place->isEnabled());  // also in the default TD table
    // The handler is set up before the click because the click opens a modal dialog and does not
    // return until that dialog closes; the handler acts on the dialog from inside that wait.
    test::OnModal<app::LocationDatabaseDialog>([](app::LocationDatabaseDialog* list) {
      list->SearchField()->setText(QStringLiteral("Reykjavik"));
      list->accept();
    });
    place->click();
    // Typing the plain spelling "Reykjavik" is enough to reach the entry whose stored place has
    // the accented í, and both the dialog's settings and the button's caption show that name.
    QCOMPARE(QString::fromStdString(dialog.Model().Settings().Location.GetPlace()),
             QString::fromUtf8("Reykjav\u00edk (Iceland)"));
    QCOMPARE(place->text(), QString::fromUtf8("Reykjav\u00edk (Iceland)"));
  }

  void ChoosingAPlaceSetsTheObserverAndRecalculates() {
    auto window = test::MakeWindow();
    QAction* location = window->Action(QStringLiteral("location"));
    // The place can be set in every time scale (the next UT table uses it).
    QVERIFY(location->isEnabled());
    test::Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1990, 2000, kTimeScaleUT);
    QVERIFY(location->isEnabled());
    bool found = false;
    // The result is carried out through found and checked after trigger returns, because a failed
    // QVERIFY inside the lambda only leaves the lambda.
    test::OnModal<app::LocationDatabaseDialog>([&found](app::LocationDatabaseDialog* dialog) {
      // The default observer (Berlin) is in the seed: no question, the list is on it.
      found = dialog->Model().Rows()[static_cast<std::size_t>(dialog->CurrentRow())].City == "Berlin";
      QVERIFY(dialog->windowTitle().startsWith(QStringLiteral("Location database (")));
      dialog->SearchField()->setText(QStringLiteral("Reykjavik"));
      dialog->accept();
    });
    location->trigger();
    QVERIFY(found);
    const TObserverData& observer = window->Engine().GetSettings().Location;
    QCOMPARE(QString::fromStdString(observer.GetPlace()), QString::fromUtf8("Reykjav\u00edk (Iceland)"));
    // Reykjavík's entry is expected to have a standard time zone offset of 0 hours.
    QCOMPARE(observer.GetStdTimeZone(), 0);
    // Choosing a place writes the places file, which init had removed before this test.
    QVERIFY(QFileInfo::exists(window->Folders().PlacesFile));
  }

  void ADamagedStoreIsReportedAndLeftAlone() {
    auto window = test::MakeWindow();
    test::Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1990, 2000, kTimeScaleUT);
    const QString file = window->Folders().PlacesFile;
    // The folder is made first, so writing the junk file cannot fail because the folder is not
    // there yet.
    QDir().mkpath(QFileInfo(file).path());
    {
      QFile f(file);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("not a database");
    }
    // The place is kept here to show afterwards that the failed open left the observer unchanged.
    const std::string before = window->Engine().GetSettings().Location.GetPlace();
    QString message;
    test::AnswerNextMessage(&message);
    window->Action(QStringLiteral("location"))->trigger();
    // The message names the file and what is wrong with it.
    QCOMPARE(message, QStringLiteral("Error opening database.\n") + file +
                          QStringLiteral(": it is damaged or no store of places (move it away, and a new one is made)"));
    QCOMPARE(window->Engine().GetSettings().Location.GetPlace(), before);
    {
      QFile f(file);
      QVERIFY(f.open(QIODevice::ReadOnly));
      QCOMPARE(f.readAll(), QByteArray("not a database"));
    }
    // A FIFO in its place: refused at once, and said so.
    QVERIFY(QFile::remove(file));
    // Opening a FIFO for reading blocks until some writer opens it, so this part would hang unless
    // the file type is checked before the file is opened.
    QVERIFY(::mkfifo(QFile::encodeName(file).constData(), 0600) == 0);
    test::AnswerNextMessage(&message);
    window->Action(QStringLiteral("location"))->trigger();
    QCOMPARE(message, QStringLiteral("Error opening database.\n") + file + QStringLiteral(": it is not a regular file"));
    QFile::remove(file);
  }

  void RulesListAsksBeforeDeleting() {
    const app::AppFolders folders = app::SetUpFolders();
    // Both store tests start from the file made fresh after init's removal, with the data folder's
    // Places as the second argument.
    TPlacesStore store = TPlacesStore::OpenOrCreate(folders.PlacesFile.toStdString(),
                                                    (QStringLiteral(QV_DATA_DIR) + "/Places").toStdString());
    app::DSTRulesDialog rules(store);
    // The count is taken first, so the test can show that No deletes no rule and Yes deletes
    // exactly one.
    const auto count = store.ListRules().size();
    QString question;
    test::AnswerNextMessage(&question, QMessageBox::No);
    rules.DeleteRule();
    // DeleteDSTRuleQuestion holds CRLF line breaks; the box's text is expected to have plain \n in
    // their place.
    QCOMPARE(question, QString::fromLatin1(DeleteDSTRuleQuestion).replace("\r\n", "\n"));
    QCOMPARE(store.ListRules().size(), count);
    test::AnswerNextMessage(nullptr, QMessageBox::Yes);
    rules.DeleteRule();
    QCOMPARE(store.ListRules().size(), count - 1);
  }

  void PlaceEditorNeedsARegion() {
    const app::AppFolders folders = app::SetUpFolders();
    TPlacesStore store = TPlacesStore::OpenOrCreate(folders.PlacesFile.toStdString(),
                                                    (QStringLiteral(QV_DATA_DIR) + "/Places").toStdString());
    app::PlaceEditorDialog editor(store, TPlaceEditorModel::ForNew(cfAll));
    editor.show();
    QString message;
    test::AnswerNextMessage(&message);
    editor.accept();
    QCOMPARE(message, QStringLiteral("The field 'Country / Region' must have a value."));
    // An empty Country / Region field keeps the editor open after the message, and PlaceId stays
    // -1 because no place was stored.
    QVERIFY(editor.isVisible());
    QCOMPARE(editor.PlaceId(), int64_t{-1});
  }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file rather than
// in a header.
QTEST_MAIN(LocationTest)
#include "LocationTest.moc"
