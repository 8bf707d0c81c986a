#pragma once
// Where the command-line program finds its data: the program data folder
// "share/quorvane" next to the folder of the executable (build tree and install alike).
#include <filesystem>

namespace qv::cli {

// <folder of the running executable>/../share/quorvane
std::filesystem::path ProgramDataFolder();

}  // namespace qv::cli
