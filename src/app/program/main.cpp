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

namespace {

constexpr int kSplashMilliseconds = 1000;

}  // namespace

int main(int argc, char* argv[]) {
  // A report for a script: no window, so no display is needed.
  const bool printPdf = qv::app::IsPrintPdfCommand(argc, argv);
  if (printPdf) qputenv("QT_QPA_PLATFORM", "offscreen");
  qv::app::ProgramApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quorvane"));
  QApplication::setWindowIcon(qv::app::ProgramIcon());

  const qv::app::AppFolders folders = qv::app::SetUpFolders();
  if (printPdf) return qv::app::RunPrintPdf(QApplication::arguments(), folders);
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

  const auto openedWindow = qv::app::OpenMainWindow(folders);
  qv::app::MainWindow& window = *openedWindow;
  splash.close();
  window.show();
  bool connected = false;
  if (QFileInfo::exists(folders.Catalogue) ||
      qv::app::OfferCatalogueBuild(&window, folders.Catalogue, folders.Program))
    connected = window.ConnectCatalogue(folders.Catalogue);
  if (connected) window.CalculateDefaultTable();
  // The window shows: the configuration, then the previous run's settings or the
  // document named on the command line, each with a new calculation.
  const QStringList args = QApplication::arguments();
  if (auto* documents = window.findChild<qv::app::DocumentCommands*>())
    documents->Start(args.size() > 1 ? args.at(1) : QString(), connected);
  return QApplication::exec();
}
