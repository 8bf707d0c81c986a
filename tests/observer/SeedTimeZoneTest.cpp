// The shipped places seed against the system's time-zone database: for every zone of
// the seed, the local times our daylight-saving code gives from the place's standard
// zone and rule lines must equal what the C library reads from the zone's tz file, at
// a few hundred instants of 2020..2030 (spread so that every hour of the day occurs).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>

#include "observer/LocalTime.h"
#include "observer/PlacesStore.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Zones whose changes of 2020..2030 no rule line can express: the DST of Morocco and
// Western Sahara pauses for Ramadan (two periods a year, on lunar dates); the others
// changed their standard offset within these years (some dropping DST for a permanent
// offset), while a place has one standard offset.
const std::set<std::string> Inexpressible = {
    "Africa/Casablanca", "Africa/El_Aaiun",  "Africa/Juba",        "America/Asuncion", "America/Chihuahua",
    "America/Dawson",    "America/Godthab",  "America/Nuuk",       "America/Ojinaga",  "America/Whitehorse",
    "Asia/Almaty",       "Asia/Amman",       "Asia/Damascus",      "Asia/Qostanay",   "Europe/Volgograd"};

// UTC offset in seconds of a zone at a Unix time, from the tz database.
long TzOffset(const std::string& zone, std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  (void)zone;
  return local.tm_gmtoff;
}

TEST(SeedTimeZoneTest, RuleLinesGiveTheLocalTimesOfTheTzDatabase) {
  if (!fs::is_directory("/usr/share/zoneinfo")) GTEST_SKIP() << "no time-zone database";
  const fs::path folder = fs::temp_directory_path() / ("qv-seed-tz-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const auto started = std::chrono::steady_clock::now();
  TPlacesStore store = TPlacesStore::OpenOrCreate((folder / "user.db").string(), std::string(QV_DATA_DIR) + "/Places");
  const double createSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  // Places grouped by zone, standard time and rules: equal groups give equal times.
  struct TGroup {
    std::string Zone;
    int32_t Std = 0;
    std::string Rules;
    int Places = 0;
  };
  std::map<std::string, TGroup> groups;
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((folder / "user.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT ID, ZONE, TIME_ZONE FROM Places WHERE ZONE IS NOT NULL", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
      const int64_t id = sqlite3_column_int64(s, 0);
      const std::string zone = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
      const auto std = static_cast<int32_t>(std::lround(3600 * sqlite3_column_double(s, 2)));
      const std::string rules = store.RulesTextOfPlace(id);
      TGroup& g = groups[zone + "|" + std::to_string(std) + "|" + rules];
      g = {zone, std, rules, g.Places + 1};
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
  }
  ASSERT_GT(groups.size(), 300u);

  const char* previousTz = std::getenv("TZ");
  const std::string savedTz = previousTz ? previousTz : "";
  constexpr double jd2020 = 2458849.5;  // 2020 January 1, 0:00 UT
  constexpr double span = 4018.0;       // to 2031 January 1
  constexpr int instants = 400;
  int places = 0, matching = 0;
  for (const auto& [key, g] : groups) {
    setenv("TZ", (":" + g.Zone).c_str(), 1);
    tzset();
    bool same = true;
    std::string first;
    for (int k = 0; k < instants && same; ++k) {
      // Whole minutes; the step of 10.045 days walks through all hours of the day.
      const double jd = std::round((jd2020 + span * (k + 0.37) / instants) * 1440) / 1440;
      const auto unix = static_cast<std::time_t>(std::llround((jd - 2440587.5) * 86400));
      const long expected = TzOffset(g.Zone, unix);
      const TCalendarDate local = JDToLocalDate(jd, g.Std, g.Rules);
      if (local.TimeShift != expected) {
        same = false;
        first = std::to_string(local.Year) + "-" + std::to_string(local.Month) + "-" + std::to_string(local.Day) +
                ": " + std::to_string(local.TimeShift) + " s, tz " + std::to_string(expected) + " s";
      }
    }
    places += g.Places;
    if (same) matching += g.Places;
    if (!same) {
      std::cout << "  " << g.Zone << " (" << g.Places << " places) differs, first at " << first << "\n";
      EXPECT_TRUE(Inexpressible.count(g.Zone)) << g.Zone << " differs from the tz database at " << first;
    }
  }
  if (previousTz) setenv("TZ", savedTz.c_str(), 1); else unsetenv("TZ");
  tzset();
  std::cout << "  " << matching << " of " << places << " places (" << 100.0 * matching / places
            << " %) match the tz database; store created from the seed in " << createSeconds << " s\n";
  EXPECT_GT(static_cast<double>(matching) / places, 0.97);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace qv
