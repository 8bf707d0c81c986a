// The desktop program: folders, Delta T, the About window while the program loads, the
// main window with its engine and the catalogue, the default table, the configuration and
// the previous run's settings (or a document given as the argument), then the event
// loop.
#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <cstdio>

#include "app/documents/DocumentCommands.h"
#include "app/output/PrintPdfCommand.h"
#include "app/program/MainWindowParts.h"
#include "app/program/ProgramCommandLine.h"
#include "app/window/AboutDialog.h"
#include "app/window/AppFolders.h"
#include "app/window/CatalogueSetup.h"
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

  qv::app::AppFolders folders = qv::app::SetUpFolders();
  // The catalogue: named on the command line, else chosen in the configuration, else
  // the user's data folder, else the installed one.
  QString chosen = commandLine.Catalogue;
  if (chosen.isEmpty()) chosen = QString::fromStdString(qv::ConfiguredCatalogueFile(folders.ConfigFile.toStdString()));
  qv::app::ChooseCatalogue(folders, chosen);
  // Temporary files that a run killed outright left beside the files it wrote.
  for (const QString& file : {folders.ConfigFile, folders.CatalogueBuild})
    qv::RemoveStaleTemporariesOf(file.toStdString());
  if (printPdf) {
    QStringList pdfArguments{arguments.first(), QStringLiteral("--print-pdf"), commandLine.PdfFile};
    if (!commandLine.Document.isEmpty()) pdfArguments << commandLine.Document;
    return qv::app::RunPrintPdf(pdfArguments, folders);
  }
  qv::app::CloseWindowsOnSignals();
  if (const QString problem = qv::app::SetUpDeltaT(folders); !problem.isEmpty())
    QMessageBox::warning(nullptr, QStringLiteral("Quorvane"), problem);

  qv::app::AboutDialog splash;
  splash.setWindowFlag(Qt::SplashScreen);
  // Shown while the window loads, and no longer: nobody waits for a splash window.
  splash.show();
  QApplication::processEvents();

  if (qv::app::QuitRequested()) return 0;  // ended during the splash window
  const auto openedWindow = qv::app::OpenMainWindow(folders);
  qv::app::MainWindow& window = *openedWindow;
  splash.close();
  window.show();
  bool connected = false;
  if (!folders.Catalogue.isEmpty() && QFileInfo::exists(folders.Catalogue))
    connected = window.ConnectCatalogue(folders.Catalogue);
  else if (qv::app::OfferCatalogueBuild(&window, folders.CatalogueBuild, folders.Program))
    connected = window.ConnectCatalogue(folders.CatalogueBuild);
  if (qv::app::QuitRequested()) return 0;  // ended while the catalogue was built
  if (connected) window.CalculateDefaultTable();
  // The window shows: the configuration, then the previous run's settings or the
  // document named on the command line, each with a new calculation.
  if (auto* documents = window.findChild<qv::app::DocumentCommands*>())
    documents->Start(commandLine.Document, connected);
  // Ended while a start-up message was open: the windows have closed (the
  // configuration written) before the event loop ran, which would wait for nothing.
  if (qv::app::QuitRequested() && !window.isVisible()) return 0;
  return QApplication::exec();
}
