// The desktop program: folders, Delta T, the splash window for one second, the main
// window with its engine and the catalogue, the default table, the configuration and
// the previous run's settings (or a document given as the argument), then the event
// loop.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QThread>

#include "app/documents/DocumentCommands.h"
#include "app/output/PrintPdfCommand.h"
#include "app/program/MainWindowParts.h"
#include "app/window/AboutDialog.h"
#include "app/window/AppFolders.h"
#include "app/window/CatalogueSetup.h"
#include "app/window/MainWindow.h"
#include "app/window/ProgramApplication.h"
#include "app/window/ProgramIcon.h"
#include "app/window/SignalClose.h"
#include "documents/DocumentFiles.h"
#include "files/TemporaryFiles.h"

namespace {

constexpr int kSplashMilliseconds = 1000;

// The arguments without "--catalogue FILE", which names the catalogue to use (`chosen`).
QStringList WithoutCatalogueOption(QStringList args, QString& chosen) {
  const qsizetype at = args.indexOf(QStringLiteral("--catalogue"));
  if (at > 0 && at + 1 < args.size()) {
    chosen = args.at(at + 1);
    args.remove(at, 2);
  }
  return args;
}

}  // namespace

int main(int argc, char* argv[]) {
  // A report for a script: no window, so no display is needed.
  const bool printPdf = qv::app::IsPrintPdfCommand(argc, argv);
  if (printPdf) qputenv("QT_QPA_PLATFORM", "offscreen");
  qv::app::ProgramApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quorvane"));
  QApplication::setWindowIcon(qv::app::ProgramIcon());

  qv::app::AppFolders folders = qv::app::SetUpFolders();
  // The catalogue: named on the command line, else chosen in the configuration, else
  // the user's data folder, else the installed one.
  QString chosen;
  const QStringList args = WithoutCatalogueOption(QApplication::arguments(), chosen);
  if (chosen.isEmpty()) chosen = QString::fromStdString(qv::ConfiguredCatalogueFile(folders.ConfigFile.toStdString()));
  qv::app::ChooseCatalogue(folders, chosen);
  // Temporary files that a run killed outright left beside the files it wrote.
  for (const QString& file : {folders.ConfigFile, folders.CatalogueBuild})
    qv::RemoveStaleTemporariesOf(file.toStdString());
  if (printPdf) return qv::app::RunPrintPdf(args, folders);
  qv::app::CloseWindowsOnSignals();
  if (const QString problem = qv::app::SetUpDeltaT(folders); !problem.isEmpty())
    QMessageBox::warning(nullptr, QStringLiteral("Quorvane"), problem);

  qv::app::AboutDialog splash;
  splash.setWindowFlag(Qt::SplashScreen);
  splash.show();
  QElapsedTimer shown;
  shown.start();
  while (shown.elapsed() < kSplashMilliseconds) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    QThread::msleep(20);
  }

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
    documents->Start(args.size() > 1 ? args.at(1) : QString(), connected);
  return QApplication::exec();
}
