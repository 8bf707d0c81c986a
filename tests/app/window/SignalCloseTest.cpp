// A signal that ends the session closes the window as the user would, and the
// configuration is written.
#include <csignal>

#include "app/AppTestSupport.h"
#include "app/window/SignalClose.h"

using namespace qv;
using namespace qv::test;

class SignalCloseTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(QFileInfo::exists(TestCatalogue())); }
  void cleanupTestCase() { RemoveTestCatalogue(); }

  void TermClosesTheWindowAndWritesTheConfiguration() {
    auto window = MakeWindow();
    Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1900, 1910);
    const QString config = window->Folders().ConfigFile;
    QFile::remove(config);
    app::CloseWindowsOnSignals();
    QVERIFY(!app::QuitRequested());
    ::raise(SIGTERM);
    QTRY_VERIFY(!window->isVisible());
    QVERIFY(app::QuitRequested());
    QVERIFY(QFileInfo::exists(config));
  }
};

QTEST_MAIN(SignalCloseTest)
#include "SignalCloseTest.moc"
