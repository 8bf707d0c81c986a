// Wiring of "Run in Tessivo": the document reaches a program listening on the local
// socket "VX"; without a listener it is saved as "temp.vxx"; Cancel sends nothing.
#include <QAction>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <pugixml.hpp>

#include "app/AppTestSupport.h"
#include "app/handover/RunInVXDialog.h"
#include "app/handover/SiblingCommands.h"

using namespace qv;
using namespace qv::test;

class SiblingCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(QFileInfo::exists(TestCatalogue())); }
  void cleanupTestCase() { RemoveTestCatalogue(); }

  void DocumentReachesTheListeningProgramAndFallsBackToAFile() {
    auto window = MakeWindow();
    Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1990, 1995);
    auto* sibling = window->findChild<app::SiblingCommands*>();
    QVERIFY(sibling);
    QAction* action = window->Action(QStringLiteral("runInSibling"));
    sibling->SetInstallation({false, {}});
    QVERIFY(!action->isEnabled());  // not installed: unavailable
    sibling->SetInstallation({true, "/bin/true"});
    QVERIFY(action->isEnabled());

    QLocalServer::removeServer(QStringLiteral("VX"));
    QLocalServer server;
    QVERIFY(server.listen(QStringLiteral("VX")));
    OnModal<app::RunInVXDialog>([](app::RunInVXDialog* dialog) { dialog->accept(); });
    QCOMPARE(sibling->RunInSibling(), QStringLiteral("socket"));
    QVERIFY(server.waitForNewConnection(3000));
    QLocalSocket* peer = server.nextPendingConnection();
    QByteArray received;
    while (peer->waitForReadyRead(500)) received += peer->readAll();
    pugi::xml_document document;
    QVERIFY(document.load_buffer(received.constData(), static_cast<std::size_t>(received.size())));
    QCOMPARE(QString::fromUtf8(document.document_element().name()), QStringLiteral("VXDocument"));
    QVERIFY(QString::fromUtf8(document.document_element().child_value("SFN")).startsWith(QStringLiteral("Spring equinox")));

    // No listener: the file, and the question to start the program.
    peer->close();
    server.close();
    const QString file = window->Folders().Temporary + QStringLiteral("/temp.vxx");
    QFile::remove(file);
    QString question;
    OnModal<app::RunInVXDialog>([&question](app::RunInVXDialog* dialog) {
      AnswerNextMessage(&question, QMessageBox::No);
      dialog->accept();
    });
    QCOMPARE(sibling->RunInSibling(), QStringLiteral("file"));
    QVERIFY(question.startsWith(QStringLiteral("Tessivo is currently not running.")));
    QVERIFY(QFileInfo::exists(file));

    OnModal<app::RunInVXDialog>([](app::RunInVXDialog* dialog) { dialog->reject(); });
    QCOMPARE(sibling->RunInSibling(), QString());
  }

  // A planted desktop: the sibling's entry as default for its documents, a program that
  // marks every run, and a query tool of the desktop that names the entry. The window
  // finds the program at its start without running anything; its version is asked only
  // when a table is handed over.
  void TheSiblingIsFoundWithoutRunningAnything() {
    QTemporaryDir root;
    const QString bin = root.filePath(QStringLiteral("bin"));
    const QString applications = root.filePath(QStringLiteral("share/applications"));
    const QString config = root.filePath(QStringLiteral("config"));
    for (const QString& folder : {bin, applications, config}) QVERIFY(QDir().mkpath(folder));
    const QString ran = root.filePath(QStringLiteral("ran"));
    const auto write = [](const QString& file, const QString& text, bool program) {
      QFile f(file);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(text.toUtf8());
      f.close();
      if (program) f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    const QString program = bin + QStringLiteral("/tessivo");
    write(program, QStringLiteral("#!/bin/sh\necho \"$@\" >> '%1'\necho Tessivo 4.1.0\n").arg(ran), true);
    write(bin + QStringLiteral("/xdg-mime"), QStringLiteral("#!/bin/sh\necho tessivo.desktop\n"), true);
    write(applications + QStringLiteral("/tessivo.desktop"),
          QStringLiteral("[Desktop Entry]\nType=Application\nName=Tessivo\nExec=%1 %f\n"
                         "MimeType=application/x-tessivo-document;\n")
              .arg(program),
          false);
    write(config + QStringLiteral("/mimeapps.list"),
          QStringLiteral("[Default Applications]\napplication/x-tessivo-document=tessivo.desktop\n"), false);
    const QByteArray path = qgetenv("PATH"), dataDirs = qgetenv("XDG_DATA_DIRS"), configHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("PATH", bin.toLocal8Bit() + ':' + path);
    qputenv("XDG_DATA_DIRS", root.filePath(QStringLiteral("share")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
    auto window = MakeWindow();
    qputenv("PATH", path);
    qputenv("XDG_DATA_DIRS", dataDirs);
    qputenv("XDG_CONFIG_HOME", configHome);
    auto* sibling = window->findChild<app::SiblingCommands*>();
    QVERIFY(sibling);
    QVERIFY2(!QFileInfo::exists(ran), "the sibling program was run at the start");
    QCOMPARE(QString::fromStdString(sibling->Installation().Executable.string()), program);
    QVERIFY(sibling->Installation().Available);
    QVERIFY(sibling->Installation().VersionUnknown);
    // The user asks for the hand-over: now the program is asked its version.
    Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1990, 1995);
    QLocalServer::removeServer(QStringLiteral("VX"));
    QLocalServer server;
    QVERIFY(server.listen(QStringLiteral("VX")));
    OnModal<app::RunInVXDialog>([](app::RunInVXDialog* dialog) { dialog->accept(); });
    QCOMPARE(sibling->RunInSibling(), QStringLiteral("socket"));
    QFile runs(ran);
    QVERIFY(runs.open(QIODevice::ReadOnly));
    QCOMPARE(runs.readAll(), QByteArray("--version\n"));
    QVERIFY(!sibling->Installation().VersionUnknown);
    QVERIFY(sibling->Installation().Available);
  }
};

QTEST_MAIN(SiblingCommandsTest)
#include "SiblingCommandsTest.moc"
