/*
 * Works out the program's folders at start: program data beside the executable or at the install
 * prefix, user folders under the documents location, and per-user data under the application data
 * location, creating the writable ones. ChooseCatalogue fills both catalogue paths and can run
 * again with a chosen file. SetUpDeltaT loads the shared Delta T model.
 */
#include "app/window/AppFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <exception>

#include "files/UserDataFolder.h"
#include "tables/CatalogueLocation.h"
#include "time/DeltaT.h"

namespace qv::app {

QString ProgramDataFolder() {
  const QString beside =
      QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/quorvane"));
  // The DeltaT subfolder marks a data folder: e.g. an executable in /opt/x/bin uses
  // /opt/x/share/quorvane when /opt/x/share/quorvane/DeltaT exists, else the compile-time install
  // folder.
  if (QFileInfo(beside + QStringLiteral("/DeltaT")).isDir()) return beside;
  return QStringLiteral(QV_INSTALL_DATA_DIR);
}

AppFolders SetUpFolders() {
  AppFolders f;
  f.Program = ProgramDataFolder();
  f.Templates = f.Program + QStringLiteral("/Templates");
  f.DeltaT = f.Program + QStringLiteral("/DeltaT");
  ChooseCatalogue(f, QString());
  f.Temp = QDir::tempPath();
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // With no documents location, the home folder takes its place.
  if (documents.isEmpty()) documents = QDir::homePath();
  f.UserDocuments = documents + QStringLiteral("/Quorvane");
  f.Layouts = f.UserDocuments + QStringLiteral("/Layouts");
  f.Documents = f.UserDocuments + QStringLiteral("/Documents");
  f.Export = f.UserDocuments + QStringLiteral("/Export");
  f.AppData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  f.Temporary = f.AppData + QStringLiteral("/Temporary");
  f.ConfigFile = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                 QStringLiteral("/qvt.ini");
  f.PlacesFile = f.AppData + QStringLiteral("/user.db");

  QDir dir;
  // mkpath also creates missing parents, so AppData comes into being with Temporary; mkpath's
  // result is not checked.
  for (const QString& folder : {f.Templates, f.DeltaT, f.Layouts, f.Documents, f.Export, f.Temporary})
    dir.mkpath(folder);
  return f;
}

void ChooseCatalogue(AppFolders& folders, const QString& chosen) {
  const TCatalogueLocations locations =
      CatalogueLocations(chosen.toStdString(), UserDataFolder(), folders.Program.toStdString());
  folders.Catalogue = QString::fromStdString(CatalogueToOpen(locations).string());
  folders.CatalogueBuild = QString::fromStdString(CatalogueToBuild(locations).string());
}

QString SetUpDeltaT(const AppFolders& folders) {
  TDeltaTModel& model = ProgramDeltaTModel();
  model.Initialize(folders.Program.toStdString());
  const QString table = folders.DeltaT + QStringLiteral("/JPL HORIZONS");
  // A missing table file is not an error: the model keeps what Initialize gave it and no message
  // is returned.
  if (!QFileInfo(table).isFile()) return {};
  try {
    model.LoadDeltaTTable(table.toStdString());
    return {};
  } catch (const std::exception& e) {
    return QString::fromStdString(e.what());
  }
}

QString CommandLineFilePath(const QString& argument, const QString& currentFolder) {
  if (argument.isEmpty()) return argument;
  return QDir::cleanPath(QDir(currentFolder).absoluteFilePath(argument));
}

QString CommandLineFilePath(const QString& argument) { return CommandLineFilePath(argument, QDir::currentPath()); }

}  // namespace qv::app
