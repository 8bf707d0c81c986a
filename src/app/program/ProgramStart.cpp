#include "app/program/ProgramStart.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

#include "app/documents/DocumentCommands.h"
#include "app/program/MainWindowParts.h"
#include "app/program/ProgramCommandLine.h"
#include "app/window/AboutDialog.h"
#include "app/window/AppFolders.h"
#include "app/window/CatalogueSetup.h"
#include "app/window/MainWindow.h"
#include "app/window/SignalClose.h"
#include "documents/DocumentFiles.h"
#include "files/TemporaryFiles.h"

namespace qv::app {

std::unique_ptr<MainWindow> StartProgramWindow(const ProgramCommandLine& commandLine) {
  AppFolders folders = SetUpFolders();
  // The catalogue: named on the command line, else chosen in the configuration, else
  // the user's data folder, else the installed one.
  QString chosen = commandLine.Catalogue;
  if (chosen.isEmpty()) chosen = QString::fromStdString(ConfiguredCatalogueFile(folders.ConfigFile.toStdString()));
  ChooseCatalogue(folders, chosen);
  // Temporary files that a run killed outright left beside the files it wrote.
  for (const QString& file : {folders.ConfigFile, folders.CatalogueBuild})
    RemoveStaleTemporariesOf(file.toStdString());
  if (const QString problem = SetUpDeltaT(folders); !problem.isEmpty())
    QMessageBox::warning(nullptr, QStringLiteral("Quorvane"), problem);

  AboutDialog splash;
  splash.setWindowFlag(Qt::SplashScreen);
  // Shown while the window loads, and no longer: nobody waits for a splash window.
  splash.show();
  QApplication::processEvents();

  if (QuitRequested()) return nullptr;  // ended during the splash window
  auto window = OpenMainWindow(folders);
  splash.close();
  window->show();
  bool connected = false;
  if (!folders.Catalogue.isEmpty() && QFileInfo::exists(folders.Catalogue))
    connected = window->ConnectCatalogue(folders.Catalogue);
  else if (OfferCatalogueBuild(window.get(), folders.CatalogueBuild, folders.Program))
    connected = window->ConnectCatalogue(folders.CatalogueBuild);
  if (QuitRequested()) return nullptr;  // ended while the catalogue was built
  if (connected) window->CalculateDefaultTable();
  // The window shows: the configuration, then the previous run's settings or the
  // document named on the command line, each with a new calculation.
  if (auto* documents = window->findChild<DocumentCommands*>()) documents->Start(commandLine.Document, connected);
  return window;
}

}  // namespace qv::app
