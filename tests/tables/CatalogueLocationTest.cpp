// Where the catalogue is looked for and built: the user's choice, then the user's data
// folder, then the installed (read-only) one; a build goes to the user's data folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tables/CatalogueLocation.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

TEST(CatalogueLocationTest, ChosenThenUserThenInstalled) {
  const fs::path root = fs::temp_directory_path() / ("qv_catalogue_location_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "user");
  fs::create_directories(root / "share");
  const TCatalogueLocations none = CatalogueLocations("", root / "user", root / "share");
  EXPECT_EQ(none.UserFile, root / "user" / "qvt.db");
  EXPECT_EQ(CatalogueToOpen(none), fs::path());
  EXPECT_EQ(CatalogueToBuild(none), root / "user" / "qvt.db");

  std::ofstream(root / "share" / "qvt.db") << "x";
  EXPECT_EQ(CatalogueToOpen(none), root / "share" / "qvt.db");
  std::ofstream(root / "user" / "qvt.db") << "x";
  EXPECT_EQ(CatalogueToOpen(none), root / "user" / "qvt.db");
  EXPECT_EQ(CatalogueToBuild(none), root / "user" / "qvt.db");  // never the installed one

  // A chosen file wins even when it does not exist yet (the caller reports it).
  const TCatalogueLocations chosen = CatalogueLocations(root / "mine.db", root / "user", root / "share");
  EXPECT_EQ(CatalogueToOpen(chosen), root / "mine.db");
  EXPECT_EQ(CatalogueToBuild(chosen), root / "mine.db");
  fs::remove_all(root);
}

}  // namespace
}  // namespace qv
