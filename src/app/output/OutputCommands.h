#pragma once
// Export and printing commands of the main window: "Export..." (save dialog, the
// four formats, the overwrite question, the spreadsheet opened afterwards), "Print..."
// (the choice between chart and data table), the table panel's "Print..." (the
// report with preview) and the chart's "Print..." (the chart picture on paper).
#include <QObject>
#include <QString>
#include <functional>

#include "output/GridExport.h"

class QPrinter;

namespace qv::app {

class MainWindow;

class OutputCommands : public QObject {
  Q_OBJECT

 public:
  explicit OutputCommands(MainWindow& window);

  // The commands.
  void Export();
  void Print();
  void PrintTable(bool preview);
  void PrintChart();

  // Writes the table to `file`: asks before replacing an existing file, shows why a
  // write failed, opens a spreadsheet afterwards. True when written.
  bool ExportTo(const QString& file, TExportFormat format);
  // The chart's pages on a printer that is set up (copies from the printer). Empty
  // when printed, else the message that was shown.
  QString PrintChartOn(QPrinter& printer);
  // The chart has both of its columns (chart printing can be chosen).
  bool ChartAvailable() const;

  // How a written spreadsheet is opened (the desktop's program by default).
  void SetFileOpener(std::function<void(const QString&)> opener) { FOpenFile = std::move(opener); }

 private:
  void Enable();

  MainWindow& FWindow;
  std::function<void(const QString&)> FOpenFile;
};

}  // namespace qv::app
