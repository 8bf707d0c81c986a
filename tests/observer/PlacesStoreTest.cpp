/*
 * Tests the places store and its list model against a seed of three places and two rules, written
 * afresh for each test. Open builds user.db from the seed folder when no usable store exists and
 * otherwise opens the existing file. The tests cover creation from the seed, refusal of damaged or
 * foreign files, user text taken as data, sorting and filtering of the list, passing a place to
 * the observer and back, rule links, time zone and place name texts, and rows that other programs
 * damaged.
 */
#include "observer/PlacesStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "observer/LocationListModel.h"
#include "observer/PlaceInput.h"
#include "observer/PlaceText.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// A small seed written into a fresh folder: three places, two rules.
class PlacesStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep concurrent runs and tests from sharing one store, and
    // remove_all clears whatever an earlier aborted run left behind.
    FFolder = fs::temp_directory_path() / ("qv-places-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(FFolder);
    fs::create_directories(FFolder / "seed");
    Write("seed/DSTRules.tsv",
          "ID\tDescription\tRule\n1\tEurope\t202-003###203-010###199600000600\n"
          "2\tSouth\t2021010###2021004###200700000600\n");
    Write("seed/IGCRules.tsv", "ID\tDescription\tIntroduction\n1\tGreat Britain\t1752-09-14\n");
    // Hamburg's ELEV of 9999 is read as an unknown height in the tests below, and only Berlin and
    // Hamburg carry a DST rule id, so St. John's starts with no rule links.
    Write("seed/Places.tsv",
          "ID\tCITY\tCOUNTRY\tLONG\tLAT\tELEV\tTIME_ZONE\tIGC\tContinent\tZONE\tDST\n"
          "1\tBerlin\tGermany\t13.4\t52.5\t34\t1\t2342032.5\t5\tEurope/Berlin\t1\n"
          "2\tHamburg\tGermany\t10\t53.55\t9999\t1\t2342032.5\t5\tEurope/Berlin\t1\n"
          "3\tSt. John's\tCanada\t-52.7\t47.56\t70\t-3.5\t2361221.5\t3\tAmerica/St_Johns\t\n");
  }
  void TearDown() override { fs::remove_all(FFolder); }

  void Write(const std::string& name, const std::string& text) { std::ofstream(FFolder / name) << text; }
  std::string StoreFile() const { return (FFolder / "user.db").string(); }
  // OpenOrCreate is the only path that uses the seed; the plain TPlacesStore constructor, used
  // further down, refuses a missing file.
  TPlacesStore Open() const { return TPlacesStore::OpenOrCreate(StoreFile(), (FFolder / "seed").string()); }

  fs::path FFolder;
};

TEST_F(PlacesStoreTest, FirstOpenCreatesTheStoreFromTheSeedAndNeverOverwritesIt) {
  {
    TPlacesStore store = Open();
    EXPECT_EQ(store.CountPlaces(), 3);
    EXPECT_EQ(store.RulesTextOfPlace(1), "202-003###203-010###199600000600\r\n");
    ASSERT_EQ(store.ListIGCRules().size(), 1u);
    store.DeletePlace(2);
  }
  // The seed is emptied down to its header, so any place still present after reopening came from
  // the store and not from the seed.
  Write("seed/Places.tsv", "ID\tCITY\tCOUNTRY\tLONG\tLAT\tELEV\tTIME_ZONE\tIGC\tContinent\tZONE\tDST\n");
  TPlacesStore again = Open();
  EXPECT_EQ(again.CountPlaces(), 2);
  EXPECT_FALSE(again.GetPlace(2).has_value());
  // Creation must leave no leftover "user.db.new" file beside the store.
  for (const auto& entry : fs::directory_iterator(FFolder))
    EXPECT_EQ(entry.path().filename().string().find("user.db.new"), std::string::npos);
}

TEST_F(PlacesStoreTest, AStoreThatCannotBeOpenedSaysSoAndIsLeftAlone) {
  const std::string damaged = "this is not a database, and it stays as it is";
  Write("user.db", damaged);
  try {
    Open();
    FAIL() << "a damaged store opened";
  } catch (const EPlacesStoreOpenError& e) {
    EXPECT_STREQ(e.what(), "Error opening database.");
  }
  std::ifstream in(StoreFile());
  // The refused file must still hold exactly the bytes written before the open.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);

  // A valid SQLite file without our tables is not taken either.
  const std::string other = (FFolder / "other.db").string();
  sqlite3* db = nullptr;
  sqlite3_open(other.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE Notes (x)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  EXPECT_THROW(TPlacesStore{other}, EPlacesStoreOpenError);
  EXPECT_THROW(TPlacesStore{(FFolder / "missing.db").string()}, EPlacesStoreOpenError);
}

// Quotes and SQL keywords in a name must come back unchanged, and the place count rises only by
// the inserted row.
TEST_F(PlacesStoreTest, UserTextIsDataNotSql) {
  TPlacesStore store = Open();
  TPlaceRecord p;
  p.City = "O'Hara'); DROP TABLE Places; --";
  p.Country = "100% \\_x";
  const int64_t id = store.InsertPlace(p);
  EXPECT_EQ(store.GetPlace(id)->City, p.City);
  EXPECT_EQ(store.CountPlaces(), 4);
  ASSERT_EQ(store.SearchPlaces("100%").size(), 1u);
  // If "_" were a wildcard, "10_" would match the "100" in the inserted country.
  EXPECT_TRUE(store.SearchPlaces("10_").empty());  // "_" is no wildcard
  EXPECT_EQ(store.SearchPlaces("hamb").size(), 1u);
}

TEST_F(PlacesStoreTest, ListOrdersByTheChosenColumn) {
  TPlacesStore store = Open();
  TLocationListModel list(store);
  list.Refresh();
  EXPECT_EQ(list.Caption(), "Location database (3 entries)");
  EXPECT_EQ(list.Rows().front().Country, "Canada");  // initially by region

  // Unknown height shows empty and sorts last; highest first.
  ASSERT_TRUE(list.SortByColumn(plcElevation));
  EXPECT_EQ(list.Rows()[0].City, "St. John's");
  EXPECT_EQ(list.Rows()[2].City, "Hamburg");
  EXPECT_EQ(list.CellText(2, plcElevation), "");
  EXPECT_EQ(list.CellText(0, plcElevation), "70 m");

  // Latitude sorts by the number (south to north), not by the text.
  ASSERT_TRUE(list.SortByColumn(plcLatitude));
  EXPECT_EQ(list.Rows()[0].City, "St. John's");
  EXPECT_EQ(list.Rows()[2].City, "Hamburg");
  EXPECT_FALSE(list.SortByColumn(plcTimeZone));
  EXPECT_EQ(list.CellText(0, plcTimeZone), "-3:30");
  // A longitude of -52.7 becomes 52°, with 0.7 × 60 = 42 minutes, on the west side.
  EXPECT_EQ(list.CellText(0, plcLongitude), "52° 42' 00'' W");
}

TEST_F(PlacesStoreTest, FiltersByContinentAndFavorites) {
  TPlacesStore store = Open();
  TLocationListModel list(store);
  // Berlin and Hamburg have continent 5. Every seed place has a continent, so cfNotAssigned
  // matches none.
  list.SetContinent(5);
  EXPECT_EQ(list.Rows().size(), 2u);
  list.SetContinent(cfNotAssigned);
  EXPECT_TRUE(list.Rows().empty());

  list.SetContinent(5);
  list.SetFavorite(0, true);
  list.SetFavoritesOnly(true);
  // Turning favorites-only on resets the continent filter to cfAll.
  EXPECT_EQ(list.Continent(), cfAll);
  EXPECT_EQ(list.Caption(), "Location database (1 entries, favorites only)");
  list.SetFavorite(0, false);
  // Clearing the only favorite while favorites-only is on leaves the list empty.
  EXPECT_TRUE(list.Rows().empty());
}

TEST_F(PlacesStoreTest, ObserverPlaceIsFoundOrAddedAndChosenPlacesSetTheObserver) {
  TPlacesStore store = Open();
  TLocationListModel list(store);
  list.Refresh();
  TObserverData observer;  // Berlin (Germany)
  const int berlin = list.RowOfObserver(observer);
  ASSERT_GE(berlin, 0);

  observer.SetPressure(900);
  list.ChooseFor(static_cast<std::size_t>(list.RowOfId(2)), observer);
  EXPECT_EQ(observer.GetPlace(), "Hamburg (Germany)");
  // The observer's longitude has the opposite sign to the store's: the store's 10 becomes -10° in
  // radians.
  EXPECT_NEAR(observer.GetGeoLongitude(), -10.0 * M_PI / 180, 1e-12);
  EXPECT_EQ(observer.GetGeoElevation(), 0);  // unknown height: sea level, not 9999 m
  EXPECT_EQ(observer.GetStdTimeZone(), 3600);
  EXPECT_EQ(observer.GetDSTs(), "202-003###203-010###199600000600\r\n");
  // Choosing a place leaves the pressure as it was.
  EXPECT_EQ(observer.GetPressure(), 900);

  observer.SetPlace("Rio de Janeiro (RJ) (Brazil)");
  observer.SetStdTimeZone(-3 * 3600);
  // The place name is split at its last parenthesis, and no row has both that city and that
  // country.
  EXPECT_EQ(list.RowOfObserver(observer), -1);
  EXPECT_EQ(TLocationListModel::AddObserverQuestion(observer),
            "Do you wish to add the current location (Rio de Janeiro (RJ) (Brazil)) to database?");
  const int row = list.AddObserverPlace(observer);
  ASSERT_GE(row, 0);
  const TPlaceRecord& rio = list.Rows()[static_cast<std::size_t>(row)];
  EXPECT_EQ(rio.City, "Rio de Janeiro (RJ)");
  EXPECT_EQ(rio.Country, "Brazil");
  // -3 × 3600 seconds is stored as -3 hours, and the added place has no DST rule.
  EXPECT_EQ(rio.TimeZone, -3.0);
  EXPECT_NEAR(rio.Long, 10.0, 1e-9);  // Hamburg's, east positive again
  EXPECT_TRUE(store.RulesOfPlace(rio.ID).empty());
}

TEST_F(PlacesStoreTest, DetachingARuleLeavesTheRuleAndItsOtherLinks) {
  TPlacesStore store = Open();
  // Only the link between place 1 and rule 1 is removed.
  store.DetachRule(1, 1);
  EXPECT_TRUE(store.RulesOfPlace(1).empty());
  ASSERT_EQ(store.RulesOfPlace(2).size(), 1u);
  EXPECT_TRUE(store.GetRule(1).has_value());

  store.DeleteRule(1);
  // Deleting the rule removes its remaining link to place 2 as well.
  EXPECT_TRUE(store.RulesOfPlace(2).empty());
  EXPECT_EQ(store.ListRules().size(), 1u);
}

TEST(PlaceTextTest, TimeZoneTextsAndTyping) {
  // -3.5 hours is -210 minutes, and 5.75 hours is 345 minutes, which shows with a plus sign.
  EXPECT_EQ(TimeZoneText(TimeZoneMinutes(-3.5)), "-3:30");
  EXPECT_EQ(TimeZoneText(TimeZoneMinutes(5.75)), "+5:45");
  EXPECT_EQ(TimeZoneText(0), "GMT");
  const struct {
    const char* typed;
    std::optional<int32_t> minutes;
  } cases[] = {{"-3:30", -210}, {"90", 90}, {"GMT", 0}, {" gmt ", 0}, {"", 0}, {"+5:45", 345},
               {"+1:xx", std::nullopt}, {"abc", std::nullopt}, {"-45", -45}};
  // "90" is above the bare-hour range and so reads as 90 minutes, not hours.
  for (const auto& c : cases) EXPECT_EQ(ReadTimeZone(c.typed).Minutes, c.minutes) << c.typed;
}

TEST(PlaceTextTest, PlaceNameSplitsAtTheLastParenthesis) {
  using P = std::pair<std::string, std::string>;
  EXPECT_EQ(SplitPlaceName("Rio de Janeiro (RJ) (Brazil)"), P("Rio de Janeiro (RJ)", "Brazil"));
  EXPECT_EQ(SplitPlaceName("Berlin (Germany)"), P("Berlin", "Germany"));
  EXPECT_EQ(SplitPlaceName("Nowhere"), P("Nowhere", ""));
  // 9900 already counts as an unknown height, and 34.6 is rounded to the nearest metre.
  EXPECT_EQ(PlaceElevationText(9900), "");
  EXPECT_EQ(PlaceElevationText(34.6), "35 m");
}

// A store edited by another program: values no input would take never become an
// observer; the lists leave such places out and say which, a single place is refused.
TEST_F(PlacesStoreTest, DamagedPlacesAreLeftOutAndNamed) {
  { Open(); }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &db), SQLITE_OK);
  // Four rows are made unreadable: an out-of-range latitude, a NULL longitude, a text longitude
  // and a time zone of 99.
  sqlite3_exec(db,
               "UPDATE Places SET LAT = 1e308 WHERE ID = 1;"
               "UPDATE Places SET LONG = NULL WHERE ID = 2;"
               "INSERT INTO Places (ID, CITY, COUNTRY, LONG, LAT, ELEV, TIME_ZONE) VALUES"
               " (7, 'Text', 'X', 'east', 10, 0, 0), (8, 'Zone', 'X', 0, 10, NULL, 99)",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  TPlacesStore store = Open();
  const auto places = store.ListPlaces(false, cfAll, poCity);
  // Only St. John's is left untouched, so it is the only place listed.
  ASSERT_EQ(places.size(), 1u);
  EXPECT_EQ(places[0].City, "St. John's");
  // Each damaged place is named in DamagedPlaces, and each message starts with the ID and the
  // faulty column.
  ASSERT_EQ(store.DamagedPlaces().size(), 4u);
  EXPECT_EQ(store.DamagedPlaces()[0].rfind("ID 1: LAT 1e+308 is outside -90..90", 0), 0u) << store.DamagedPlaces()[0];
  try {
    store.GetPlace(2);
    ADD_FAILURE() << "a place without a longitude was read";
  } catch (const EPlacesStoreError& e) {
    EXPECT_STREQ(e.what(), "The place with ID 2 is damaged: LONG is not a number.");
  }
  EXPECT_FALSE(store.FindPlace("Berlin", "Germany").has_value());
  EXPECT_EQ(store.SearchPlaces("Zone").size(), 0u);
  // The count falls from four to one after the single-place reads and the search, so DamagedPlaces
  // holds what the latest read found rather than a running total.
  EXPECT_EQ(store.DamagedPlaces().size(), 1u);
}

// A store of no bytes (a write that never reached the disk) is made anew from the seed.
TEST_F(PlacesStoreTest, AnEmptyFileIsMadeAnew) {
  // A zero-byte user.db is rebuilt from the seed instead of being refused as damaged.
  Write("user.db", "");
  TPlacesStore store = Open();
  EXPECT_EQ(store.CountPlaces(), 3);
}

}  // namespace
}  // namespace qv
