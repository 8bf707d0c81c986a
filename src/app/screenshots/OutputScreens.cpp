/*
 * Saves the print choice dialog, which offers the chart only when the output part exists and
 * reports one. It then saves a print preview of the window's report. The printer is set up from
 * the engine first, and each paint request prints the report from the engine as it is at that
 * moment. A failed first save still lets the preview be saved.
 */
#include "app/screenshots/OutputScreens.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

#include "app/output/OutputCommands.h"
#include "app/output/PrintChoiceDialog.h"
#include "app/output/ReportPrinter.h"
#include "app/window/MainWindow.h"

namespace qv::app {

bool SaveOutputScreens(MainWindow& window, const std::function<bool(QWidget&, const QString&)>& save) {
  auto* output = window.findChild<OutputCommands*>(QStringLiteral("outputCommands"));
  PrintChoiceDialog choice(output && output->ChartAvailable(), &window);
  bool ok = save(choice, QStringLiteral("dialog-print"));
  QPrinter printer(QPrinter::HighResolution);
  SetUpReportPrinter(printer, window.Engine());
  QPrintPreviewDialog preview(&printer, &window);
  preview.setWindowTitle(QString::fromStdString(window.Engine().TableTitle()));
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                   [&window](QPrinter* target) { PrintReport(*target, window.Engine()); });
  preview.resize(1000, 760);
  ok = save(preview, QStringLiteral("window-print-preview")) && ok;
  return ok;
}

}  // namespace qv::app
