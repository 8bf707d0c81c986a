// Searching the places store: folding of case and accents, where the text may match,
// the order of the matches, and texts that must do no harm.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "observer/LocationListModel.h"
#include "observer/PlaceSearch.h"
#include "observer/PlacesStore.h"
#include "observer/SearchFold.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

TEST(SearchFoldTest, CaseAndAccentsFoldAway) {
  const struct {
    const char* text;
    const char* folded;
  } cases[] = {
      {"Zürich", "zurich"},       {"ZURICH", "zurich"},         {"Kraków", "krakow"},
      {"São Paulo", "sao paulo"}, {"Bogotá", "bogota"},         {"Łódź", "lodz"},
      {"Straße", "strasse"},      {"Ærøskøbing", "aeroskobing"}, {"İzmir", "izmir"},
      {"Đà Nẵng", "da nang"},     {"Москва", "москва"},         {"ΑΘΉΝΑ", "αθηνα"},
      {"東京", "東京"},           {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FoldForSearch(c.text), c.folded) << c.text;
  // Bytes that are not UTF-8 stay as they are and fold without error.
  EXPECT_EQ(FoldForSearch("A\xff\xc3(Z"), "a\xff\xc3(z");
  EXPECT_EQ(FoldForSearch("\xe2\x82"), "\xe2\x82");  // a sequence cut short
}

// A seed with populations and provinces, written into a fresh folder.
class PlaceSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FFolder = fs::temp_directory_path() / ("qv-search-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(FFolder);
    fs::create_directories(FFolder / "seed");
    Write("seed/DSTRules.tsv", "ID\tDescription\tRule\n1\tEurope\t202-003###203-010###199600000600\n");
    Write("seed/IGCRules.tsv", "ID\tDescription\tIntroduction\n");
    Write("seed/Places.tsv",
          "ID\tCITY\tCOUNTRY\tLONG\tLAT\tELEV\tTIME_ZONE\tIGC\tContinent\tZONE\tDST\tPOPULATION\tPROVINCE\n"
          "1\tZürich\tSwitzerland\t8.55\t47.37\t429\t1\t2299161.0\t5\tEurope/Zurich\t1\t341730\tZurich\n"
          "2\tZunyi\tChina\t106.9\t27.69\t865\t8\t2299161.0\t1\tAsia/Shanghai\t\t1000000\tGuizhou\n"
          "3\tKraków\tPoland\t19.94\t50.06\t219\t1\t2299161.0\t5\tEurope/Warsaw\t1\t755050\tLesser Poland\n"
          "4\tSão Paulo\tBrazil\t-46.64\t-23.55\t769\t-3\t2299161.0\t4\tAmerica/Sao_Paulo\t\t12400232\tSão Paulo\n"
          "5\tParis\tFrance\t2.35\t48.85\t42\t1\t2299161.0\t5\tEurope/Paris\t1\t2138551\tÎle-de-France\n"
          "6\tParis\tUnited States\t-95.55\t33.66\t181\t-6\t2299161.0\t3\tAmerica/Chicago\t\t24782\tTexas\n"
          "7\tSaint-Paris\tFrance\t0.1\t45\t100\t1\t2299161.0\t5\tEurope/Paris\t1\t15000\tNouvelle-Aquitaine\n"
          "8\tParisot\tFrance\t1.8\t44.3\t200\t1\t2299161.0\t5\tEurope/Paris\t1\t15500\tOccitanie\n"
          "9\tAparis\tFrance\t1.5\t44.5\t200\t1\t2299161.0\t5\tEurope/Paris\t1\t900000\tOccitanie\n"
          "10\tSan Fernando (Andalusia)\tSpain\t-6.2\t36.46\t30\t1\t2299161.0\t5\tEurope/Madrid\t1\t95000\tAndalusia\n"
          "11\tSan Fernando de Henares\tSpain\t-3.53\t40.42\t580\t1\t2299161.0\t5\tEurope/Madrid\t1\t40000\tMadrid\n"
          "12\tSan Fernando (Madrid)\tSpain\t-3.6\t40.4\t600\t1\t2299161.0\t5\tEurope/Madrid\t1\t20000\tMadrid\n");
  }
  void TearDown() override { fs::remove_all(FFolder); }

  void Write(const std::string& name, const std::string& text) { std::ofstream(FFolder / name) << text; }
  std::string StoreFile() const { return (FFolder / "user.db").string(); }
  std::string SeedFolder() const { return (FFolder / "seed").string(); }
  TPlacesStore Open() const { return TPlacesStore::OpenOrCreate(StoreFile(), SeedFolder()); }

  // "City (Country)" of every match, best first, joined by "; ".
  static std::string Found(const TPlacesStore& store, const std::string& text) {
    std::string out;
    for (const TPlaceRecord& p : store.SearchPlaces(text)) out += (out.empty() ? "" : "; ") + p.City + " (" + p.Country + ")";
    return out;
  }

  fs::path FFolder;
};

TEST_F(PlaceSearchTest, TextMatchesAnyCaseAndAccentAndIsRankedExactPrefixContainsRegion) {
  TPlacesStore store = Open();
  const struct {
    const char* text;
    const char* found;
  } cases[] = {
      // Case and accents.
      {"Zurich", "Zürich (Switzerland)"},
      {"ZURICH", "Zürich (Switzerland)"},
      {"zürich", "Zürich (Switzerland)"},
      {"urich", "Zürich (Switzerland)"},  // anywhere in the name
      {"Krakow", "Kraków (Poland)"},
      {"Sao Paulo", "São Paulo (Brazil)"},
      {"  sao paulo ", "São Paulo (Brazil)"},  // blanks around the text do not count
      // Exact names first (the more populous first), then names that begin with the
      // text, then names that contain it, then places whose region contains it.
      {"Paris",
       "Paris (France); Paris (United States); Parisot (France); Aparis (France); Saint-Paris (France)"},
      {"france", "Paris (France); Aparis (France); Parisot (France); Saint-Paris (France)"},
      {"Occitanie", "Aparis (France); Parisot (France)"},  // the province is a region too
      // A name that carries its province is still an exact match for the bare name.
      {"San Fernando",
       "San Fernando (Andalusia) (Spain); San Fernando (Madrid) (Spain); San Fernando de Henares (Spain)"},
      {"Zu", "Zunyi (China); Zürich (Switzerland)"},
      // The province in parentheses is region, not name.
      {"Andalusia", "San Fernando (Andalusia) (Spain)"},
      {"madrid", "San Fernando de Henares (Spain); San Fernando (Madrid) (Spain)"},
      {"Zürichsee", ""},
      {"", ""},
      {"   ", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Found(store, c.text), c.found) << "search '" << c.text << "'";
  EXPECT_EQ(store.SearchPlaces("Paris", 2).size(), 2u);
}

TEST_F(PlaceSearchTest, HostileTextsFindNothingAndChangeNothing) {
  TPlacesStore store = Open();
  const std::string hostile[] = {
      "'",        "\"",      "'; DROP TABLE Places; --", "%",  "_",  "\\", "%'--",
      "Z%",       "Z_rich",  std::string(100000, 'a'),   "\xff\xfe", "Zu\xc3", std::string(1, '\0') + "Zurich",
  };
  for (const std::string& text : hostile) {
    EXPECT_TRUE(store.SearchPlaces(text).empty()) << text.substr(0, 40);
  }
  EXPECT_EQ(store.CountPlaces(), 12);
  // "%" and "_" are plain characters.
  TPlaceRecord odd;
  odd.City = "100% 5_x";
  odd.Country = "Nowhere";
  store.InsertPlace(odd);
  EXPECT_EQ(Found(store, "100%"), "100% 5_x (Nowhere)");
  EXPECT_EQ(Found(store, "5_x"), "100% 5_x (Nowhere)");
  EXPECT_EQ(Found(store, "5_"), "100% 5_x (Nowhere)");
}

TEST_F(PlaceSearchTest, TheListShowsOnlyMatchesWithinItsFiltersAndSelectsTheBest) {
  TPlacesStore store = Open();
  TLocationListModel list(store);
  list.Refresh();
  EXPECT_EQ(list.Rows().size(), 12u);
  EXPECT_EQ(list.BestMatchRow(), -1);

  list.SetSearchText("Zurich");
  ASSERT_EQ(list.BestMatchRow(), 0);
  EXPECT_EQ(list.Rows()[0].City, "Zürich");
  EXPECT_EQ(list.Caption(), "Location database (1 entries)");

  // Nothing matches: nothing to select (so Zunyi cannot stay selected).
  list.SetSearchText("Zurichx");
  EXPECT_TRUE(list.Rows().empty());
  EXPECT_EQ(list.BestMatchRow(), -1);

  list.SetSearchText("Paris");
  list.SetContinent(3);  // North America
  ASSERT_EQ(list.Rows().size(), 1u);
  EXPECT_EQ(list.Rows()[0].Country, "United States");
  list.SetContinent(cfAll);
  list.SetFavorite(static_cast<std::size_t>(list.RowOfId(8)), true);
  list.SetFavoritesOnly(true);
  ASSERT_EQ(list.Rows().size(), 1u);
  EXPECT_EQ(list.Rows()[0].City, "Parisot");

  list.SetFavoritesOnly(false);
  list.SetSearchText(" ");
  EXPECT_EQ(list.Rows().size(), 12u);

  // A click on the map picks the nearest place of the list, across the date line too.
  EXPECT_EQ(list.Rows()[static_cast<std::size_t>(list.NearestRow(8.0, 47.0))].City, "Zürich");
  EXPECT_EQ(list.Rows()[static_cast<std::size_t>(list.NearestRow(-96, 34))].Country, "United States");
  EXPECT_EQ(list.Rows()[static_cast<std::size_t>(list.NearestRow(-179, 28))].City, "Zunyi");
  list.SetSearchText("nothing like it");
  EXPECT_EQ(list.NearestRow(0, 0), -1);
}

TEST_F(PlaceSearchTest, RestoreBringsBackDeletedShippedPlacesAndKeepsTheUsersOwn) {
  TPlacesStore store = Open();
  store.DeletePlace(1);
  store.DeletePlace(3);
  store.DeleteRule(1);  // the rule of Zürich and Kraków is gone too
  store.SetFavorite(5, true);
  TPlaceRecord own;
  own.City = "Zürich";  // the same name in another region is not the shipped place
  own.Country = "My notes";
  const int64_t ownId = store.InsertPlace(own);
  TPlaceRecord edited = *store.GetPlace(2);
  edited.Elev = 900;
  store.UpdatePlace(edited);

  TLocationListModel list(store);
  list.Refresh();
  EXPECT_EQ(list.RestoreShippedPlaces(SeedFolder()), 2);
  EXPECT_EQ(list.Rows().size(), 13u);
  EXPECT_EQ(store.GetPlace(ownId)->Country, "My notes");
  EXPECT_TRUE(store.GetPlace(5)->Fav);
  EXPECT_EQ(store.GetPlace(2)->Elev, 900);  // changed shipped places stay changed
  EXPECT_EQ(store.GetPlace(3)->City, "Kraków");  // its ID was free: it gets it back
  const auto zurich = store.FindPlace("Zürich", "Switzerland");
  ASSERT_TRUE(zurich.has_value());
  EXPECT_EQ(zurich->Population, 341730);
  EXPECT_EQ(zurich->Province, "Zurich");
  EXPECT_EQ(store.RulesTextOfPlace(zurich->ID), "202-003###203-010###199600000600\r\n");
  EXPECT_EQ(store.ListRules().size(), 1u);  // the rule line came back once
  // Restoring again adds nothing.
  EXPECT_EQ(store.RestoreShippedPlaces(SeedFolder()), 0);
  EXPECT_THROW(store.RestoreShippedPlaces((FFolder / "missing").string()), EPlacesStoreError);
}

TEST_F(PlaceSearchTest, ChangesOfAWindowAreKeptOnCommitAndUndoneOtherwise) {
  TPlacesStore store = Open();
  const auto snapshot = [&] {
    std::string text;
    for (const TPlaceRecord& p : store.ListPlaces(false, cfAll, poCity))
      text += p.City + "|" + std::to_string(p.Elev) + "|" + (p.Fav ? "*" : "") + store.RulesTextOfPlace(p.ID) + ";";
    return text + std::to_string(store.ListRules().size());
  };
  const std::string before = snapshot();
  {
    TPlacesChanges changes(store);
    TPlaceRecord added;
    added.City = "New";
    added.Country = "Place";
    store.AttachRule(store.InsertPlace(added), 1);
    TPlaceRecord edited = *store.GetPlace(1);
    edited.Elev = 1;
    store.UpdatePlace(edited);
    store.DeletePlace(3);
    store.DeleteRule(1);
    store.SetFavorite(2, true);
    store.RestoreShippedPlaces(SeedFolder());
    {
      TPlacesChanges inner(store);  // a dialog opened from the window, cancelled
      store.DeletePlace(4);
    }
    EXPECT_TRUE(store.GetPlace(4).has_value());
    EXPECT_NE(snapshot(), before);
  }  // closed without Commit: Cancel
  EXPECT_EQ(snapshot(), before);

  {
    TPlacesChanges changes(store);
    store.DeletePlace(3);
    changes.Commit();
  }
  EXPECT_FALSE(store.GetPlace(3).has_value());
  TPlacesStore reopened(StoreFile());
  EXPECT_FALSE(reopened.GetPlace(3).has_value());
}

TEST_F(PlaceSearchTest, AnOlderStoreGainsTheNewColumnsAndKeepsItsPlacesAndFavourites) {
  // A store as the first version wrote it: no ZONE, POPULATION or PROVINCE.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE Places (ID INTEGER PRIMARY KEY AUTOINCREMENT, CITY TEXT, COUNTRY TEXT,"
                         " LONG REAL, LAT REAL, ELEV REAL, TIME_ZONE REAL, IGC REAL, LOCAL_CALENDAR INTEGER,"
                         " FAV INTEGER NOT NULL DEFAULT 0, Continent INTEGER);"
                         "CREATE TABLE DSTRules (ID INTEGER PRIMARY KEY AUTOINCREMENT, Description TEXT, Rule TEXT);"
                         "CREATE TABLE PlcDST (IDPlc INTEGER NOT NULL, IDDST INTEGER NOT NULL);"
                         "CREATE TABLE IGCRules (ID INTEGER PRIMARY KEY AUTOINCREMENT, Description TEXT,"
                         " Introduction TEXT);"
                         "INSERT INTO Places VALUES (7, 'Zuerich home', 'Switzerland', 8.5, 47.4, 500, 1,"
                         " 2299161, 0, 1, 5);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  TPlacesStore store = Open();
  const auto home = store.GetPlace(7);
  ASSERT_TRUE(home.has_value());
  EXPECT_TRUE(home->Fav);
  EXPECT_EQ(home->Elev, 500);
  EXPECT_EQ(home->Population, 0);
  EXPECT_EQ(Found(store, "switzerland"), "Zuerich home (Switzerland)");
  EXPECT_EQ(store.RestoreShippedPlaces(SeedFolder()), 12);
  EXPECT_TRUE(store.GetPlace(7)->Fav);
  EXPECT_EQ(Found(store, "zurich"), "Zürich (Switzerland)");
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// The names people search by, in the shipped gazetteer: old, local and English names,
// the place that has the name first, then the most populous.
TEST(ShippedPlacesTest, SearchFindsTheNamesPeopleUse) {
  const fs::path file = fs::temp_directory_path() / ("qv-shipped-" + std::to_string(::getpid()) + ".db");
  fs::remove(file);
  const TPlacesStore store = TPlacesStore::OpenOrCreate(file.string(), std::string(QV_DATA_DIR) + "/Places");
  const struct {
    const char* typed;
    const char* first;
  } cases[] = {
      {"Kiev", "Kyiv (Ukraine)"},
      {"Bombay", "Mumbai (India)"},
      {"McMurdo", "McMurdo Station (Antarctica)"},
      {"München", "Munich (Germany)"},
      {"Muenchen", "Munich (Germany)"},
      {"St. Petersburg", "Saint Petersburg (Russia)"},
      {"Mexico", "Mexico City (Mexico)"},
      {"urich", "Zürich (Switzerland)"},
      {"Zurich", "Zürich (Switzerland)"},
      {"Peking", "Beijing (China)"},
      {"Sydney", "Sydney (Australia)"},
      {"Paris", "Paris (France)"},
      {"Tromso", "Tromsø (Norway)"},
  };
  for (const auto& c : cases) {
    const auto found = store.SearchPlaces(c.typed, 5);
    ASSERT_FALSE(found.empty()) << c.typed;
    EXPECT_EQ(found[0].City + " (" + found[0].Country + ")", c.first) << c.typed;
  }
  // No city sections, every place with a height, a gazetteer id each.
  int64_t count = 0;
  for (const TPlaceRecord& p : store.ListPlaces(false, cfAll, poCity)) {
    ++count;
    EXPECT_NE(p.City.rfind("Zürich (Kreis", 0), 0u) << p.City;
    EXPECT_EQ(p.City.find("Central Business District"), std::string::npos) << p.City;
    EXPECT_LT(p.Elev, PlaceElevationUnknownFrom) << p.City << " (" << p.Country << ")";
    EXPECT_GT(p.GeoNamesId, 0) << p.City;
  }
  EXPECT_EQ(count, store.CountPlaces());
  fs::remove(file);
}

// A store made from an older seed, whose places have no gazetteer ids: a restore
// matches its places by their other names and adds no second Zürich beside its Zurich.
TEST_F(PlaceSearchTest, RestoreMatchesPlacesOfAnOlderStoreByTheirNames) {
  Write("seed/Places.tsv",
        "ID\tCITY\tCOUNTRY\tLONG\tLAT\tELEV\tTIME_ZONE\tIGC\tContinent\tZONE\tDST\tPOPULATION\tPROVINCE\n"
        "1\tZurich\tSwitzerland\t8.55\t47.37\t9999\t1\t2299161.0\t5\tEurope/Zurich\t1\t\t\n"
        "2\tKiev\tUkraine\t30.52\t50.45\t187\t2\t2299161.0\t5\tEurope/Kyiv\t\t\t\n"
        "3\tZurich (Kreis 11)\tSwitzerland\t8.52\t47.42\t445\t1\t2299161.0\t5\tEurope/Zurich\t1\t54260\t\n");
  {
    TPlacesStore older = Open();
    older.SetFavorite(1, true);
  }
  // An older version did not number its stores.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "PRAGMA user_version = 0", nullptr, nullptr, nullptr);
  sqlite3_close(db);

  Write("seed/Places.tsv",
        "ID\tCITY\tCOUNTRY\tLONG\tLAT\tELEV\tTIME_ZONE\tIGC\tContinent\tZONE\tDST\tPOPULATION\tPROVINCE\tGEONAMES_ID\tNAMES\n"
        "1\tKyiv\tUkraine\t30.5238\t50.4547\t187\t2\t2299161.0\t5\tEurope/Kyiv\t\t2797553\tKyiv City\t703448\tKiev,Kiew\n"
        "2\tZürich\tSwitzerland\t8.55\t47.3667\t429\t1\t2299161.0\t5\tEurope/Zurich\t1\t341730\tZurich\t2657896\tZuerich,Turicum\n"
        "3\tKyiv\tUnited States\t-80\t40\t300\t-5\t2299161.0\t3\tAmerica/New_York\t\t20000\tOhio\t1\t\n");
  TPlacesStore store = Open();
  // Opening gave the older places the ids and names of the seed: they are found by them.
  EXPECT_EQ(Found(store, "Turicum"), "Zurich (Switzerland)");
  const auto zurich = store.FindPlace("Zurich", "Switzerland");
  ASSERT_TRUE(zurich);
  EXPECT_EQ(zurich->GeoNamesId, 2657896);
  EXPECT_EQ(zurich->Elev, 429);  // it had no height
  EXPECT_EQ(zurich->Population, 341730);
  EXPECT_TRUE(zurich->Fav);
  EXPECT_EQ(store.CountPlaces(), 3);

  // Restore adds only the place the store never had.
  EXPECT_EQ(store.RestoreShippedPlaces(SeedFolder()), 1);
  EXPECT_FALSE(store.FindPlace("Zürich", "Switzerland"));
  EXPECT_FALSE(store.FindPlace("Kyiv", "Ukraine"));
  EXPECT_TRUE(store.FindPlace("Kyiv", "United States"));
  EXPECT_EQ(store.RestoreShippedPlaces(SeedFolder()), 0);
  // Deleted, it comes back under the seed's name, once.
  store.DeletePlace(zurich->ID);
  EXPECT_EQ(store.RestoreShippedPlaces(SeedFolder()), 1);
  EXPECT_TRUE(store.FindPlace("Zürich", "Switzerland"));
  EXPECT_EQ(store.RestoreShippedPlaces(SeedFolder()), 0);
}

}  // namespace
}  // namespace qv
