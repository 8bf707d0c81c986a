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
#include <QProgressDialog>
#include <QUrl>

#include "app/chart/ChartPrinting.h"
#include "app/output/PrintChoiceDialog.h"
#include "app/output/ReportPrinter.h"
#include "app/window/MainWindow.h"

namespace qv::app {

namespace {

// The save dialog's file types, in the order of the formats.
struct ExportType {
  const char* Filter;
  TExportFormat Format;
};
constexpr ExportType kExportTypes[] = {{"Excel (*.xlsx)", efXlsx},
                                       {"HTML (*.html)", efHtml},
                                       {"Comma Separated Values (*.csv)", efCsv},
                                       {"ASCII (*.txt)", efText}};

// The chart picture is drawn at this many times its screen size.
constexpr double kChartPictureScale = 3;

QString Message(const char* text) {
  QString message = QString::fromLatin1(text);
  return message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

OutputCommands::OutputCommands(MainWindow& window)
    : QObject(&window), FWindow(window), FOpenFile([](const QString& file) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(file));
      }) {
  setObjectName(QStringLiteral("outputCommands"));
  auto take = [this](const char* name, const std::function<void()>& command) {
    if (QAction* action = FWindow.TakeOverCommand(QString::fromLatin1(name)))
      connect(action, &QAction::triggered, this, command);
  };
  take("export", [this] { Export(); });
  take("print", [this] { Print(); });
  take("printTable", [this] { PrintTable(true); });
  take("chartPrint", [this] { PrintChart(); });
  connect(&FWindow, &MainWindow::statusRefreshed, this, &OutputCommands::Enable);
  Enable();
}

void OutputCommands::Enable() {
  const bool idle = !FWindow.Engine().GetCalculating();
  const bool table = idle && FWindow.Availability().TableCommands;
  for (const char* name : {"export", "print", "printTable"})
    if (QAction* action = FWindow.Action(QString::fromLatin1(name))) action->setEnabled(table);
  if (QAction* action = FWindow.Action(QStringLiteral("chartPrint"))) action->setEnabled(idle && ChartAvailable());
}

bool OutputCommands::ChartAvailable() const {
  const TTableEngine& engine = FWindow.Engine();
  const TPlotInfo& plot = engine.GetPlotInfo();
  return engine.GetHasData() && plot.IDX >= 0 && plot.IDY >= 0 &&
         engine.DataTable().SeriesByID(static_cast<std::uint32_t>(plot.IDX)) &&
         engine.DataTable().SeriesByID(static_cast<std::uint32_t>(plot.IDY));
}

void OutputCommands::Export() {
  if (FWindow.Engine().GetCalculating() || !FWindow.Availability().TableCommands) return;
  QFileDialog dialog(&FWindow, tr("Export"), FWindow.Folders().Export);
  dialog.setObjectName(QStringLiteral("exportDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setLabelText(QFileDialog::Accept, tr("&Export"));
  // The overwrite question is the program's own (below).
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  QStringList filters;
  for (const ExportType& type : kExportTypes) filters << QString::fromLatin1(type.Filter);
  dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(QString::fromLatin1(ExportExtension(efXlsx)));
  // A name typed without an extension gets the one of the chosen type.
  connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters](const QString& filter) {
    const qsizetype index = filters.indexOf(filter);
    if (index >= 0) dialog.setDefaultSuffix(QString::fromLatin1(ExportExtension(kExportTypes[index].Format)));
  });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  QString file = dialog.selectedFiles().constFirst();
  TExportFormat format = efXlsx;
  if (!ExportFormatOfFile(file.toStdString(), format)) {
    const qsizetype index = std::max<qsizetype>(filters.indexOf(dialog.selectedNameFilter()), 0);
    format = kExportTypes[index].Format;
    file += QLatin1Char('.') + QString::fromLatin1(ExportExtension(format));
  }
  ExportTo(file, format);
}

bool OutputCommands::ExportTo(const QString& file, TExportFormat format) {
  if (QFileInfo::exists(file) &&
      QMessageBox::question(&FWindow, tr("Export"),
                            tr("File %1 already exists\nOk to overwrite ?").arg(QDir::toNativeSeparators(file)),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
    return false;
  const TTableEngine& engine = FWindow.Engine();
  try {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ExportGrid(engine.Grid(), engine.TableTitle(), format, file.toStdString());
    QApplication::restoreOverrideCursor();
  } catch (const std::exception& e) {
    QApplication::restoreOverrideCursor();
    QMessageBox::critical(&FWindow, tr("Export"), QString::fromStdString(e.what()));
    return false;
  }
  if (format == efXlsx && FOpenFile) FOpenFile(file);
  return true;
}

void OutputCommands::Print() {
  if (FWindow.Engine().GetCalculating() || !FWindow.Availability().TableCommands) return;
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
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [&engine](QPrinter* target) { PrintReport(*target, engine); });
    dialog.exec();
    return;
  }
  QPrintDialog dialog(&printer, &FWindow);
  if (dialog.exec() != QDialog::Accepted) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // "Print to file" writes a PDF file as any other output of the program is written.
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
    QString problem;
    try {
      PrintReportToPdfFile(printer, printer.outputFileName(), engine);
    } catch (const std::exception& e) {
      problem = QString::fromStdString(e.what());
    }
    QApplication::restoreOverrideCursor();
    if (!problem.isEmpty()) QMessageBox::critical(&FWindow, tr("Print"), problem);
    return;
  }
  const int pages = PrintReport(printer, engine);
  QApplication::restoreOverrideCursor();
  if (pages == 0) QMessageBox::critical(&FWindow, tr("Print"), Message(kPrintAbortedMessage));
}

void OutputCommands::PrintChart() {
  if (FWindow.Engine().GetCalculating() || !ChartAvailable()) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QString::fromStdString(FWindow.Engine().GetPlotInfo().Caption));
  QPrintDialog dialog(&printer, &FWindow);
  if (dialog.exec() != QDialog::Accepted) return;
  PrintChartOn(printer);
}

QString OutputCommands::PrintChartOn(QPrinter& printer) {
  QWidget* chart = FWindow.ChartDock() ? FWindow.ChartDock()->widget() : nullptr;
  const QImage picture = ChartPicture(chart, kChartPictureScale);
  QProgressDialog progress(&FWindow);
  progress.setWindowTitle(tr("Print"));
  progress.setRange(0, 100);
  progress.setMinimumDuration(500);
  progress.setWindowModality(Qt::WindowModal);
  const QString problem = PrintPicture(printer, picture, printer.copyCount(), [&progress](int percent) {
    progress.setLabelText(tr("Printing the map - %1%").arg(percent));
    progress.setValue(percent);
    return !progress.wasCanceled();
  });
  progress.reset();
  if (!problem.isEmpty()) QMessageBox::critical(&FWindow, tr("Print"), QString(problem).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  return problem;
}

}  // namespace qv::app
