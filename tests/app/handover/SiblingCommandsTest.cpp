// Wiring of "Run in Tessivo": the document reaches a program listening on the local
// socket "VX"; without a listener it is saved as "temp.vxx"; Cancel sends nothing.
#include <QAction>
#include <QLocalServer>
#include <QLocalSocket>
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
};

QTEST_MAIN(SiblingCommandsTest)
#include "SiblingCommandsTest.moc"
