// A signal that ends the session while a question is open: the question is answered as
// Cancel, the changes are discarded as at a log-out, the configuration is written and the
// program ends. A signal is taken once per process, hence a test program of its own.
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <sys/types.h>

#include "app/AppTestSupport.h"
#include "app/documents/DocumentCommands.h"
#include "app/window/SignalClose.h"

using namespace qv;
using namespace qv::test;

class SignalQuestionTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(QFileInfo::exists(TestCatalogue())); }
  void cleanupTestCase() { RemoveTestCatalogue(); }

  void TermWhileSaveChangesIsAskedEndsTheSession() {
    auto window = MakeWindow();
    auto* documents = window->findChild<app::DocumentCommands*>();
    documents->Start(QString(), true);
    // A change from what the start brought back (the configuration that other tests of
    // the window share may hold either table).
    Calculate(*window, ttLunarPhases, bcMoon, 1950, 1951);
    if (!documents->IsModified()) Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1911, 1913);
    QVERIFY(documents->IsModified());
    const QString config = window->Folders().ConfigFile;
    QFile::remove(config);
    app::CloseWindowsOnSignals();
    // The signal comes while "Save changes?" is up; every question after it is
    // counted and cancelled (nobody would be there to answer it).
    QString question;
    QMessageBox* first = nullptr;
    OnModal<QMessageBox>([&question, &first](QMessageBox* box) {
      question = box->text();
      first = box;
      ::raise(SIGTERM);
    });
    int askedAfterwards = 0;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&askedAfterwards, &first] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box && first && box != first) {
        ++askedAfterwards;
        box->reject();
      }
    });
    watch.start(50);
    window->close();
    QTRY_VERIFY(!window->isVisible());
    watch.stop();
    QCOMPARE(question, QStringLiteral("Save changes to 'Untitled'?"));
    QCOMPARE(askedAfterwards, 0);
    QVERIFY(QFileInfo::exists(config));
  }

  // The program itself with a start-up message up (a document that is missing): TERM
  // ends it, and the configuration is written.
  void TermDuringAStartUpMessageEndsTheProgram() {
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(home.path());
    program.start(QStringLiteral(QV_APP_BINARY),
                  {QStringLiteral("--catalogue"), TestCatalogue(), QStringLiteral("missing.qtx")});
    QVERIFY(program.waitForStarted());
    // The default table is calculated and the message comes up within a few seconds.
    QTest::qWait(4000);
    QCOMPARE(program.state(), QProcess::Running);
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    const bool ended = program.waitForFinished(15000);
    if (!ended) program.kill();
    QVERIFY(ended);
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(QFileInfo::exists(home.filePath(QStringLiteral("config/Quorvane/qvt.ini"))));
  }
};

QTEST_MAIN(SignalQuestionTest)
#include "SignalQuestionTest.moc"
