/*
 * These tests run the `places` command and `riseset --place-id` against a store file that each
 * test gets in a fresh temporary folder. Names turns the printed list back into place names by
 * skipping the indented rule lines and cutting each place line at its double spaces. Ranking is
 * checked two ways: against fixed expected names, and against TLocationListModel opened on the
 * same store after the command has created it. A limit check, a text with SQL in it, an unknown
 * subcommand and an unreadable store cover the failures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliRunSupport.h"
#include "observer/LocationListModel.h"
#include "observer/PlaceText.h"

namespace qv::cli::test {
namespace {

namespace fs = std::filesystem;

// A places store of its own, made from the shipped seed on first use.
class PlacesCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name carries the process ID, and the folder is emptied, so each test starts with
    // no user.db and the command must make the store itself.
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
  // A place line starts with its ID and two spaces. The test asserts the name begins exactly two
  // characters after the first space, followed by latitude, longitude, height and zone offset.
  EXPECT_EQ(r.out.find("Berlin (Germany)  52° 31' 28'' N  13° 24' 38'' E  74 m  +1:00\n"), r.out.find(' ') + 2) << r.out;
  // Rule lines are indented by four spaces under their place, which is how Names tells them apart.
  EXPECT_NE(r.out.find("    202-003###203-010###199600000600  ; "), std::string::npos);
  // An unknown subcommand is a usage error with code 2, unlike the code 1 that bad values get.
  EXPECT_EQ(RunCommand({"places", "find", "x", "--places", Store()}).code, 2);
}

TEST_F(PlacesCommandTest, PlaceIdSetsTheObserverOfRiseSet) {
  const TRun search = RunCommand({"places", "search", "Reykjav", "--places", Store()});
  ASSERT_EQ(search.code, 0);
  // The ID is the text before the first space of the first line, the best match for "Reykjav".
  const std::string id = search.out.substr(0, search.out.find(' '));
  const TRun stored = RunCommand({"riseset", "--body", "Sun", "--place-id", id, "--places", Store(), "--from",
                                  "2026-03-20", "--days", "1"});
  const TRun typed = RunCommand({"riseset", "--body", "Sun", "--lat", "64.1355", "--lon", "-21.8954", "--height",
                                 "37", "--from", "2026-03-20", "--days", "1"});
  ASSERT_EQ(stored.code, 0) << stored.err;
  // The stored place must give output identical to the coordinates typed by hand. This holds only
  // while the store's record has exactly this latitude, longitude and height.
  EXPECT_EQ(stored.out, typed.out);
  const TRun unknown = RunCommand({"riseset", "--body", "Sun", "--place-id", "999999", "--places", Store(),
                                   "--from", "2026-03-20", "--days", "1"});
  EXPECT_EQ(unknown.code, 1);
  // An ID the store lacks is an error that names the ID.
  EXPECT_NE(unknown.err.find("no place with ID 999999"), std::string::npos);
}

// The names of the places listed, in order.
std::vector<std::string> Names(const std::string& out) {
  std::vector<std::string> names;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    // rfind with position 0 tests for a prefix, so only lines starting with four spaces are
    // skipped.
    if (line.rfind("    ", 0) == 0) continue;  // a rule line
    const auto start = line.find("  ") + 2;
    // The name lies between the first double space and the next one. For "12  Berlin (Germany)
    // 52° ..." the result is "Berlin (Germany)". If no second double space follows, npos minus
    // start reaches the end of the line, so the rest of the line is taken.
    names.push_back(line.substr(start, line.find("  ", start) - start));
  }
  return names;
}

TEST_F(PlacesCommandTest, SearchIgnoresCaseAndAccentsAndRanksTheBestFirst) {
  // Plain, upper-case and accented spellings must all give the same single best match.
  for (const char* text : {"Zurich", "ZURICH", "Zürich"}) {
    const TRun r = RunCommand({"places", "search", text, "--places", Store(), "--limit", "1"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Names(r.out), std::vector<std::string>{"Zürich (Switzerland)"}) << text;
  }
  // Inside a name: a name the text nearly spells first (Zürich before Kallakurichi).
  const TRun inside = RunCommand({"places", "search", "urich", "--places", Store()});
  ASSERT_FALSE(Names(inside.out).empty()) << inside.out;
  EXPECT_EQ(Names(inside.out)[0], "Zürich (Switzerland)") << inside.out;
  const TRun krakow = RunCommand({"places", "search", "krakow", "--places", Store()});
  ASSERT_FALSE(Names(krakow.out).empty());
  EXPECT_EQ(Names(krakow.out)[0], "Kraków (Poland)");
  // Exact names (and other names: Parys in South Africa is also called Paris) first,
  // the most populous first; then names that begin with the text.
  const TRun paris = RunCommand({"places", "search", "Paris", "--places", Store(), "--limit", "5"});
  const std::vector<std::string> names = Names(paris.out);
  ASSERT_EQ(names.size(), 5u) << paris.out;
  EXPECT_EQ(names[0], "Paris (France)");
  // Some other place named "Paris (...)" must appear among entries two to five, after the French
  // one.
  EXPECT_NE(std::find_if(names.begin() + 1, names.end(),
                         [](const std::string& n) { return n.rfind("Paris (", 0) == 0; }),
            names.end())
      << paris.out;

  // Zero, values above 100000, negatives and text are all refused with code 1 and a message naming
  // --limit.
  for (const char* limit : {"0", "100001", "-1", "x"}) {
    const TRun r = RunCommand({"places", "search", "Paris", "--places", Store(), "--limit", limit});
    EXPECT_EQ(r.code, 1) << limit;
    EXPECT_NE(r.err.find("--limit"), std::string::npos) << r.err;
  }
  // SQL in the search text is searched for as plain text. It matches nothing, prints nothing and
  // ends with code 0.
  const TRun hostile = RunCommand({"places", "search", "'; DROP TABLE Places; --", "--places", Store()});
  EXPECT_EQ(hostile.code, 0);
  EXPECT_EQ(hostile.out, "");
  // After that search the store must still answer a normal query with one place.
  EXPECT_EQ(Names(RunCommand({"places", "search", "Zurich", "--places", Store(), "--limit", "1"}).out).size(), 1u);
}

// The command line lists the places in the order the location window shows them.
TEST_F(PlacesCommandTest, SearchRanksAsTheLocationWindowDoes) {
  for (const char* text : {"Kiev", "Bombay", "Mexico", "St. Petersburg", "München", "urich", "San", "burg"}) {
    const TRun r = RunCommand({"places", "search", text, "--places", Store(), "--limit", "20"});
    ASSERT_EQ(r.code, 0) << r.err;
    // The store is opened only after the command has run, so both read the same file. Window rows
    // are cut at 20 to match --limit 20.
    TPlacesStore store(Store());
    TLocationListModel window(store);
    window.SetSearchText(text);
    std::vector<std::string> shown;
    for (const TPlaceRecord& p : window.Rows()) {
      if (shown.size() == 20) break;
      shown.push_back(PlaceName(p));
    }
    EXPECT_EQ(Names(r.out), shown) << text;
  }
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
