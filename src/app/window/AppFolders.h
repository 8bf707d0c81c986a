#pragma once
// The program's folders, fixed at start: program data beside the executable (or in the
// install prefix), the user's documents folder + "Quorvane" with "Layouts",
// "Documents" and "Export", and the per-user application data folder with
// "Temporary", where the configuration and the places database live.
#include <QString>

namespace qv::app {

struct AppFolders {
  QString Program;        // share/quorvane: catalogue, "DeltaT", "Templates"
  QString Templates;
  QString DeltaT;
  QString Catalogue;       // the catalogue to open; empty when there is none yet
  QString CatalogueBuild;  // where a build writes it (the user's data folder, or the chosen file)
  QString Temp;           // the system's temporary folder
  QString UserDocuments;  // documents folder + "Quorvane"
  QString Layouts;
  QString Documents;
  QString Export;
  QString AppData;        // per-user application data folder
  QString Temporary;
  QString ConfigFile;     // "qvt.ini"
  QString PlacesFile;     // "user.db"
};

// The program data folder: <executable folder>/../share/quorvane when it holds the
// program's data, else the install prefix's.
QString ProgramDataFolder();

// Works out every folder from the system's standard locations and creates the ones
// the program writes to (a folder that cannot be created is left to the command that
// needs it, which then says so).
AppFolders SetUpFolders();

// The catalogue in the order both programs use (tables/CatalogueLocation.h): `chosen`
// (the command line's --catalogue or the configuration's choice) when not empty, else
// the user's data folder, else the installed read-only one.
void ChooseCatalogue(AppFolders& folders, const QString& chosen);

// The program's Delta T model as every part of the program uses it: the built-in
// table, "deltaT.dat" when present, then the "JPL HORIZONS" table file. Returns the
// message of a table file that was refused (the program goes on without it).
QString SetUpDeltaT(const AppFolders& folders);

// A file named on the command line as an absolute path: a relative name is taken
// against `currentFolder` (the folder the program was started in), as every program
// on the command line does; the documents folder is only where the file dialogs start.
QString CommandLineFilePath(const QString& argument, const QString& currentFolder);
QString CommandLineFilePath(const QString& argument);

}  // namespace qv::app
