/*
 * Finds the command line's data: the program data folder comes from the running executable's path,
 * and the catalogue to read is chosen among the path given on the command line, the user's data
 * folder and the program data folder. CatalogueForReading refuses a missing catalogue or one that
 * is not a regular file.
 */
#include "cli/DataPaths.h"

#include <system_error>

#include "cli/ArgParser.h"
#include "files/UserDataFolder.h"

namespace qv::cli {

std::filesystem::path ProgramDataFolder() {
  std::error_code ec;
  // /proc/self/exe names the running executable on Linux; when it cannot be read, the current
  // directory is taken as the folder of the executable instead.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::filesystem::path bin = ec ? std::filesystem::current_path() : exe.parent_path();
  return (bin / ".." / "share" / "quorvane").lexically_normal();
}

TCatalogueLocations CliCatalogueLocations(const std::filesystem::path& chosen) {
  return CatalogueLocations(chosen, UserDataFolder(), ProgramDataFolder());
}

std::filesystem::path CatalogueForReading(const std::optional<std::string>& chosen) {
  const TCatalogueLocations locations = CliCatalogueLocations(chosen ? std::filesystem::path(*chosen) : "");
  const std::filesystem::path file = CatalogueToOpen(locations);
  if (file.empty())
    throw CliError("no catalogue yet (looked for " + locations.UserFile.string() + " and " +
                   locations.Installed.string() + "); 'quorvane-cli catalogue build' makes one in " +
                   locations.UserFile.string() + " (about 15 seconds)");
  // A FIFO or device would keep the database library waiting or reading garbage.
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(file, ec);
  // A failed status call gives a status that does not exist, so only an existing file that is not
  // a regular file is refused here.
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    throw CliError("cannot use the catalogue " + file.string() + ": it is not a regular file");
  return file;
}

}  // namespace qv::cli
