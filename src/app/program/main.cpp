// The desktop program: its command line, then either a report without a window
// (--print-pdf) or the main window started with everything it needs, then the event
// loop.
#include <QApplication>
#include <cstdio>

#include "app/output/PrintPdfCommand.h"
#include "app/program/ProgramCommandLine.h"
#include "app/program/ProgramStart.h"
#include "app/window/AppFolders.h"
#include "app/window/MainWindow.h"
#include "app/window/ProgramApplication.h"
#include "app/window/ProgramIcon.h"
#include "app/window/SignalClose.h"
#include "documents/DocumentFiles.h"
#include "files/TemporaryFiles.h"

int main(int argc, char* argv[]) {
  // Help, version and usage errors are answered before the toolkit looks for a display.
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const qv::app::ProgramCommandLine commandLine = qv::app::ParseProgramCommandLine(arguments);
  if (commandLine.Exit) {
    std::fputs(commandLine.Output.toLocal8Bit().constData(), stdout);
    std::fputs(commandLine.Errors.toLocal8Bit().constData(), stderr);
    return commandLine.ExitCode;
  }
  // A report for a script: no window, so no display is needed.
  const bool printPdf = commandLine.PrintPdf;
  if (printPdf) qputenv("QT_QPA_PLATFORM", "offscreen");
  qv::app::ProgramApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quorvane"));
  QApplication::setWindowIcon(qv::app::ProgramIcon());

  if (printPdf) {
    qv::app::AppFolders folders = qv::app::SetUpFolders();
    QString chosen = commandLine.Catalogue;
    if (chosen.isEmpty()) chosen = QString::fromStdString(qv::ConfiguredCatalogueFile(folders.ConfigFile.toStdString()));
    qv::app::ChooseCatalogue(folders, chosen);
    qv::RemoveStaleTemporariesOf(folders.CatalogueBuild.toStdString());
    QStringList pdfArguments{arguments.first(), QStringLiteral("--print-pdf"), commandLine.PdfFile};
    if (!commandLine.Document.isEmpty()) pdfArguments << commandLine.Document;
    return qv::app::RunPrintPdf(pdfArguments, folders);
  }
  qv::app::CloseWindowsOnSignals();
  const auto window = qv::app::StartProgramWindow(commandLine);
  if (!window) return 0;  // ended while starting
  return QApplication::exec();
}
