#pragma once
// Where the event catalogue is looked for, and where a build writes it. In this order:
//   1. a file the user names (the command line's --catalogue, the window's setting);
//   2. the user's data folder: $XDG_DATA_HOME/Quorvane/qvt.db (by default
//      ~/.local/share/Quorvane/qvt.db), where a build writes unless told otherwise;
//   3. the catalogue installed with the program, PREFIX/share/quorvane/qvt.db, which is
//      only ever read (an ordinary user cannot write there, and a package owns it).
#include <filesystem>

namespace qv {

inline constexpr const char* kCatalogueFileName = "qvt.db";

struct TCatalogueLocations {
  std::filesystem::path Chosen;     // named by the user; empty: none
  std::filesystem::path UserFile;   // in the user's data folder
  std::filesystem::path Installed;  // in the program's data folder
};

// The locations for `chosen` (may be empty) with the user's data folder and the
// program's data folder (PREFIX/share/quorvane).
TCatalogueLocations CatalogueLocations(const std::filesystem::path& chosen,
                                       const std::filesystem::path& userDataFolder,
                                       const std::filesystem::path& programDataFolder);

// The catalogue to open: the chosen file whenever there is one (a missing one is the
// caller's error to report), else the first of the user's and the installed one that
// exists; empty when there is none yet.
std::filesystem::path CatalogueToOpen(const TCatalogueLocations& locations);

// Where a build writes: the chosen file, else the user's data folder.
std::filesystem::path CatalogueToBuild(const TCatalogueLocations& locations);

}  // namespace qv
