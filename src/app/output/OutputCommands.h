#pragma once
// Export and printing commands of the main window: "Export..." (save dialog proposing
// the title as a safe file name, the four grid formats, the iCalendar file of the
// table's events and the JSON file of its columns, the overwrite question, then the offer to open the file when the
// desktop has a program for its type), "Print..."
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
  // write failed, offers to open the file afterwards. True when written.
  bool ExportTo(const QString& file, TExportFormat format);
  // The same for the table's events as an iCalendar file (refused with a message for
  // events outside the years 1..9999).
  bool ExportCalendarTo(const QString& file);
  // The table's columns as numbers (JSON, as the command line writes them): a value
  // the table does not have is null.
  bool ExportJsonTo(const QString& file);
  // The chart's pages on a printer that is set up (copies from the printer). Empty
  // when printed, else the message that was shown.
  QString PrintChartOn(QPrinter& printer);
  // The chart has both of its columns (chart printing can be chosen).
  bool ChartAvailable() const;

  // How a written file is opened (the desktop's program by default), and how the
  // desktop's program for a MIME type is found (xdg-mime; empty: none).
  void SetFileOpener(std::function<void(const QString&)> opener) { FOpenFile = std::move(opener); }
  void SetHandlerFinder(std::function<QString(const QString&)> finder) { FFindHandler = std::move(finder); }

 private:
  void Enable();
  // After an export: asks whether to open the file when a program for its type is set
  // up, else says where the file is and that nothing opens it.
  void OfferToOpen(const QString& file);

  MainWindow& FWindow;
  std::function<void(const QString&)> FOpenFile;
  std::function<QString(const QString&)> FFindHandler;
};

}  // namespace qv::app
