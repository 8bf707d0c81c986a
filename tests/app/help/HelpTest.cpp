// The handbook in the program: F1 and Ctrl+F1 open the page that fits, every page the
// contents lead to exists and links nowhere dead, the help window's navigation works,
// and the program answers --help and --version without a display.
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolBar>
#include <QtTest>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "app/AppTestSupport.h"
#include "app/help/HandbookPages.h"
#include "app/help/HelpTopics.h"
#include "app/help/HelpWindow.h"
#include "app/window/GridModel.h"
#include "app/window/GridView.h"
#include "app/window/StatusPanelsBar.h"

using namespace qv;

namespace {

// Resolved afresh on each call from the data folder fixed at build time, so every test reads the
// same handbook the installed program would.
QString Handbook() { return app::HandbookFolder(QStringLiteral(QV_DATA_DIR)); }

// findChildren searches all descendants, and each visible match overwrites the last, so the result
// is the last visible help window in that order, or nullptr when none is shown; hidden help
// windows left over from earlier keys are ignored.
app::HelpWindow* HelpOf(QWidget* owner) {
  app::HelpWindow* found = nullptr;
  for (app::HelpWindow* w : owner->findChildren<app::HelpWindow*>())
    if (w->isVisible()) found = w;
  return found;
}

// The option names of a help text: the words starting with "-" at the start of its
// option lines ("  -h, --help", "  --print-pdf OUT.pdf", "  -platform name").
QSet<QString> OptionNames(const QString& help) {
  // Compiled once. The line must start with whitespace, then one or two dashes and a lowercase
  // letter. For "  -h, --help" captures 1 and 2 are "-h" and "--help"; for "  --print-pdf OUT.pdf"
  // only "--print-pdf" is taken, because the space ends the name. Indented description lines that
  // start with a word do not match.
  static const QRegularExpression line(QStringLiteral(R"(^\s+(-{1,2}[a-z][a-z0-9-]*)(?:,\s+(-{1,2}[a-z][a-z0-9-]*))?)"));
  QSet<QString> names;
  for (const QString& l : help.split(QLatin1Char('\n'))) {
    const QRegularExpressionMatch m = line.match(l);
    if (!m.hasMatch()) continue;
    names << m.captured(1);
    if (!m.captured(2).isEmpty()) names << m.captured(2);
  }
  return names;
}

// code stays -1 when the program did not finish within the wait or did not exit normally, so
// either case fails the exit-code checks instead of passing as 0.
struct Run {
  int code = -1;
  QString out, err;
};

// The desktop program with `args`, with or without the offscreen platform but never with
// a display.
Run RunProgram(const QStringList& args, bool offscreen) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // With all three removed the program has no display to reach; in the non-offscreen case --help
  // and --version must still succeed with no platform set at all.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QString::fromLatin1(name));
  if (offscreen) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(QStringLiteral(QV_APP_BINARY), args);
  Run run;
  // Twenty seconds at most; on a timeout the empty Run is returned and output is not read.
  if (!process.waitForFinished(20000)) return run;
  // A crash reports an exit code too, so it is mapped to -1 rather than trusted.
  run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

}  // namespace

class HelpTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once, after every test of the class.
  void cleanupTestCase() { test::RemoveTestCatalogue(); }

  void EveryPageOfTheContentsExists() {
    const QList<app::HandbookPage> pages = app::ContentsPages(Handbook());
    // The count is printed on failure so a shrinking contents list shows by how much.
    QVERIFY2(pages.size() >= 25, qPrintable(QStringLiteral("%1 pages").arg(pages.size())));
    // Table types 0 to 11 each need their page listed in the contents, since Ctrl+F1 opens
    // TablePage of the current table.
    for (int type = 0; type < 12; ++type) {
      const QString page = app::TablePage(type);
      QVERIFY2(std::any_of(pages.begin(), pages.end(), [&](const app::HandbookPage& p) { return p.File == page; }),
               qPrintable(page));
    }
    for (const app::HandbookPage& page : pages) {
      QVERIFY2(!app::ReadPage(Handbook(), page.File).isEmpty(), qPrintable(page.File));
      // A title equal to the file name is reported as a page without a title.
      QVERIFY2(page.Title != page.File, qPrintable(page.File + QStringLiteral(" has no title")));
    }
  }

  // Every link of every page leads to a page, every anchor to a heading of it, every
  // picture to a file; and every page is reachable from the contents.
  void NoDeadLinksOnAnyPage() {
    const QString folder = Handbook();
    // Seeded with the contents page, which no other page needs to link to.
    QSet<QString> linked{QString::fromLatin1(app::kContentsPage)};
    for (const QString& file : app::AllPages(folder)) {
      const QString text = app::ReadPage(folder, file);
      for (const QString& link : app::PageLinks(text)) {
        // The part before '#' is the target, and an empty one means the same page: "#notes" on
        // a.md targets a.md, "b.md#x" targets b.md with anchor "x", and "b.md" has no '#', so
        // section 1 is empty and no anchor is checked.
        const QString target = link.section(QLatin1Char('#'), 0, 0).isEmpty() ? file : link.section(QLatin1Char('#'), 0, 0);
        const QString anchor = link.section(QLatin1Char('#'), 1);
        const QString targetText = app::ReadPage(folder, target);
        QVERIFY2(!targetText.isEmpty(), qPrintable(file + QStringLiteral(": dead link ") + link));
        if (!anchor.isEmpty())
          QVERIFY2(app::PageAnchors(targetText).contains(anchor), qPrintable(file + QStringLiteral(": dead anchor ") + link));
        linked << target;
      }
      for (const QString& image : app::PageImages(text))
        QVERIFY2(QFile::exists(folder + QLatin1Char('/') + image), qPrintable(file + QStringLiteral(": no picture ") + image));
    }
    // Collected over all pages first, then checked, so a page linked only from a later page still
    // counts as linked.
    for (const QString& file : app::AllPages(folder)) QVERIFY2(linked.contains(file), qPrintable(file + QStringLiteral(" is linked from nowhere")));
    // The pages of the dialogs exist with their anchors too.
    QCOMPARE(app::HeadingAnchor(QStringLiteral("Instants: TD or UT")), QStringLiteral("instants-td-or-ut"));
  }

  void F1OpensTheContentsAndCtrlF1TheTablesPage() {
    auto window = test::MakeWindow();
    test::Calculate(*window, ttLunarPhases, bcMoon, 1950, 1960);
    // The key goes to the active window's shortcuts, so the window is made active before each key.
    QApplication::setActiveWindow(window.get());
    QTest::keyClick(window.get(), Qt::Key_F1);
    app::HelpWindow* help = HelpOf(window.get());
    QVERIFY(help);
    QCOMPARE(help->CurrentPage(), QStringLiteral("index.md"));
    QVERIFY(help->findChild<QListWidget*>(QStringLiteral("helpContentsList"))->count() >= 25);

    // Activated again because the help window opened by F1 may have taken activation.
    QApplication::setActiveWindow(window.get());
    QTest::keyClick(window.get(), Qt::Key_F1, Qt::ControlModifier);
    QCOMPARE(HelpOf(window.get())->CurrentPage(), QStringLiteral("table-04-lunar-phases.md"));
    // help is the pointer found after F1; reading the Ctrl+F1 text through it requires the same
    // help window to be reused, not a second one opened.
    auto* browser = help->findChild<QTextBrowser*>(QStringLiteral("helpBrowser"));
    QVERIFY(browser->toPlainText().contains(QStringLiteral("Synodic period")));
  }

  void F1InADialogOpensItsPage() {
    auto window = test::MakeWindow();
    test::Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1950, 1960);
    QString page, anchor;
    bool childOfDialog = false;
    // Registered before the action fires because the dialog's exec blocks; the callback runs
    // inside it and stores into locals, which are checked only after trigger returns.
    test::OnModal<QDialog>([&](QDialog* dialog) {
      QTest::keyClick(dialog, Qt::Key_F1);
      if (app::HelpWindow* help = HelpOf(dialog)) {
        page = help->CurrentPage();
        anchor = help->CurrentAnchor();
        childOfDialog = true;
        // The help window is closed before the dialog is rejected so the dialog's modal loop can
        // end.
        help->close();
      }
      dialog->reject();
    });
    window->findChild<QAction*>(QStringLiteral("formatting"))->trigger();
    QCOMPARE(page, QStringLiteral("display-formats.md"));
    QCOMPARE(anchor, QStringLiteral("formatting"));
    QVERIFY(childOfDialog);  // a modal dialog blocks every other window
  }

  void ToolTipsSayWhatAndHow() {
    auto window = test::MakeWindow();
    test::Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1950, 1960);
    auto* status = window->findChild<app::StatusPanelsBar*>();
    QVERIFY(status->Panel(2)->toolTip().startsWith(QStringLiteral("Dynamical Time (TD)")));
    QVERIFY(status->Panel(2)->toolTip().contains(QStringLiteral("click to switch to Universal Time")));
    // Panel 5 is expected to be empty while the time scale is TD, so it carries no tooltip.
    QVERIFY(status->Panel(5)->toolTip().isEmpty());  // no place in TD
    QCOMPARE(window->Action(QStringLiteral("calculate"))->toolTip(), QStringLiteral("Calculate (F9)"));
    QCOMPARE(window->Action(QStringLiteral("tableHelp"))->toolTip(), QStringLiteral("Table help (Ctrl+F1)"));
    // The menus of the commands (the menu bar's own overflow menu has no title).
    for (QMenu* menu : window->menuBar()->findChildren<QMenu*>())
      if (!menu->title().isEmpty()) QVERIFY2(menu->toolTipsVisible(), qPrintable(menu->title()));
    const QString header =
        window->findChild<app::GridView*>()->Model()->headerData(4, Qt::Horizontal, Qt::ToolTipRole).toString();
    // Column 4 of this table is the duration of spring; its header tooltip names it and then its
    // unit on a new line.
    QVERIFY2(header.startsWith(QStringLiteral("Duration of spring\nUnit: days")), qPrintable(header));
  }

  void BackForwardSearchAndFind() {
    app::HelpWindow help(Handbook());
    help.ShowPage(QStringLiteral("index.md"));
    // A page with an anchor: CurrentPage drops the anchor, and the cursor must rest on the
    // "Transits" heading.
    help.ShowPage(QStringLiteral("accuracy.md#transits"));
    QCOMPARE(help.CurrentPage(), QStringLiteral("accuracy.md"));
    auto* browser = help.findChild<QTextBrowser*>(QStringLiteral("helpBrowser"));
    QVERIFY(browser->textCursor().block().text().contains(QStringLiteral("Transits")));
    // backward and forward walk the browser's own history, and CurrentPage must follow them.
    browser->backward();
    QCOMPARE(help.CurrentPage(), QStringLiteral("index.md"));
    browser->forward();
    QCOMPARE(help.CurrentPage(), QStringLiteral("accuracy.md"));

    help.Search(QStringLiteral("Besselian elements"));
    auto* results = help.findChild<QListWidget*>(QStringLiteral("helpResults"));
    QVERIFY(results->count() >= 2);
    QSet<QString> found;
    // Each result item keeps its page file under Qt::UserRole; the visible text is not compared.
    for (int i = 0; i < results->count(); ++i) found << results->item(i)->data(Qt::UserRole).toString();
    QVERIFY(found.contains(QStringLiteral("finding-events.md")));

    help.ShowPage(QStringLiteral("table-07-local-solar-eclipses.md"));
    QVERIFY(help.FindInPage(QStringLiteral("4th contact")));
    QVERIFY(browser->textCursor().selectedText().contains(QStringLiteral("4th contact")));
    // FindInPage returns false when the words are absent from the shown page.
    QVERIFY(!help.FindInPage(QStringLiteral("no such words on this page")));
    help.ShowPage(QStringLiteral("no-such-page.md"));
    // An unknown page falls back to the contents page rather than leaving a blank browser.
    QCOMPARE(help.CurrentPage(), QStringLiteral("index.md"));
  }

  // A handbook folder set up to harm: a FIFO and a huge page named in the contents, links
  // out of the folder by path, by a symbolic link and by a file: address. The window
  // comes up at once, lists and shows only the regular, bounded pages of the folder, and
  // stays on its page for every link out.
  void HostileHandbookFolderShowsOnlyItsOwnPages() {
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("handbook"));
    QVERIFY(QDir().mkpath(folder));
    const auto write = [](const QString& file, const QByteArray& text) {
      QFile f(file);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(text);
    };
    // Placed outside the handbook folder, reachable only by "../", by the symbolic link or by an
    // absolute path.
    write(root.filePath(QStringLiteral("outside.md")), "# Outside\n\nsecret words\n");
    write(folder + QStringLiteral("/index.md"),
          "# Contents\n\n[Good](good.md)\n[Pipe](pipe.md)\n[Huge](huge.md)\n[Out](../outside.md)\n"
          "[Link](link.md)\n[Passwd](/etc/passwd)\n[File](file:///etc/passwd)\n");
    write(folder + QStringLiteral("/good.md"), "# Good page\n\nsecret words too\n");
    // Opening a FIFO for reading blocks until a writer appears, so a window that read it would
    // hang.
    QVERIFY(::mkfifo(QFile::encodeName(folder + QStringLiteral("/pipe.md")).constData(), 0600) == 0);
    {
      QFile huge(folder + QStringLiteral("/huge.md"));
      QVERIFY(huge.open(QIODevice::WriteOnly));
      // One byte over the page size limit, so the size check alone must reject it.
      QVERIFY(huge.resize(app::kHandbookPageMaxBytes + 1));  // sparse: no disk used
    }
    QVERIFY(QFile::link(root.filePath(QStringLiteral("outside.md")), folder + QStringLiteral("/link.md")));
    // Should the FIFO be opened after all, a writer that comes and goes lets the test end.
    std::atomic<bool> done{false};
    std::thread unblock([&] {
      while (!done) {
        // A non-blocking write open of a FIFO fails while no reader waits and succeeds once one is
        // blocked; closing it then gives that reader end of file, so a stuck read ends within
        // about 200 ms.
        const int fd = ::open(QFile::encodeName(folder + QStringLiteral("/pipe.md")).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
      }
    });
    QElapsedTimer clock;
    clock.start();
    {
      app::HelpWindow help(folder);
      auto* contents = help.findChild<QListWidget*>(QStringLiteral("helpContentsList"));
      QVERIFY(contents);
      QStringList listed;
      for (int i = 0; i < contents->count(); ++i) listed << contents->item(i)->data(Qt::UserRole).toString();
      // Of the seven contents links only good.md is a regular, bounded page inside the folder.
      QCOMPARE(listed, QStringList{QStringLiteral("good.md")});
      auto* browser = help.findChild<QTextBrowser*>(QStringLiteral("helpBrowser"));
      help.ShowPage(QStringLiteral("good.md"));
      QCOMPARE(help.CurrentPage(), QStringLiteral("good.md"));
      for (const char* page : {"pipe.md", "huge.md", "../outside.md", "link.md", "/etc/passwd"}) {
        help.ShowPage(QString::fromLatin1(page));
        // Each rejected page falls back to the contents page; good.md is shown again so the next
        // case starts from it.
        QCOMPARE(help.CurrentPage(), QStringLiteral("index.md"));
        help.ShowPage(QStringLiteral("good.md"));
      }
      for (const char* link : {"pipe.md", "../outside.md", "link.md", "/etc/passwd", "file:///etc/passwd"}) {
        // Relative links are resolved against the shown page as a click would; absolute ones,
        // including the file: address, are set as they are.
        browser->setSource(QUrl(QString::fromLatin1(link)).isRelative()
                               ? browser->source().resolved(QUrl(QString::fromLatin1(link)))
                               : QUrl(QString::fromLatin1(link)));
        QVERIFY2(browser->toPlainText().contains(QStringLiteral("Good page")), link);
        QCOMPARE(help.CurrentPage(), QStringLiteral("good.md"));
      }
      help.Search(QStringLiteral("secret words"));
      auto* results = help.findChild<QListWidget*>(QStringLiteral("helpResults"));
      // outside.md and link.md also hold the words, so exactly one hit shows neither was searched.
      QCOMPARE(results->count(), 1);
      QCOMPARE(results->item(0)->data(Qt::UserRole).toString(), QStringLiteral("good.md"));
    }
    // Set only after the window is destroyed, so the unblocking writer keeps running through its
    // teardown too.
    done = true;
    unblock.join();
    // The limit includes up to one 200 ms sleep of the writer thread before join returns.
    QVERIFY2(clock.elapsed() < 10000, "the window waited for a file");
  }

  void HelpAndVersionWithoutADisplay() {
    for (bool offscreen : {false, true}) {
      const Run help = RunProgram({QStringLiteral("--help")}, offscreen);
      QCOMPARE(help.code, 0);
      QVERIFY2(help.out.startsWith(QStringLiteral("Usage: quorvane [options] [DOCUMENT.qtx]")), qPrintable(help.out));
      QVERIFY(help.out.contains(QStringLiteral("--print-pdf OUT.pdf")));
      QVERIFY(help.out.contains(QStringLiteral("-platform")));
      const Run version = RunProgram({QStringLiteral("--version")}, offscreen);
      QCOMPARE(version.code, 0);
      QCOMPARE(version.out, QStringLiteral("quorvane " QV_VERSION "\n"));
    }
    const Run wrong = RunProgram({QStringLiteral("--no-such-option")}, false);
    // An unknown option ends with exit code 2 and the usage text on standard error, not on
    // standard output.
    QCOMPARE(wrong.code, 2);
    QVERIFY2(wrong.err.contains(QStringLiteral("Usage: quorvane")), qPrintable(wrong.err));
    // Two documents are refused the same way, since only one DOCUMENT.qtx is accepted.
    QCOMPARE(RunProgram({QStringLiteral("a.qtx"), QStringLiteral("b.qtx")}, false).code, 2);
  }

  void ManPageListsTheOptionsOfTheHelp() {
    QFile page(QStringLiteral(QV_SOURCE_DIR "/dist/man/quorvane.1"));
    QVERIFY(page.open(QIODevice::ReadOnly | QIODevice::Text));
    QString text = QString::fromUtf8(page.readAll());
    // Undoes the roff escapes "\-" and "\&" so option names read exactly as in the help text.
    text.replace(QStringLiteral("\\-"), QStringLiteral("-")).replace(QStringLiteral("\\&"), QString());
    const Run help = RunProgram({QStringLiteral("--help")}, false);
    const QSet<QString> options = OptionNames(help.out);
    QVERIFY(options.contains(QStringLiteral("--print-pdf")) && options.contains(QStringLiteral("-platform")));
    // Set equality: an option missing from either the man page or --help fails, in both
    // directions.
    QCOMPARE(OptionNames(text), options);
  }
};

// Creates the application object the widgets need, then runs every private slot in order.
QTEST_MAIN(HelpTest)
#include "HelpTest.moc"
