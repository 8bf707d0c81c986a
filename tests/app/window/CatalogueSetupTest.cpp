// Where the window finds its catalogue and where it builds one, and a build that fails:
// its progress window has gone before the message shows, which names the file and why.
#include <QProgressDialog>
#include <QTemporaryDir>

#include "app/AppTestSupport.h"
#include "app/window/AppFolders.h"
#include "app/window/CatalogueSetup.h"

using namespace qv;
using namespace qv::test;

namespace {

void Touch(const QString& file) {
  QDir().mkpath(QFileInfo(file).path());
  QFile f(file);
  f.open(QIODevice::WriteOnly);
}

bool ProgressWindowShows() {
  const QWidgetList windows = QApplication::topLevelWidgets();
  return std::any_of(windows.begin(), windows.end(),
                     [](const QWidget* w) { return qobject_cast<const QProgressDialog*>(w) && w->isVisible(); });
}

}  // namespace

class CatalogueSetupTest : public QObject {
  Q_OBJECT

 private slots:
  void CatalogueIsChosenThenTheUsersThenTheInstalledOne() {
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    app::AppFolders folders;
    folders.Program = home.filePath(QStringLiteral("share/quorvane"));
    const QString installed = folders.Program + QStringLiteral("/qvt.db");
    const QString users = home.filePath(QStringLiteral("data/Quorvane/qvt.db"));
    const QString chosen = home.filePath(QStringLiteral("mine.db"));

    // None yet: nothing to open, a build goes to the user's data folder.
    app::ChooseCatalogue(folders, QString());
    QCOMPARE(folders.Catalogue, QString());
    QCOMPARE(folders.CatalogueBuild, users);
    // The installed one is read, but never built over.
    Touch(installed);
    app::ChooseCatalogue(folders, QString());
    QCOMPARE(folders.Catalogue, installed);
    QCOMPARE(folders.CatalogueBuild, users);
    // The user's own comes first.
    Touch(users);
    app::ChooseCatalogue(folders, QString());
    QCOMPARE(folders.Catalogue, users);
    // A chosen file is read and built, even before it exists.
    app::ChooseCatalogue(folders, chosen);
    QCOMPARE(folders.Catalogue, chosen);
    QCOMPARE(folders.CatalogueBuild, chosen);
    qunsetenv("XDG_DATA_HOME");
  }

  void FailedBuildClosesItsProgressAndSaysWhereAndWhy() {
    QTemporaryDir folder;
    // A folder that cannot be made: its parent is a file.
    const QString blocker = folder.filePath(QStringLiteral("blocker"));
    Touch(blocker);
    const QString file = blocker + QStringLiteral("/qvt.db");

    // Yes to the offer, then whatever comes next is read with the progress window's state.
    QStringList messages;
    bool progressUnderMessage = false;
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      messages << box->text();
      if (ProgressWindowShows()) progressUnderMessage = true;
      if (QAbstractButton* yes = box->button(QMessageBox::Yes)) yes->click();
      else box->button(QMessageBox::Ok)->click();
    });
    timer->start(10);
    QWidget parent;
    parent.show();
    const bool built = app::OfferCatalogueBuild(&parent, file, QStringLiteral(QV_DATA_DIR));
    delete timer;

    QVERIFY(!built);
    QCOMPARE(messages.size(), 2);
    QVERIFY2(messages.front().contains(file), qPrintable(messages.front()));
    QVERIFY2(messages.back().contains(QStringLiteral("could not be built")) && messages.back().contains(file) &&
                 messages.back().contains(QStringLiteral("Not a directory")),
             qPrintable(messages.back()));
    QVERIFY(!progressUnderMessage);
    QVERIFY(!ProgressWindowShows());
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("blocker")});
  }
};

QTEST_MAIN(CatalogueSetupTest)
#include "CatalogueSetupTest.moc"
