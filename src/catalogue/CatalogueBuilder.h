#pragma once
// Builds the event catalogue: computes the tables with the ephemeris engine on a few
// threads and writes them into a new SQLite file that replaces the output only when
// complete (through the program's one writer: a temporary file in the same folder,
// renamed at the end), so a failed or interrupted build never leaves a broken
// catalogue and keeps an existing one intact.
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "catalogue/CatalogueJobs.h"

namespace qv {

// Version of the builder's definitions, recorded in the metadata table; raise it
// whenever a definition or a stored unit changes.
inline constexpr const char* kCatalogueBuilderVersion = "1.1";

struct TCatalogueBuildOptions {
  int FYearFrom = -2999;  // astronomical years, inclusive
  int FYearTo = 3000;
  std::vector<std::string> FTables;  // empty: every table the builder computes
  int FJobs = 2;                     // worker threads, one engine context each
  std::filesystem::path FOutput;     // the catalogue file to create or replace
  // Folder searched for "correction.dat" (the engine's tabulated corrections); empty:
  // the corrections stay off.
  std::filesystem::path FProgramFolder;
  TProgressCallback FProgress;               // on the calling thread
  const std::atomic<bool>* FCancel = nullptr;  // set to stop the build
};

struct TCatalogueBuildSummary {
  std::map<std::string, std::size_t> FRowCounts;  // by table name
  bool FCorrectionsLoaded = false;
};

// The tables the builder computes: "Table_04", "Table_05", "Table_06", "Table_08",
// "Table_09", "Table_10", "Table_11", "Table_12", "Table_13", "Table_14".
const std::vector<std::string>& BuildableCatalogueTables();

// Builds the catalogue. Throws std::invalid_argument for bad options (years outside
// -2999..3000 or reversed, unknown table, jobs outside 1..64, empty output),
// ECatalogueBuildError when the file cannot be written, ECatalogueCancelled when
// cancelled; in every failure the temporary file is removed and FOutput is untouched.
TCatalogueBuildSummary BuildCatalogue(const TCatalogueBuildOptions& options);

class ECatalogueCancelled : public std::runtime_error {
 public:
  ECatalogueCancelled() : std::runtime_error("Catalogue build cancelled.") {}
};


}  // namespace qv
