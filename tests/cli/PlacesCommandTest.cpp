#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cli/CliRunSupport.h"

namespace qv::cli::test {
namespace {

namespace fs = std::filesystem;

// A places store of its own, made from the shipped seed on first use.
class PlacesCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FFolder = fs::temp_directory_path() / ("qv-cli-places-" + std::to_string(::getpid()));
    fs::remove_all(FFolder);
    fs::create_directories(FFolder);
  }
  void TearDown() override { fs::remove_all(FFolder); }
  std::string Store() const { return (FFolder / "user.db").string(); }
  fs::path FFolder;
};

TEST_F(PlacesCommandTest, SearchListsPlacesWithTheirRuleLines) {
  const TRun r = RunCommand({"places", "search", "Berlin", "--places", Store()});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("Berlin (Germany)  52° 31' 18'' N  13° 24' 05'' E  -  +1:00\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("    202-003###203-010###199600000600  ; "), std::string::npos);
  EXPECT_EQ(RunCommand({"places", "find", "x", "--places", Store()}).code, 2);
}

TEST_F(PlacesCommandTest, PlaceIdSetsTheObserverOfRiseSet) {
  const TRun search = RunCommand({"places", "search", "Reykjav", "--places", Store()});
  ASSERT_EQ(search.code, 0);
  const std::string id = search.out.substr(0, search.out.find(' '));
  const TRun stored = RunCommand({"riseset", "--body", "Sun", "--place-id", id, "--places", Store(), "--from",
                                  "2026-03-20", "--days", "1"});
  const TRun typed = RunCommand({"riseset", "--body", "Sun", "--lat", "64.15", "--lon", "-21.95", "--from",
                                 "2026-03-20", "--days", "1"});
  ASSERT_EQ(stored.code, 0) << stored.err;
  EXPECT_EQ(stored.out, typed.out);
  const TRun unknown = RunCommand({"riseset", "--body", "Sun", "--place-id", "999999", "--places", Store(),
                                   "--from", "2026-03-20", "--days", "1"});
  EXPECT_EQ(unknown.code, 1);
  EXPECT_NE(unknown.err.find("no place with ID 999999"), std::string::npos);
}

TEST_F(PlacesCommandTest, AStoreThatCannotBeOpenedIsAnError) {
  const std::string bad = (FFolder / "bad.db").string();
  { std::ofstream(bad) << "garbage"; }
  const TRun r = RunCommand({"places", "search", "x", "--places", bad});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("Error opening database."), std::string::npos);
}

}  // namespace
}  // namespace qv::cli::test
