#include "tables/CatalogueLocation.h"

#include <system_error>

namespace qv {

TCatalogueLocations CatalogueLocations(const std::filesystem::path& chosen,
                                       const std::filesystem::path& userDataFolder,
                                       const std::filesystem::path& programDataFolder) {
  return {chosen, userDataFolder / kCatalogueFileName, programDataFolder / kCatalogueFileName};
}

std::filesystem::path CatalogueToOpen(const TCatalogueLocations& locations) {
  if (!locations.Chosen.empty()) return locations.Chosen;
  std::error_code ec;
  for (const std::filesystem::path& file : {locations.UserFile, locations.Installed})
    if (!file.empty() && std::filesystem::exists(file, ec)) return file;
  return {};
}

std::filesystem::path CatalogueToBuild(const TCatalogueLocations& locations) {
  return locations.Chosen.empty() ? locations.UserFile : locations.Chosen;
}

}  // namespace qv
