// Wiring of export and printing: the save dialog's types and the overwrite question,
// the print choice dialog, the report as PDF pages, the PDF from the command line and
// the chart on paper.
#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QFileDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRadioButton>
#include <QCheckBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <sys/resource.h>

#include <csignal>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/AppTestSupport.h"
#include "app/chart/ChartPrinting.h"
#include "app/common/PdfPrinting.h"
#include "app/output/OutputCommands.h"
#include "app/output/PrintChoiceDialog.h"
#include "app/output/PrintPdfCommand.h"
#include "app/output/ReportPrinter.h"
#include "app/window/GridView.h"
#include "documents/DocumentFiles.h"
#include "documents/EngineDocument.h"
#include "time/DeltaT.h"
#include "support/FileSizeLimit.h"

using namespace qv;
using namespace qv::test;

namespace {

QByteArray ReadFile(const QString& file) {
  QFile f(file);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

// Pages of a PDF file as Qt writes it, and whether the first is landscape.
int PdfPages(const QString& file) {
  return static_cast<int>(ReadFile(file).count("/Type /Page\n"));
}
bool PdfLandscape(const QString& file) { return ReadFile(file).contains("/MediaBox [0 0 842"); }
// A text as the PDF's document information holds it (UTF-16, big-endian, with its mark).
QByteArray PdfText(const QString& text) {
  QByteArray bytes("\xFE\xFF");
  for (QChar c : text) bytes.append(static_cast<char>(c.unicode() >> 8)).append(static_cast<char>(c.unicode() & 0xFF));
  return bytes;
}

app::OutputCommands* Part(app::MainWindow& window) {
  return window.findChild<app::OutputCommands*>(QStringLiteral("outputCommands"));
}

// Chooses the file type as a user does (the type list reports its choice) and a name,
// then presses the dialog's button; again until the dialog has closed, since a file
// dialog that is still reading its folder may not take the name at once.
void ChooseInExportDialog(int type, const QString& name) {
  auto* timer = new QTimer;
  auto* clock = new QElapsedTimer;
  auto seen = std::make_shared<bool>(false);
  clock->start();
  QObject::connect(timer, &QTimer::timeout, [timer, clock, seen, type, name] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog && dialog->isVisible()) {
      *seen = true;
      auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
      types->setCurrentIndex(type);
      emit types->activated(type);
      emit types->textActivated(types->currentText());
      dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
      QMetaObject::invokeMethod(dialog, "accept");
      if (dialog->isVisible()) return;  // again at the next tick
    } else if (!*seen && clock->elapsed() < 30000) {
      return;  // not shown yet
    }
    timer->stop();
    timer->deleteLater();
    delete clock;
  });
  timer->start(50);
}

// Answers the next message boxes one after the other, each with its button, keeping
// each box's text.
void AnswerMessagesInTurn(std::vector<std::pair<QString*, QMessageBox::StandardButton>> answers) {
  if (answers.empty()) return;
  const auto [text, button] = answers.front();
  answers.erase(answers.begin());
  test::OnModal<QMessageBox>([text, button, answers](QMessageBox* box) {
    if (text) *text = box->text();
    AnswerMessagesInTurn(answers);  // polls from the next tick, when this box has closed
    if (QAbstractButton* b = box->button(button)) b->click();
    else box->close();
  });
}

}  // namespace

class OutputCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(QFileInfo::exists(TestCatalogue())); }
  void cleanupTestCase() { RemoveTestCatalogue(); }

  void ExportWritesTheChosenTypeAndAsksBeforeReplacing() {
    auto window = MakeWindow();
    Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1900, 1910);
    QTemporaryDir folder;
    QStringList opened;
    Part(*window)->SetFileOpener([&opened](const QString& file) { opened << file; });
    // A desktop with a spreadsheet program and nothing else set up.
    QStringList asked;
    Part(*window)->SetHandlerFinder([&asked](const QString& mime) {
      asked << mime;
      return mime.contains(QStringLiteral("spreadsheet")) ? QStringLiteral("calc.desktop") : QString();
    });
    QAction* exportAction = window->Action(QStringLiteral("export"));
    QVERIFY(exportAction->isEnabled());

    // A name without extension gets the one of the chosen type; after each export the
    // file is offered for opening when a program is set up for it, else its place is
    // said.
    const char* extensions[] = {"xlsx", "html", "csv", "txt", "ics"};
    QString messages[5];
    for (int type = 0; type < 5; ++type) {
      ChooseInExportDialog(type, folder.filePath(QStringLiteral("table")));
      AnswerMessagesInTurn({{&messages[type], type == 0 ? QMessageBox::Yes : QMessageBox::Ok}});
      exportAction->trigger();
      const QString file = folder.filePath(QStringLiteral("table.") + QLatin1String(extensions[type]));
      QVERIFY2(QFileInfo::exists(file), qPrintable(file));
    }
    QCOMPARE(ReadFile(folder.filePath(QStringLiteral("table.xlsx"))).left(2), QByteArray("PK"));
    QVERIFY(ReadFile(folder.filePath(QStringLiteral("table.csv"))).startsWith("Year,"));
    QVERIFY(ReadFile(folder.filePath(QStringLiteral("table.ics"))).startsWith("BEGIN:VCALENDAR\r\n"));
    QVERIFY(ReadFile(folder.filePath(QStringLiteral("table.ics"))).contains("SUMMARY:Spring equinox\r\n"));
    QCOMPARE(messages[0], QStringLiteral("The table has been written to %1.\nOpen it with calc?")
                              .arg(folder.filePath(QStringLiteral("table.xlsx"))));
    QCOMPARE(messages[4], QStringLiteral("The table has been written to %1.\nNo program is set up to open ics "
                                         "files on this desktop.")
                              .arg(folder.filePath(QStringLiteral("table.ics"))));
    QCOMPARE(asked.last(), QStringLiteral("text/calendar"));
    // Only what the user agreed to is opened.
    QCOMPARE(opened, QStringList{folder.filePath(QStringLiteral("table.xlsx"))});

    // An existing file: No keeps it, Yes replaces it.
    const QString csv = folder.filePath(QStringLiteral("table.csv"));
    QFile(csv).open(QIODevice::WriteOnly | QIODevice::Truncate);
    QString question;
    ChooseInExportDialog(2, csv);
    AnswerNextMessage(&question, QMessageBox::No);
    exportAction->trigger();
    QCOMPARE(question, QStringLiteral("File %1 already exists\nOk to overwrite ?").arg(csv));
    QCOMPARE(ReadFile(csv), QByteArray());
    ChooseInExportDialog(2, csv);
    AnswerMessagesInTurn({{nullptr, QMessageBox::Yes}, {nullptr, QMessageBox::Ok}});
    exportAction->trigger();
    QVERIFY(ReadFile(csv).startsWith("Year,"));
  }

  void ProposedNamesAreSafeFileNames() {
    auto window = MakeWindow();
    Calculate(*window, ttLunarPhases, bcMoon, 1900, 1901);
    QString proposed;
    test::OnModal<QFileDialog>([&proposed](QFileDialog* dialog) {
      proposed = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
      dialog->reject();
    });
    window->Action(QStringLiteral("export"))->trigger();
    QCOMPARE(proposed, QStringLiteral("Phases of the Moon.xlsx"));
  }

  void FailedExportSaysWhy() {
    auto window = MakeWindow();
    Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1900, 1910);
    QTemporaryDir folder;
    QString message;
    AnswerNextMessage(&message);
    QVERIFY(!Part(*window)->ExportTo(folder.filePath(QStringLiteral("no/such.txt")), efText));
    QVERIFY2(message.contains(QStringLiteral("Cannot write")) && message.contains(QStringLiteral("No such file")),
             qPrintable(message));
  }

  // Cancel in the export's progress window stops the export: no partial file, no
  // temporary file, and the file of that name from before is kept as it was.
  void CancelledExportKeepsTheOldFile() {
    auto window = MakeWindow();
    Calculate(*window, ttLunarPhases, bcMoon, 1900, 1901);
    // Grown to a table that takes a while to write.
    TCellGrid& grid = window->Engine().Grid();
    const int first = grid.GetRowCount();
    grid.SetRowCount(200000);
    for (int row = first; row < grid.GetRowCount(); ++row) grid.SetCell(0, row, "1950-01-01  12:00");
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("phases.xlsx"));
    {
      QFile old(file);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("the old file");
    }
    bool progressShown = false;
    AnswerNextMessage(nullptr, QMessageBox::Yes);  // the overwrite question
    // The progress window shows once the overwrite question has closed.
    QTimer::singleShot(0, [&progressShown] {
      test::OnModal<QProgressDialog>(
          [&progressShown](QProgressDialog* progress) {
            progressShown = true;
            QCOMPARE(progress->objectName(), QStringLiteral("exportProgress"));
            // Should the export go on regardless, its closing message would wait forever.
            AnswerNextMessage(nullptr);
            progress->findChild<QPushButton*>()->click();
          },
          20000);
    });
    QVERIFY(!Part(*window)->ExportTo(file, efXlsx));
    QVERIFY(progressShown);
    QCOMPARE(ReadFile(file), QByteArray("the old file"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("phases.xlsx")});
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("Export cancelled."));
  }

  void PrintChoiceOffersTheChartOnlyWhenItExists() {
    app::PrintChoiceDialog without(false);
    auto* chart = without.findChild<QRadioButton*>(QStringLiteral("printChart"));
    auto* preview = without.findChild<QCheckBox*>(QStringLiteral("preview"));
    QVERIFY(!chart->isEnabled());
    QVERIFY(!without.PrintChart());
    QVERIFY(without.Preview());
    app::PrintChoiceDialog with(true);
    with.findChild<QRadioButton*>(QStringLiteral("printChart"))->setChecked(true);
    QVERIFY(with.PrintChart());
    QVERIFY(!with.findChild<QCheckBox*>(QStringLiteral("preview"))->isEnabled());
    QVERIFY(!with.Preview());
    Q_UNUSED(preview);

    // From the window before any diagram: the chart cannot be chosen.
    auto window = MakeWindow();
    Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1900, 1910);
    QVERIFY(!window->Action(QStringLiteral("chartPrint"))->isEnabled());
    bool chartEnabled = true;
    OnModal<app::PrintChoiceDialog>([&chartEnabled](app::PrintChoiceDialog* dialog) {
      chartEnabled = dialog->findChild<QRadioButton*>(QStringLiteral("printChart"))->isEnabled();
      dialog->reject();
    });
    window->Action(QStringLiteral("print"))->trigger();
    QVERIFY(!chartEnabled);
  }

  void ReportPagesAndOrientation() {
    auto window = MakeWindow();
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("report.pdf"));
    // Seasons with date and Julian day: landscape, and too wide for one page at a
    // readable size, so the columns continue on a second page; with dates only the
    // table is narrower: fewer pages across it.
    Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1900, 1910);
    QCOMPARE(app::WriteReportPdf(pdf, window->Engine()), 2);
    QCOMPARE(PdfPages(pdf), 2);
    QVERIFY(PdfLandscape(pdf));
    QVERIFY(ReadFile(pdf).size() > 0);
    window->RunCalculation([&] {
      window->Engine().SetTimeFmt(tfDate);
      window->Engine().CalculateTable();
      return true;
    });
    QVERIFY(app::WriteReportPdf(pdf, window->Engine()) <= 2);
    // A long table runs over many pages; the file has every page the report drew.
    Calculate(*window, ttLunarPhases, bcMoon, 1900, 2000);
    const int rows = window->Engine().Grid().GetRowCount() - 2;
    const int pages = app::WriteReportPdf(pdf, window->Engine());
    QCOMPARE(PdfPages(pdf), pages);
    QVERIFY2(pages >= rows / 120 && pages <= rows / 20, qPrintable(QStringLiteral("%1 pages").arg(pages)));
    // Nothing but the PDF is left in the folder.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("report.pdf")});
  }

  void PrintPdfFromTheCommandLine() {
    QStandardPaths::setTestModeEnabled(true);
    app::AppFolders folders = app::SetUpFolders();
    folders.Catalogue = TestCatalogue();
    QTemporaryDir folder;
    folders.Documents = folder.path();
    // A document of the lunar phases of 1990..2000.
    QString title;
    {
      auto window = MakeWindow();
      Calculate(*window, ttLunarPhases, bcMoon, 1990, 2000);
      WriteTableDocumentFile(folder.filePath(QStringLiteral("phases.qtx")).toStdString(),
                             DocumentFromEngine(window->Engine(), ProgramDeltaTModel()));
      title = QString::fromStdString(window->Engine().TableTitle());
    }
    const QString pdf = folder.filePath(QStringLiteral("phases.pdf"));
    const QString program = QStringLiteral("quorvane");
    const QString option = QStringLiteral("--print-pdf");
    // A relative name is taken from the folder the program runs in, as on every
    // command line; the documents folder is not looked at.
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder.path());
    const int fromCurrent = app::RunPrintPdf({program, option, pdf, QStringLiteral("phases.qtx")}, folders);
    QDir::setCurrent(before);
    QCOMPARE(fromCurrent, 0);
    QVERIFY(PdfPages(pdf) >= 2);
    QVERIFY(ReadFile(pdf).contains("/Title (" + PdfText(title) + ")"));
    // The start-up table without a document: the seasons of a century, three blocks
    // of rows, each over two pages across.
    QCOMPARE(app::RunPrintPdf({program, option, pdf}, folders), 0);
    QCOMPARE(PdfPages(pdf), 6);
    QCOMPARE(app::RunPrintPdf({program, option, pdf, QStringLiteral("missing.qtx")}, folders), 1);
    QCOMPARE(app::RunPrintPdf({program, option}, folders), 2);
  }

  void ReportWritesThroughTheOneWriter() {
    auto window = MakeWindow();
    Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1900, 1910);
    QTemporaryDir folder;
    // A link is followed: the file it names gets the report, the link stays.
    const QString real = folder.filePath(QStringLiteral("real.pdf"));
    const QString link = folder.filePath(QStringLiteral("link.pdf"));
    QVERIFY(QFile::link(real, link));
    // Eleven years of seasons with dates and JDs: two pages across at the report's text size.
    const int pages = app::WriteReportPdf(link, window->Engine());
    QVERIFY(pages >= 1);
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(PdfPages(real), pages);
    // A full device: the error says so and the device stays what it is.
    if (!QFileInfo::exists(QStringLiteral("/dev/full"))) return;
    try {
      app::WriteReportPdf(QStringLiteral("/dev/full"), window->Engine());
      QFAIL("a full device took the report");
    } catch (const std::runtime_error& e) {
      QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("No space left on device")), e.what());
    }
    QVERIFY(!QFileInfo(QStringLiteral("/dev/full")).isFile());
  }

  void PrintPdfThatRunsOutOfSpaceKeepsTheOldFile() {
    QStandardPaths::setTestModeEnabled(true);
    app::AppFolders folders = app::SetUpFolders();
    folders.Catalogue = TestCatalogue();
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("report.pdf"));
    {
      QFile old(pdf);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("old report");
    }
    // The file size limit stands in for a full disk: the PDF writer's writes fail past
    // it as they do when the disk is full, and it says nothing of it either.
    rlimit before{};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &before) == 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 4096;
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
    const int status = app::RunPrintPdf({QStringLiteral("quorvane"), QStringLiteral("--print-pdf"), pdf}, folders);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    QCOMPARE(status, 1);
    QCOMPARE(ReadFile(pdf), QByteArray("old report"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("report.pdf")});
  }

  // Chart > Print to a PDF file on a full disk (a small file size limit): the message
  // says why, and the old file stays as it was.
  void ChartPrintToAFileOnAFullDiskKeepsTheOldFile() {
    auto window = MakeWindow();
    Calculate(*window, ttLunarPhases, bcMoon, 1990, 2000);
    window->Grid()->setCurrentIndex(window->Grid()->model()->index(3, 7));
    window->Action(QStringLiteral("createDiagram"))->trigger();
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("chart.pdf"));
    {
      QFile old(pdf);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("old chart");
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    AnswerNextMessage(nullptr);  // the message shows what PrintChartOn returns
    QString problem;
    {
      const TFileSizeLimit full(4096);
      problem = Part(*window)->PrintChartOn(printer);
    }
    QVERIFY2(problem.startsWith(QStringLiteral("Cannot write ") + pdf), qPrintable(problem));
    QCOMPARE(ReadFile(pdf), QByteArray("old chart"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("chart.pdf")});
    QCOMPARE(printer.outputFileName(), pdf);
  }

  // The preview draws on pictures of its own while the printer names a file: only its
  // print button writes the file, and that goes through the one writer.
  void PreviewPrintButtonWritesThroughTheOneWriter() {
    auto window = MakeWindow();
    Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1900, 1910);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("report.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    QPrintPreviewWidget preview(&printer);
    std::vector<bool> toFile;
    connect(&preview, &QPrintPreviewWidget::paintRequested, this, [&](QPrinter* target) {
      toFile.push_back(app::PrintsToPdfFile(*target));
      app::PrintSafely(*target, [&] { return app::PrintReport(*target, window->Engine()); });
    });
    preview.updatePreview();
    QCOMPARE(toFile, std::vector<bool>{false});
    QVERIFY(!QFileInfo::exists(pdf));
    preview.print();
    QCOMPARE(toFile, (std::vector<bool>{false, true}));
    QVERIFY(PdfPages(pdf) >= 1);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("report.pdf")});
  }

  void ChartPrintsOnePagePerCopy() {
    auto window = MakeWindow();
    Calculate(*window, ttLunarPhases, bcMoon, 1990, 2000);
    window->Grid()->setCurrentIndex(window->Grid()->model()->index(3, 7));
    window->Action(QStringLiteral("createDiagram"))->trigger();
    QVERIFY(window->Action(QStringLiteral("chartPrint"))->isEnabled());
    QVERIFY(Part(*window)->ChartAvailable());
    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("chart.pdf")));
    printer.setCopyCount(3);
    QCOMPARE(Part(*window)->PrintChartOn(printer), QString());
    QCOMPARE(PdfPages(folder.filePath(QStringLiteral("chart.pdf"))), 3);
    // The chart is wider than high: landscape.
    const QWidget* chart = window->ChartDock()->widget();
    QCOMPARE(PdfLandscape(folder.filePath(QStringLiteral("chart.pdf"))), chart->width() > chart->height());
    // No picture: the bitmap message.
    QCOMPARE(app::PrintPicture(printer, QImage(), 1), QString::fromLatin1(app::kBitmapMessage));
    const QRectF fitted = app::FittedPictureRect(QSizeF(200, 100), QRectF(0, 0, 100, 100));
    QCOMPARE(fitted, QRectF(0, 25, 100, 50));
  }
};

QTEST_MAIN(OutputCommandsTest)
#include "OutputCommandsTest.moc"
