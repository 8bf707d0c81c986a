// Wiring of documents and the configuration: save and open, the reopen list and the
// caption, refused documents that change nothing, files dropped on the window, the
// configuration written on close and read at the next start, a damaged configuration
// set aside, the layout fallback and the New command; the modified mark and the
// question before unsaved settings are given up; command-line names and a start that
// made no table.
#include <QAbstractButton>
#include <QAction>
#include <QDockWidget>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QToolBar>
#include <QUrl>

#include "app/AppTestSupport.h"
#include "app/documents/DocumentCommands.h"
#include "app/table/TableTypeDialog.h"
#include "app/window/AppFolders.h"
#include "app/window/GridView.h"

using namespace qv;
using namespace qv::test;
using app::DocumentCommands;
using app::MainWindow;

namespace {

DocumentCommands& Documents(MainWindow& window) { return *window.findChild<DocumentCommands*>(); }

// Types `name` into the file dialog that shows next and presses its button (again until
// it has closed: a dialog still reading its folder may not take the name at once).
void TypeIntoFileDialog(const QString& name) {
  auto* timer = new QTimer;
  auto* clock = new QElapsedTimer;
  auto seen = std::make_shared<bool>(false);
  clock->start();
  QObject::connect(timer, &QTimer::timeout, [timer, clock, seen, name] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog && dialog->isVisible()) {
      *seen = true;
      dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
      QMetaObject::invokeMethod(dialog, "accept");
      if (dialog->isVisible()) return;
    } else if (!*seen && clock->elapsed() < 30000) {
      return;
    }
    timer->stop();
    timer->deleteLater();
    delete clock;
  });
  timer->start(50);
}

QByteArray Contents(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class DocumentCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(QFileInfo::exists(TestCatalogue()));
    FFolder = QDir::tempPath() + QStringLiteral("/qv_documents_app_%1").arg(QCoreApplication::applicationPid());
    QDir().mkpath(FFolder);
  }
  void cleanupTestCase() {
    RemoveTestCatalogue();
    QDir(FFolder).removeRecursively();
  }
  void init() {
    // Every test starts as a first run.
    auto window = MakeWindow();
    QFile::remove(window->Folders().ConfigFile);
    QFile::remove(window->Folders().ConfigFile + QStringLiteral(".damaged"));
  }

  void SavedDocumentOpensWithItsTableCaptionAndReopenEntry() {
    auto window = MakeWindow();
    Calculate(*window, ttLunarPhases, bcMoon, 1950, 1952, kTimeScaleUT);
    window->Grid()->setCurrentIndex(window->Grid()->model()->index(5, 2));
    const QString file = FFolder + QStringLiteral("/moon.qtx");
    QVERIFY(Documents(*window).SaveDocument(FFolder + QStringLiteral("/moon")));
    QVERIFY(QFileInfo::exists(file));
    QCOMPARE(window->windowTitle(), QStringLiteral("Quorvane - [moon]"));

    Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1980, 1990);
    AnswerNextMessage(nullptr, QMessageBox::Discard);  // "Save changes?"
    window->ReopenMenu()->actions().front()->trigger();
    QCOMPARE(window->Engine().GetTableType(), ttLunarPhases);
    QCOMPARE(window->Engine().GetSettings().TimeScale, kTimeScaleUT);
    QCOMPARE(window->Grid()->CurrentDataRow(), 5);
    QCOMPARE(window->Grid()->CurrentColumn(), 2);
    QCOMPARE(Documents(*window).ReopenActions().front()->text(), QStringLiteral("&1 ") + file);
    QVERIFY(Documents(*window).ReopenActions().front()->isVisible());
    QVERIFY(!Documents(*window).ReopenActions().at(1)->isVisible());
  }

  void SaveAsksBeforeReplacingTheFileWithTheAddedExtension() {
    auto window = MakeWindow();
    Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1980, 1990);
    // The name typed has an extension of its own, so the dialog knows nothing of the
    // document "exist.txt.qtx" that saving it replaces.
    const QString typed = FFolder + QStringLiteral("/exist.txt");
    const QString file = typed + QStringLiteral(".qtx");
    {
      QFile f(file);
      QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write("keep");
    }
    QString question;
    TypeIntoFileDialog(typed);
    AnswerNextMessage(&question, QMessageBox::No);
    Documents(*window).CmdSave();
    QCOMPARE(question, QStringLiteral("The file %1 already exists. Do you want to replace it?").arg(file));
    QCOMPARE(Contents(file), QByteArray("keep"));
    QVERIFY(Documents(*window).ActiveFile().isEmpty());

    TypeIntoFileDialog(typed);
    AnswerNextMessage(nullptr, QMessageBox::Yes);
    Documents(*window).CmdSave();
    QVERIFY(Contents(file).contains("<TableType>"));
    QCOMPARE(Documents(*window).ActiveFile(), file);
    QVERIFY(!QFileInfo::exists(typed));
  }

  void RefusedDocumentLeavesTableAndSettings() {
    auto window = MakeWindow();
    Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1980, 1990);
    const std::string before = window->Engine().Grid().GetCell(0, 4);
    const QString file = FFolder + QStringLiteral("/newer.qtx");
    QVERIFY(Documents(*window).SaveDocument(file));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QByteArray text = f.readAll();
    text.replace("<Minor>0</Minor>", "<Minor>1</Minor>");
    text.replace("<TableType>0</TableType>", "<TableType>4</TableType>");
    f.resize(0);
    f.write(text);
    f.close();

    QString message;
    AnswerNextMessage(&message);
    QVERIFY(!Documents(*window).OpenDocument(file, true));
    QCOMPARE(message, QStringLiteral("Invalid file version information (3.1)."));
    QCOMPARE(window->Engine().GetTableType(), ttEquinoxesAndSolstices);
    QCOMPARE(window->Engine().Grid().GetCell(0, 4), before);
    // The window stays as it was, the document it showed still named.
    QCOMPARE(window->windowTitle(), QStringLiteral("Quorvane - [newer]"));
  }

  void FileOfAnotherTypeIsSaidAndLeavesTheDocument() {
    auto window = MakeWindow();
    Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1980, 1990);
    QVERIFY(Documents(*window).SaveDocument(FFolder + QStringLiteral("/seasons.qtx")));
    const QString other = FFolder + QStringLiteral("/notes.txt");
    QFile f(other);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<QVTDocument/>");
    f.close();
    QString message;
    AnswerNextMessage(&message, QMessageBox::Ok);
    QVERIFY(!Documents(*window).OpenDocument(other, true));
    QVERIFY(message.contains(QStringLiteral("is not a Quorvane document")));
    QCOMPARE(QFileInfo(Documents(*window).ActiveFile()).fileName(), QStringLiteral("seasons.qtx"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Quorvane - [seasons]"));
  }

  void DroppedDocumentIsOpened() {
    auto window = MakeWindow();
    Calculate(*window, ttLunarPhases, bcMoon, 1960, 1961);
    const QString file = FFolder + QStringLiteral("/dropped.qtx");
    QVERIFY(Documents(*window).SaveDocument(file));
    Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1980, 1990);
    QVERIFY(window->acceptDrops());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    AnswerNextMessage(nullptr, QMessageBox::Discard);  // "Save changes?"
    QApplication::sendEvent(window.get(), &drop);
    QCOMPARE(window->Engine().GetTableType(), ttLunarPhases);
    QCOMPARE(Documents(*window).ActiveFile(), file);
  }

  void ConfigurationWrittenOnCloseComesBackAtTheNextStart() {
    QString configFile;
    {
      auto window = MakeWindow();
      Documents(*window).Start(QString(), true);
      Calculate(*window, ttPeriapsisAndApoapsis, bcMoon, 1970, 1971);
      QVERIFY(Documents(*window).SaveDocument(FFolder + QStringLiteral("/apsides.qtx")));
      auto* toolbar = window->findChild<QToolBar*>(QStringLiteral("toolbar"));
      window->addToolBar(Qt::LeftToolBarArea, toolbar);
      auto colors = window->Engine().GetColors();
      colors[1] = 0x00123456;
      window->Engine().SetColors(colors);
      window->close();
      configFile = window->Folders().ConfigFile;
    }
    QVERIFY(QFileInfo::exists(configFile));
    auto window = MakeWindow();
    window->CalculateDefaultTable();
    Documents(*window).Start(QString(), true);
    QCOMPARE(window->Engine().GetTableType(), ttPeriapsisAndApoapsis);
    QCOMPARE(window->Engine().GetBody(), std::uint8_t{bcMoon});
    QCOMPARE(window->Engine().GetColors()[1], TColor{0x00123456});
    QCOMPARE(window->toolBarArea(window->findChild<QToolBar*>(QStringLiteral("toolbar"))), Qt::LeftToolBarArea);
    QVERIFY(Documents(*window).ReopenActions().front()->text().endsWith(QStringLiteral("apsides.qtx")));
    // The previous run is not a document of its own: no active file.
    QCOMPARE(window->windowTitle(), QStringLiteral("Quorvane"));
  }

  void DamagedConfigurationIsSetAsideAndDefaultsAreUsed() {
    auto window = MakeWindow();
    const QString configFile = window->Folders().ConfigFile;
    QDir().mkpath(QFileInfo(configFile).path());
    QFile f(configFile);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<?xml version=\"1.0\"?><QVTDocument><Major>3</Major><Minor>0</Minor><Settings>");
    f.close();
    window->CalculateDefaultTable();
    QString message;
    AnswerNextMessage(&message);
    Documents(*window).Start(QString(), true);
    QVERIFY2(message.startsWith(QStringLiteral("The configuration file could not be read")), qPrintable(message));
    QVERIFY(message.contains(configFile + QStringLiteral(".damaged")));
    QVERIFY(!QFileInfo::exists(configFile));
    QVERIFY(QFileInfo::exists(configFile + QStringLiteral(".damaged")));
    QCOMPARE(window->Engine().GetTableType(), ttEquinoxesAndSolstices);
    QCOMPARE(window->Engine().GetColors(), DefaultTableColors());
  }

  void CommandLineNamesAreTakenAgainstTheCurrentFolder() {
    QCOMPARE(app::CommandLineFilePath(QStringLiteral("a/../b.qtx"), QStringLiteral("/x/y")),
             QStringLiteral("/x/y/b.qtx"));
    QCOMPARE(app::CommandLineFilePath(QStringLiteral("/abs/c.qtx"), QStringLiteral("/x/y")),
             QStringLiteral("/abs/c.qtx"));
    auto window = MakeWindow();
    Calculate(*window, ttLunarPhases, bcMoon, 1990, 1991);
    QVERIFY(Documents(*window).SaveDocument(FFolder + QStringLiteral("/relative.qtx")));
    const QString before = QDir::currentPath();
    QDir::setCurrent(FFolder);
    auto other = MakeWindow();
    other->CalculateDefaultTable();
    Documents(*other).Start(QStringLiteral("relative.qtx"), true);
    QDir::setCurrent(before);
    QCOMPARE(other->Engine().GetTableType(), ttLunarPhases);
    QCOMPARE(other->windowTitle(), QStringLiteral("Quorvane - [relative]"));
  }

  void MissingDocumentAtStartKeepsThePreviousRun() {
    {
      auto window = MakeWindow();
      Documents(*window).Start(QString(), true);
      Calculate(*window, ttPeriapsisAndApoapsis, bcMoon, 1970, 1971);
      AnswerNextMessage(nullptr, QMessageBox::Discard);
      QVERIFY(window->close());
    }
    auto window = MakeWindow();
    window->CalculateDefaultTable();
    QString message;
    AnswerNextMessage(&message);
    Documents(*window).Start(QStringLiteral("no-such-file.qtx"), true);
    QCOMPARE(message, QStringLiteral("File not found: ") + QDir::currentPath() + QStringLiteral("/no-such-file.qtx"));
    QCOMPARE(window->Engine().GetTableType(), ttPeriapsisAndApoapsis);
  }

  void StartWithoutATableKeepsTheConfiguration() {
    {
      auto window = MakeWindow();
      Documents(*window).Start(QString(), true);
      Calculate(*window, ttLunarPhases, bcMoon, 1960, 1961);
      AnswerNextMessage(nullptr, QMessageBox::Discard);
      QVERIFY(window->close());
    }
    {
      // No catalogue, no table: closing must not write the defaults over the user's
      // settings.
      auto window = MakeWindow();
      Documents(*window).Start(QString(), false);
      QVERIFY(window->close());
    }
    auto window = MakeWindow();
    window->CalculateDefaultTable();
    Documents(*window).Start(QString(), true);
    QCOMPARE(window->Engine().GetTableType(), ttLunarPhases);
  }

  void ModifiedMarkSaveWithoutAskingAndTheCloseQuestion() {
    auto window = MakeWindow();
    Documents(*window).Start(QString(), true);
    QCOMPARE(window->windowTitle(), QStringLiteral("Quorvane"));
    Calculate(*window, ttLunarPhases, bcMoon, 1950, 1951);
    QCOMPARE(window->windowTitle(), QStringLiteral("Quorvane *"));
    const QString file = FFolder + QStringLiteral("/marked.qtx");
    QVERIFY(Documents(*window).SaveDocument(file));
    QCOMPARE(window->windowTitle(), QStringLiteral("Quorvane - [marked]"));
    Calculate(*window, ttLunarPhases, bcMoon, 1950, 1955);
    QCOMPARE(window->windowTitle(), QStringLiteral("Quorvane - [marked] *"));
    QVERIFY(Documents(*window).IsModified());

    // Save with a name writes it at once: no file dialog.
    bool asked = false;
    OnModal<QDialog>([&asked](QDialog* dialog) {
      asked = true;
      dialog->reject();
    }, 300);
    window->Action(QStringLiteral("save"))->trigger();
    QTest::qWait(350);
    QVERIFY(!asked);
    QCOMPARE(window->windowTitle(), QStringLiteral("Quorvane - [marked]"));

    // Closing, New and Open ask first; Cancel keeps everything.
    Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1950, 1960);
    QString question;
    AnswerNextMessage(&question, QMessageBox::Cancel);
    QVERIFY(!window->close());
    QCOMPARE(question, QStringLiteral("Save changes to 'marked'?"));
    QVERIFY(window->isVisible());
    AnswerNextMessage(&question, QMessageBox::Cancel);
    window->Action(QStringLiteral("new"))->trigger();
    QCOMPARE(window->Engine().GetTableType(), ttEquinoxesAndSolstices);
    AnswerNextMessage(&question, QMessageBox::Cancel);
    window->Action(QStringLiteral("open"))->trigger();
    QVERIFY(window->isVisible());
    // Save in the question writes the named document, then the window closes.
    AnswerNextMessage(nullptr, QMessageBox::Save);
    QVERIFY(window->close());
    auto other = MakeWindow();
    QVERIFY(Documents(*other).OpenDocument(file, false));
    QCOMPARE(other->Engine().GetTableType(), ttEquinoxesAndSolstices);
  }

  void LayoutThatDoesNotRestoreFallsBack() {
    auto window = MakeWindow();
    window->ChartDock()->show();
    const std::string withChart = Documents(*window).LayoutState();
    window->ChartDock()->hide();
    QVERIFY(Documents(*window).RestoreLayout(withChart));
    QVERIFY(window->ChartDock()->isVisible());
    QVERIFY(!Documents(*window).RestoreLayout("bm90IGEgbGF5b3V0"));
    QVERIFY(window->TableDock()->isVisible());
    QVERIFY(!window->ChartDock()->isVisible());
  }

  void NewTableClearsTheActiveFileAndHidesTheChart() {
    auto window = MakeWindow();
    Calculate(*window, ttLunarPhases, bcMoon, 1950, 1951);
    QVERIFY(Documents(*window).SaveDocument(FFolder + QStringLiteral("/before-new.qtx")));
    window->ChartDock()->show();
    OnModal<app::TableTypeDialog>([](app::TableTypeDialog* dialog) {
      // The dialog's own defaults: the seasons of 1900 to 2000 with the current observer.
      QCOMPARE(dialog->Model().Settings().TableType, ttEquinoxesAndSolstices);
      dialog->accept();
    });
    window->Action(QStringLiteral("new"))->trigger();
    QCOMPARE(window->Engine().GetTableType(), ttEquinoxesAndSolstices);
    QVERIFY(!window->ChartDock()->isVisible());
    QVERIFY(Documents(*window).ActiveFile().isEmpty());
    QCOMPARE(window->windowTitle(), QStringLiteral("Quorvane"));
  }

 private:
  QString FFolder;
};

QTEST_MAIN(DocumentCommandsTest)
#include "DocumentCommandsTest.moc"
