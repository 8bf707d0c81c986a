// The observer's place on the command line: --observer LAT,LON[,HEIGHT] with one form and
// one set of ranges in every command that takes a place, riseset's --lat and --lon as
// its other spelling, and a place that does not read or lies outside the ranges as a
// usage error (exit code 2) with a message naming the option and the value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/CliRunSupport.h"
#include "observer/PlacesStore.h"
#include "tables/CatalogueFixture.h"

namespace qv::cli {
namespace {

using test::RunCommand;
using test::TRun;

// The commands that take a place, each with a command line that shows it: the Moon's
// topocentric place, its rise and set over the sea horizon (so that the height enters
// through the dip), the local circumstances of the eclipse of 2017 August 21 and the
// rise/set table. The table reads an empty catalogue, which the rise/set table does not
// need.
struct TCommand {
  const char* Name;
  bool HeightEnters;  // the eclipse's local circumstances are those at sea level
};

constexpr TCommand kCommands[] = {
    {"position", true}, {"riseset", true}, {"eclipse", false}, {"table", true}};

class ObserverOptionTest : public qv::test::CatalogueFixture {
 protected:
  std::vector<std::string> CommandLine(const std::string& command, const std::vector<std::string>& place) const {
    std::vector<std::string> args;
    if (command == "position") args = {"position", "--body", "Moon", "--jd", "2460000.5"};
    if (command == "riseset") args = {"riseset", "--body", "Moon", "--from", "2026-06-01", "--days", "2", "--mode", "dip"};
    if (command == "eclipse") args = {"eclipse", "--date", "2017-08-21"};
    if (command == "table")
      args = {"table", "--type", "riseset", "--body", "Moon", "--months", "2026-06:1", "--rcs-mode", "dip",
              "--format", "csv", "--catalogue", FFile.string()};
    args.insert(args.end(), place.begin(), place.end());
    return args;
  }

  TRun RunWithPlace(const std::string& command, const std::vector<std::string>& place) const {
    return RunCommand(CommandLine(command, place));
  }
};

TEST_F(ObserverOptionTest, EveryCommandTakesThePlaceWithAndWithoutAHeight) {
  for (const TCommand& command : kCommands) {
    SCOPED_TRACE(command.Name);
    const TRun plain = RunWithPlace(command.Name, {"--observer", "36.97,-87.67"});
    const TRun seaLevel = RunWithPlace(command.Name, {"--observer", "36.97,-87.67,0"});
    const TRun mountain = RunWithPlace(command.Name, {"--observer", "36.97,-87.67,1500"});
    ASSERT_EQ(plain.code, 0) << plain.err;
    ASSERT_EQ(seaLevel.code, 0) << seaLevel.err;
    ASSERT_EQ(mountain.code, 0) << mountain.err;
    EXPECT_FALSE(plain.out.empty());
    EXPECT_EQ(plain.out, seaLevel.out) << "without HEIGHT the place is at sea level";
    if (command.HeightEnters)
      EXPECT_NE(mountain.out, seaLevel.out) << "the height must reach the calculation";
    else
      EXPECT_EQ(mountain.out, seaLevel.out);
    // A place somewhere else gives other results.
    const TRun elsewhere = RunWithPlace(command.Name, {"--observer", "-33.9,18.4"});
    ASSERT_EQ(elsewhere.code, 0) << elsewhere.err;
    EXPECT_NE(elsewhere.out, plain.out);
  }
}

// The ends of the ranges belong to them, in every command.
TEST_F(ObserverOptionTest, TheEndsOfTheRangesAreAccepted) {
  for (const TCommand& command : kCommands) {
    for (const char* place : {"90,180", "-90,-180,-1000", "0,0,10000", "+45.5,-0.0,1e3"}) {
      const TRun r = RunWithPlace(command.Name, {"--observer", place});
      EXPECT_EQ(r.code, 0) << command.Name << " " << place << ": " << r.err;
    }
  }
}

TEST_F(ObserverOptionTest, AValueThatDoesNotReadOrLiesOutsideItsRangeIsAUsageError) {
  struct TCase {
    const char* Place;
    const char* Message;
  };
  const TCase cases[] = {
      {"45", "--observer: expected LAT,LON or LAT,LON,HEIGHT"},
      {"", "--observer: expected LAT,LON or LAT,LON,HEIGHT"},
      {"52.5;13.4", "--observer: expected LAT,LON or LAT,LON,HEIGHT"},
      {"52.5,13.4,35,1", "--observer: expected LAT,LON or LAT,LON,HEIGHT"},
      {"north,13.4", "--observer: the latitude 'north' is not a number"},
      {"52.5,east", "--observer: the longitude 'east' is not a number"},
      {"52.5,,35", "--observer: the longitude '' is not a number"},
      {"52.5,13.4,high", "--observer: the height 'high' is not a number"},
      {"52.5,13.4,", "--observer: the height '' is not a number"},
      {"52.5 ,13.4", "--observer: the latitude '52.5 ' is not a number"},
      {"95,10", "--observer: latitude outside -90..90 ('95')"},
      {"-90.001,10", "--observer: latitude outside -90..90 ('-90.001')"},
      {"nan,10", "--observer: latitude outside -90..90 ('nan')"},
      {"52.5,180.5", "--observer: longitude outside -180..180 ('180.5')"},
      {"52.5,-181", "--observer: longitude outside -180..180 ('-181')"},
      // East longitudes past 180 once passed in one command; every command now refuses them.
      {"52.5,200", "--observer: longitude outside -180..180 ('200')"},
      {"52.5,inf", "--observer: longitude outside -180..180 ('inf')"},
      {"52.5,13.4,10001", "--observer: height outside -1000..10000 m ('10001')"},
      {"52.5,13.4,-1000.5", "--observer: height outside -1000..10000 m ('-1000.5')"},
  };
  for (const TCommand& command : kCommands) {
    for (const TCase& c : cases) {
      const TRun r = RunWithPlace(command.Name, {"--observer", c.Place});
      EXPECT_EQ(r.code, 2) << command.Name << " '" << c.Place << "'";
      EXPECT_NE(r.err.find(std::string("quorvane-cli ") + command.Name + ": " + c.Message), std::string::npos)
          << command.Name << " '" << c.Place << "': " << r.err;
      EXPECT_EQ(r.out, "") << command.Name << " '" << c.Place << "'";
    }
  }
}

TEST_F(ObserverOptionTest, RiseSetLatAndLonGiveTheSameResultsAsTheObserverOption) {
  struct TCase {
    std::vector<std::string> Observer, Spelled;
  };
  const TCase cases[] = {
      {{"--observer", "29,-81"}, {"--lat", "29", "--lon", "-81"}},
      {{"--observer", "29,-81,1000"}, {"--lat", "29", "--lon", "-81", "--height", "1000"}},
      {{"--observer", "29,-81,1000"}, {"--observer", "29,-81", "--height", "1000"}},
      {{"--observer", "-33.9,18.4,-20"}, {"--lon", "18.4", "--lat", "-33.9", "--height", "-20"}},
  };
  for (const TCase& c : cases) {
    const TRun observer = RunWithPlace("riseset", c.Observer);
    const TRun spelled = RunWithPlace("riseset", c.Spelled);
    ASSERT_EQ(observer.code, 0) << observer.err;
    ASSERT_EQ(spelled.code, 0) << spelled.err;
    EXPECT_EQ(observer.out, spelled.out) << c.Observer[1];
  }
}

TEST_F(ObserverOptionTest, RiseSetPlaceOptionsThatDoNotFitTogether) {
  struct TCase {
    std::vector<std::string> Place;
    int Code;
    const char* Message;
  };
  const TCase cases[] = {
      {{"--lat", "95", "--lon", "10"}, 2, "--lat: latitude outside -90..90 ('95')"},
      {{"--lat", "52", "--lon", "200"}, 2, "--lon: longitude outside -180..180 ('200')"},
      {{"--lat", "x", "--lon", "10"}, 2, "--lat: the latitude 'x' is not a number"},
      {{"--lat", "29", "--lon", "-81", "--height", "20000"}, 2, "--height: height outside -1000..10000 m"},
      {{"--observer", "29,-81", "--height", "high"}, 2, "--height: the height 'high' is not a number"},
      {{"--observer", "29,-81", "--lat", "29"}, 2, "--observer and --lat/--lon both give the place"},
      {{"--observer", "29,-81,10", "--height", "10"}, 2, "--height and the HEIGHT of --observer both give"},
      // A missing place is a missing option, as a missing --body is.
      {{}, 1, "the observer is required: --observer LAT,LON[,HEIGHT]"},
      {{"--lat", "29"}, 1, "--lon is required with --lat"},
      {{"--height", "10"}, 1, "the observer is required"},
  };
  for (const TCase& c : cases) {
    const TRun r = RunWithPlace("riseset", c.Place);
    EXPECT_EQ(r.code, c.Code) << c.Message;
    EXPECT_NE(r.err.find(c.Message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << c.Message;
  }
}

// A stored place keeps its height when --observer gives latitude and longitude only, in
// the table as in riseset.
TEST_F(ObserverOptionTest, APlaceIdPlaceKeepsItsHeightUnderAnObserverWithoutHeight) {
  const std::string store = (FFolder / "user.db").string();
  std::string id;
  {
    TPlacesStore places = TPlacesStore::OpenOrCreate(store, std::string(QV_DATA_DIR) + "/Places");
    TPlaceRecord hill;
    hill.City = "Hill";
    hill.Country = "Testland";
    hill.Lat = 47.25;
    hill.Long = 10.5;
    hill.Elev = 1500;
    hill.TimeZone = 1;
    id = std::to_string(places.InsertPlace(hill));
  }
  for (const char* command : {"riseset", "table"}) {
    const TRun kept = RunWithPlace(command, {"--place-id", id, "--places", store, "--observer", "40,20"});
    const TRun given = RunWithPlace(command, {"--place-id", id, "--places", store, "--observer", "40,20,1500"});
    const TRun seaLevel = RunWithPlace(command, {"--place-id", id, "--places", store, "--observer", "40,20,0"});
    ASSERT_EQ(kept.code, 0) << kept.err;
    ASSERT_EQ(given.code, 0) << given.err;
    ASSERT_EQ(seaLevel.code, 0) << seaLevel.err;
    EXPECT_EQ(kept.out, given.out) << command;
    EXPECT_NE(kept.out, seaLevel.out) << command;
  }
  // riseset's spelling: each of --lat and --lon replaces its own value only.
  const TRun spelled = RunWithPlace("riseset", {"--place-id", id, "--places", store, "--lat", "40", "--lon", "20"});
  const TRun observer = RunWithPlace("riseset", {"--place-id", id, "--places", store, "--observer", "40,20"});
  ASSERT_EQ(spelled.code, 0) << spelled.err;
  EXPECT_EQ(spelled.out, observer.out);
}

TEST_F(ObserverOptionTest, HelpTextsShowTheOneFormAndItsRanges) {
  for (const TCommand& command : kCommands) {
    const TRun r = RunCommand({command.Name, "--help"});
    ASSERT_EQ(r.code, 0);
    // The description as one line, whatever the command's column of descriptions.
    std::string help;
    for (char c : r.out)
      if (!(c == ' ' || c == '\n') || help.empty() || help.back() != ' ') help += c == '\n' ? ' ' : c;
    EXPECT_NE(help.find("--observer LAT,LON[,HEIGHT] latitude -90..90 (north positive) and longitude -180..180 "
                        "(EAST positive) in degrees, HEIGHT -1000..10000 m above sea level (default 0"),
              std::string::npos)
        << command.Name << ":\n" << r.out;
  }
}

}  // namespace
}  // namespace qv::cli
