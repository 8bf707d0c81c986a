/*
 * Takes over the main window's export and print commands and enables them while the engine is idle
 * and the table, or the chart, is available. Export finds the format from the file's extension, or
 * from the chosen filter when the extension is unknown. It sends calendar and JSON files to their
 * own writers and everything else to the grid writer. Each writer asks before replacing a file,
 * reports failures, and then OfferToOpen asks for the desktop's program for the type. Printing
 * covers the report, either as a preview or through the print dialog with page progress and PDF
 * files, and the chart printed as an enlarged picture.
 */
#include "app/output/OutputCommands.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QStatusBar>
#include <QUrl>
#include <sstream>

#include "app/chart/ChartPrinting.h"
#include "app/common/PdfPrinting.h"
#include "app/output/PrintChoiceDialog.h"
#include "app/output/ReportPrinter.h"
#include "app/window/MainWindow.h"
#include "documents/DocumentFiles.h"
#include "output/DataTableJson.h"
#include "output/SafeFileName.h"
#include "output/TableIcs.h"
#include "output/TableXlsx.h"

namespace qv::app {

namespace {

// The save dialog's file types, in the order of the formats; the calendar is written
// from the table's events, not from the grid.
struct ExportType {
  // Filter is shown in the save dialog, Extension is matched and appended, and MimeType is passed
  // to xdg-mime to find a program.
  const char* Filter;
  const char* Extension;
  const char* MimeType;
};
// An index here is also the position of the filter in the dialog; entry 0 is the default type.
constexpr ExportType kExportTypes[] = {
    {"Excel (*.xlsx)", "xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
    {"HTML (*.html)", "html", "text/html"},
    {"Comma Separated Values (*.csv)", "csv", "text/csv"},
    {"ASCII (*.txt)", "txt", "text/plain"},
    {"iCalendar (*.ics)", "ics", "text/calendar"},
    {"JSON (*.json)", "json", "application/json"}};
// Indexes into kExportTypes; they must follow the order of its entries.
constexpr int kCalendarType = 4;
constexpr int kJsonType = 5;

// The file type of a name's extension (case ignored; ".htm" is HTML); -1 for another.
int ExportTypeOfFile(const QString& file) {
  // Example: "Report.HTM" gives "htm", then "html", then type 1; a name without an extension gives
  // -1.
  QString extension = QFileInfo(file).suffix().toLower();
  if (extension == QStringLiteral("htm")) extension = QStringLiteral("html");
  for (int type = 0; type < static_cast<int>(std::size(kExportTypes)); ++type)
    if (extension == QLatin1String(kExportTypes[type].Extension)) return type;
  return -1;
}

// The desktop's program for a MIME type, by `xdg-mime query default`; empty when none
// is set up (or xdg-mime is missing).
QString DesktopHandler(const QString& mimeType) {
  QProcess query;
  query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType});
  // Waits up to 3 s; a timeout, a crash, a nonzero exit or xdg-mime not starting all give an empty
  // result.
  if (!query.waitForFinished(3000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) {
    query.kill();
    return {};
  }
  return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

// The chart picture is drawn at this many times its screen size.
constexpr double kChartPictureScale = 3;

// Message boxes get plain line feeds in place of CR LF pairs.
QString Message(const char* text) {
  QString message = QString::fromLatin1(text);
  return message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

// By default, files are opened with QDesktopServices and programs are found with DesktopHandler;
// both are called only through these members.
OutputCommands::OutputCommands(MainWindow& window)
    : QObject(&window),
      FWindow(window),
      FOpenFile([](const QString& file) { QDesktopServices::openUrl(QUrl::fromLocalFile(file)); }),
      FFindHandler(DesktopHandler) {
  setObjectName(QStringLiteral("outputCommands"));
  // A command the window does not hand over is left unconnected.
  auto take = [this](const char* name, const std::function<void()>& command) {
    if (QAction* action = FWindow.TakeOverCommand(QString::fromLatin1(name)))
      connect(action, &QAction::triggered, this, command);
  };
  take("export", [this] { Export(); });
  take("print", [this] { Print(); });
  // The table print command goes straight to the preview.
  take("printTable", [this] { PrintTable(true); });
  take("chartPrint", [this] { PrintChart(); });
  connect(&FWindow, &MainWindow::statusRefreshed, this, &OutputCommands::Enable);
  Enable();
}

void OutputCommands::Enable() {
  const bool idle = !FWindow.Engine().GetCalculating();
  // The three table commands need the engine idle and table commands available; the chart print
  // needs idle and ChartAvailable.
  const bool table = idle && FWindow.Availability().TableCommands;
  for (const char* name : {"export", "print", "printTable"})
    if (QAction* action = FWindow.Action(QString::fromLatin1(name))) action->setEnabled(table);
  if (QAction* action = FWindow.Action(QStringLiteral("chartPrint"))) action->setEnabled(idle && ChartAvailable());
}

bool OutputCommands::ChartAvailable() const {
  const TTableEngine& engine = FWindow.Engine();
  const TPlotInfo& plot = engine.GetPlotInfo();
  // A negative IDX or IDY means no axis is chosen; both IDs must also name series in the data
  // table.
  return engine.GetHasData() && plot.IDX >= 0 && plot.IDY >= 0 &&
         engine.DataTable().SeriesByID(static_cast<std::uint32_t>(plot.IDX)) &&
         engine.DataTable().SeriesByID(static_cast<std::uint32_t>(plot.IDY));
}

void OutputCommands::Export() {
  // Enable's condition is checked again when the command runs.
  if (FWindow.Engine().GetCalculating() || !FWindow.Availability().TableCommands) return;
  QFileDialog dialog(&FWindow, tr("Export"), FWindow.ExportFolder());
  dialog.setObjectName(QStringLiteral("exportDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setLabelText(QFileDialog::Accept, tr("&Export"));
  // The overwrite question is the program's own (below).
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  QStringList filters;
  for (const ExportType& type : kExportTypes) filters << QString::fromLatin1(type.Filter);
  dialog.setNameFilters(filters);
  // xlsx is the suffix for a name typed without one, until another filter is chosen.
  dialog.setDefaultSuffix(QString::fromLatin1(kExportTypes[0].Extension));
  // The proposed name: the title, made safe for a file name ("/" and the like become "-").
  dialog.selectFile(QString::fromStdString(SafeFileName(FWindow.Engine().TableTitle())) + QLatin1Char('.') +
                    QString::fromLatin1(kExportTypes[0].Extension));
  // A name typed without an extension gets the one of the chosen type.
  connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters](const QString& filter) {
    const qsizetype index = filters.indexOf(filter);
    if (index >= 0) dialog.setDefaultSuffix(QString::fromLatin1(kExportTypes[index].Extension));
  });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  QString file = dialog.selectedFiles().constFirst();
  // An unknown extension gets the chosen filter's extension added: "table.doc" with the CSV filter
  // becomes "table.doc.csv". If no filter matches, index 0 (xlsx) is used.
  if (ExportTypeOfFile(file) < 0) {
    const qsizetype index = std::max<qsizetype>(filters.indexOf(dialog.selectedNameFilter()), 0);
    file += QLatin1Char('.') + QString::fromLatin1(kExportTypes[index].Extension);
  }
  if (ExportTypeOfFile(file) == kCalendarType) {
    ExportCalendarTo(file);
    return;
  }
  if (ExportTypeOfFile(file) == kJsonType) {
    ExportJsonTo(file);
    return;
  }
  // efXlsx is used if ExportFormatOfFile leaves the format unchanged; its return value is not
  // checked.
  TExportFormat format = efXlsx;
  ExportFormatOfFile(file.toStdString(), format);
  ExportTo(file, format);
}

bool OutputCommands::ExportTo(const QString& file, TExportFormat format) {
  if (QFileInfo::exists(file) &&
      QMessageBox::question(&FWindow, tr("Export"),
                            tr("The file %1 already exists. Do you want to replace it?").arg(QDir::toNativeSeparators(file)),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
    return false;
  const TTableEngine& engine = FWindow.Engine();
  // A long table takes a while: progress by rows, and Cancel stops the export before
  // the file is replaced (the writer drops its temporary file, the old file stays).
  QProgressDialog progress(&FWindow);
  progress.setObjectName(QStringLiteral("exportProgress"));
  progress.setWindowTitle(tr("Export"));
  progress.setLabelText(tr("Exporting the table"));
  // The progress dialog appears only if the export takes longer than 500 ms.
  progress.setMinimumDuration(500);
  progress.setWindowModality(Qt::WindowModal);
  try {
    ExportGrid(engine.Grid(), TableXlsxPage(FWindow.Engine()), format, file.toStdString(), [&progress](int row, int rows) {
      // Only every so many rows: the dialog costs more than a row.
      if (row % 256 == 0) {
        progress.setRange(0, rows);
        progress.setValue(row);
      }
      // A false return asks the writer to stop; the EExportCancelled branch below turns that into
      // a status message.
      return !progress.wasCanceled();
    });
    // The progress dialog is closed before OfferToOpen shows its message.
    progress.reset();
  } catch (const EExportCancelled&) {
    progress.reset();
    FWindow.statusBar()->showMessage(tr("Export cancelled."), 5000);
    return false;
  } catch (const std::exception& e) {
    progress.reset();
    QMessageBox::critical(&FWindow, tr("Export"), QString::fromStdString(e.what()));
    return false;
  }
  OfferToOpen(file);
  return true;
}

bool OutputCommands::ExportCalendarTo(const QString& file) {
  if (QFileInfo::exists(file) &&
      QMessageBox::question(&FWindow, tr("Export"),
                            tr("The file %1 already exists. Do you want to replace it?").arg(QDir::toNativeSeparators(file)),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
    return false;
  // Events that cannot be seen from the table's place are marked as such; the user
  // may leave them out of the calendar.
  bool withHidden = true;
  try {
    // If counting throws, the error is dropped here and WriteTableIcs below reports it.
    const int hidden = HiddenIcsEventCount(FWindow.Engine());
    if (hidden > 0) {
      const QString place = QString::fromStdString(FWindow.Engine().GetSettings().Location.GetPlace());
      const int answer = QMessageBox::question(
          &FWindow, tr("Export"),
          tr("%n of the table's eclipses cannot be seen from %1 (the Moon or the Sun below the horizon).\n"
             "Leave them out of the calendar?", nullptr, hidden)
              .arg(place),
          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No);
      if (answer == QMessageBox::Cancel) return false;
      // Yes leaves the hidden events out (withHidden false); No keeps them; Cancel writes nothing.
      withHidden = answer != QMessageBox::Yes;
    }
  } catch (const std::exception&) {
    // The range message comes below.
  }
  try {
    // The wait cursor is restored on both the success path and the error path.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The events are gathered (and the range checked) before anything is written.
    std::ostringstream text;
    WriteTableIcs(FWindow.Engine(), text, withHidden);
    WriteFileAtomically(file.toStdString(), text.str());
    QApplication::restoreOverrideCursor();
  } catch (const std::exception& e) {
    QApplication::restoreOverrideCursor();
    QMessageBox::critical(&FWindow, tr("Export"), QString::fromStdString(e.what()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    return false;
  }
  OfferToOpen(file);
  return true;
}

bool OutputCommands::ExportJsonTo(const QString& file) {
  if (QFileInfo::exists(file) &&
      QMessageBox::question(&FWindow, tr("Export"),
                            tr("File %1 already exists\nOk to overwrite ?").arg(QDir::toNativeSeparators(file)),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
    return false;
  const TTableEngine& engine = FWindow.Engine();
  try {
    std::ostringstream text;
    // The time scale is written as "UT" or "TD" from the engine's settings.
    WriteDataTableJson(engine.DataTable(),
                       {engine.TableTitle(), engine.GetSettings().TimeScale == kTimeScaleUT ? "UT" : "TD"}, text);
    WriteFileAtomically(file.toStdString(), text.str());
  } catch (const std::exception& e) {
    QMessageBox::critical(&FWindow, tr("Export"), QString::fromStdString(e.what()));
    return false;
  }
  OfferToOpen(file);
  return true;
}

void OutputCommands::OfferToOpen(const QString& file) {
  const int type = ExportTypeOfFile(file);
  // The handler is empty when the type is unknown, there is no finder, or the finder found
  // nothing.
  const QString handler = type >= 0 && FFindHandler ? FFindHandler(QString::fromLatin1(kExportTypes[type].MimeType)) : QString();
  const QString shown = QDir::toNativeSeparators(file);
  if (handler.isEmpty()) {
    // Nothing on this desktop opens the file: say where it is instead of failing silently.
    QMessageBox::information(&FWindow, tr("Export"),
                             tr("The table has been written to %1.\nNo program is set up to open %2 files on this "
                                "desktop.")
                                 .arg(shown, QLatin1String(type >= 0 ? kExportTypes[type].Extension : "such")));
    return;
  }
  QString program = handler;
  // Every ".desktop" in the name is removed for display: "viewer.desktop" is shown as "viewer".
  program.remove(QStringLiteral(".desktop"));
  // Yes is the default answer; if FOpenFile is empty, nothing is opened.
  if (QMessageBox::question(&FWindow, tr("Export"),
                            tr("The table has been written to %1.\nOpen it with %2?").arg(shown, program),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes &&
      FOpenFile)
    FOpenFile(file);
}

void OutputCommands::Print() {
  if (FWindow.Engine().GetCalculating() || !FWindow.Availability().TableCommands) return;
  // The dialog offers the chart only when ChartAvailable is true.
  PrintChoiceDialog dialog(ChartAvailable(), &FWindow);
  if (dialog.exec() != QDialog::Accepted) return;
  if (dialog.PrintChart())
    PrintChart();
  else
    PrintTable(dialog.Preview());
}

void OutputCommands::PrintTable(bool preview) {
  const TTableEngine& engine = FWindow.Engine();
  if (engine.GetCalculating() || !FWindow.Availability().TableCommands) return;
  QPrinter printer(QPrinter::HighResolution);
  SetUpReportPrinter(printer, engine);
  if (preview) {
    QPrintPreviewDialog dialog(&printer, &FWindow);
    dialog.setObjectName(QStringLiteral("reportPreview"));
    dialog.setWindowTitle(QString::fromStdString(engine.TableTitle()));
    // The preview's print button may print to a PDF file: written as every other file.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this, &engine](QPrinter* target) {
      try {
        PrintSafely(*target, [&] { return PrintReport(*target, engine); });
      } catch (const std::exception& e) {
        QMessageBox::critical(&FWindow, tr("Print"), QString::fromStdString(e.what()));
      }
    });
    dialog.exec();
    return;
  }
  QPrintDialog dialog(&printer, &FWindow);
  if (dialog.exec() != QDialog::Accepted) return;
  // A long report takes a while: progress by pages, and Cancel stops the job.
  QProgressDialog progress(&FWindow);
  progress.setObjectName(QStringLiteral("printProgress"));
  progress.setWindowTitle(tr("Print"));
  progress.setMinimumDuration(500);
  progress.setWindowModality(Qt::WindowModal);
  // Pages are counted from zero and shown from one; a false return stops the job.
  const auto beforePage = [&progress](int page, int count) {
    progress.setRange(0, count);
    progress.setLabelText(tr("Printing page %1 of %2").arg(page + 1).arg(count));
    progress.setValue(page);
    return !progress.wasCanceled();
  };
  int pages = 0;
  // "Print to file" writes a PDF file as any other output of the program is written.
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
    try {
      pages = PrintReportToPdfFile(printer, printer.outputFileName(), engine, QDate::currentDate(), beforePage);
    } catch (const std::exception& e) {
      progress.reset();
      QMessageBox::critical(&FWindow, tr("Print"), QString::fromStdString(e.what()));
      return;
    }
  } else {
    pages = PrintReport(printer, engine, QDate::currentDate(), beforePage);
  }
  progress.reset();
  // A negative page count means cancelled, and zero means the job failed; a positive count gives
  // no message.
  if (pages < 0) FWindow.statusBar()->showMessage(tr("Printing cancelled."), 5000);
  if (pages == 0) QMessageBox::critical(&FWindow, tr("Print"), Message(kPrintAbortedMessage));
}

void OutputCommands::PrintChart() {
  if (FWindow.Engine().GetCalculating() || !ChartAvailable()) return;
  QPrinter printer(QPrinter::HighResolution);
  // Print dialogs propose a file name from the document name: made safe for one.
  printer.setDocName(QString::fromStdString(SafeFileName(FWindow.Engine().GetPlotInfo().Caption, "Chart")));
  QPrintDialog dialog(&printer, &FWindow);
  if (dialog.exec() != QDialog::Accepted) return;
  PrintChartOn(printer);
}

// Renders the chart dock's widget at three times its size, then prints it copyCount times with
// progress in percent. Returns the error text, or an empty string when it succeeds; the lambda
// reports 1 or -1 to PrintSafely.
QString OutputCommands::PrintChartOn(QPrinter& printer) {
  QWidget* chart = FWindow.ChartDock() ? FWindow.ChartDock()->widget() : nullptr;
  const QImage picture = ChartPicture(chart, kChartPictureScale);
  QProgressDialog progress(&FWindow);
  progress.setWindowTitle(tr("Print"));
  progress.setRange(0, 100);
  progress.setMinimumDuration(500);
  progress.setWindowModality(Qt::WindowModal);
  QString problem;
  try {
    PrintSafely(printer, [&] {
      problem = PrintPicture(printer, picture, printer.copyCount(), [&progress](int percent) {
        progress.setLabelText(tr("Printing the map - %1%").arg(percent));
        progress.setValue(percent);
        return !progress.wasCanceled();
      });
      // Its own message says why it stopped; no file is left either way.
      return problem.isEmpty() ? 1 : -1;
    });
  } catch (const std::exception& e) {
    problem = QString::fromStdString(e.what());
  }
  progress.reset();
  // The message box gets plain line feeds in place of CR LF pairs, while the caller still receives
  // the text as it was.
  if (!problem.isEmpty()) QMessageBox::critical(&FWindow, tr("Print"), QString(problem).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  return problem;
}

}  // namespace qv::app
