#pragma once
// Where the command-line program finds its data: the program data folder
// "share/quorvane" next to the folder of the executable (build tree and install alike).
#include <filesystem>
#include <optional>
#include <string>

#include "tables/CatalogueLocation.h"

namespace qv::cli {

// <folder of the running executable>/../share/quorvane
std::filesystem::path ProgramDataFolder();

// The catalogue locations of tables/CatalogueLocation.h for the command line: `chosen`
// (--catalogue, --out or --file; may be empty), the user's data folder and the program
// data folder.
TCatalogueLocations CliCatalogueLocations(const std::filesystem::path& chosen);

// The catalogue a command reads: CatalogueToOpen; CliError saying where it was looked
// for and how to build one when there is none.
std::filesystem::path CatalogueForReading(const std::optional<std::string>& chosen);

}  // namespace qv::cli
