// The catalogue's events: published instants typed in as facts (with their source), and
// the spacing of every series in a built catalogue (no missing or doubled events, the
// rows' events in their order), at the start of the range and in modern times.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "catalogue/ApsideSearch.h"
#include "catalogue/CatalogueBuilder.h"
#include "catalogue/ExtremeFilter.h"
#include "catalogue/LunarApsideSearch.h"
#include "catalogue/LunarPhaseSearch.h"
#include "catalogue/SeasonSearch.h"
#include "ephemeris/BodyCodes.h"
#include "ephemeris/EphemerisContext.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
constexpr double kMinute = 1.0 / 1440.0;  // days

TEST(CatalogueEvents, PublishedInstants) {
  TEphemerisContext ctx;
  // Meeus, Astronomical Algorithms (2nd ed.), Example 27.a: June solstice 1962,
  // JDE 2437837.39245 (his approximate method, within a minute of VSOP87).
  EXPECT_NEAR(static_cast<double>(FindSeasons(ctx, 1962).FSummer), 2437837.39245, 1 * kMinute);
  // Example 49.a: new moon of 1977 February 18, 3h37m40s TD (the exact value he quotes).
  const TLunarPhaseEvent newMoon = FindLunarPhase(ctx, -283, 0);
  EXPECT_NEAR(static_cast<double>(newMoon.FJD), 2443192.65116, 0.5 * kMinute);
  // Example 50.a: apogee of 1988 October 7, 20h30m TD (JDE 2447442.3543, good to 3 min).
  EXPECT_NEAR(static_cast<double>(FindLunarApside(ctx, -149, true)), 2447442.3543, 5 * kMinute);
  // Example 51.a: ascending node of 1987 May 23, JDE 2446938.76803 (series good to minutes).
  EXPECT_NEAR(static_cast<double>(FindLunarNode(ctx, -170, false)), 2446938.76803, 5 * kMinute);
}

TEST(CatalogueEvents, SideExtremesGiveWayToTheTrueOne) {
  // A double apogee: two maxima 1.5 days apart with a shallow minimum between them, and
  // the perigees half a month away.
  const std::vector<TExtremeEvent> events = {
      {10.0, 357000, false}, {23.0, 406100, true}, {23.8, 406050, false},
      {24.5, 406300, true},  {37.6, 358000, false}, {51.0, 405000, true}};
  const auto kept = KeepOneExtremePerRevolution(events, 0.3 * 27.55);
  ASSERT_EQ(kept.size(), 4u);
  EXPECT_EQ(kept[1].FJD, 24.5);
  for (std::size_t i = 1; i < kept.size(); ++i)
    EXPECT_NE(kept[i].FIsMaximum, kept[i - 1].FIsMaximum) << "alternating";
}

TEST(CatalogueEvents, GiantPlanetsHaveOneApsideOfEachKindPerRevolution) {
  // Perturbations give Neptune's distance side extremes a few years from its apsides.
  TEphemerisContext ctx;
  const std::map<std::uint8_t, double> periods = {
      {bcJupiter, 4332.6}, {bcSaturn, 10759.2}, {bcUranus, 30688.5}, {bcNeptune, 60182.0}};
  for (const auto& [body, period] : periods) {
    const auto rows = ApsideRecords(ctx, body, 625673.5, 625673.5 + 1200 * 365.25);
    std::vector<std::pair<char, double>> apsides;
    for (const auto& r : rows) {
      const char type = std::get<std::string>(*r.Get("Type"))[0];
      if (type == 'P' || type == 'A') apsides.emplace_back(type, std::get<double>(*r.Get("JD")));
    }
    ASSERT_GE(apsides.size(), 2u) << int{body};
    for (std::size_t i = 1; i < apsides.size(); ++i) {
      EXPECT_NE(apsides[i].first, apsides[i - 1].first) << int{body} << " JD " << apsides[i].second;
      const double gap = apsides[i].second - apsides[i - 1].second;
      EXPECT_TRUE(gap > 0.35 * period && gap < 0.65 * period) << int{body} << " JD " << apsides[i].second;
    }
  }
}

// One catalogue built for two short ranges (the first years of the range and modern
// times), shared by the spacing checks.
class CatalogueSeries : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Folder() = fs::temp_directory_path() / ("qv-series-" + std::to_string(::getpid()));
    fs::create_directories(Folder());
    for (auto [from, to] : {std::pair{-2999, -2994}, std::pair{2000, 2005}}) {
      TCatalogueBuildOptions o;
      o.FYearFrom = from;
      o.FYearTo = to;
      o.FTables = {"Table_04", "Table_05", "Table_06", "Table_10", "Table_11"};
      o.FOutput = Folder() / ("c" + std::to_string(from) + ".db");
      BuildCatalogue(o);
      Files().push_back(o.FOutput);
    }
  }
  static void TearDownTestSuite() { fs::remove_all(Folder()); }
  static fs::path& Folder() { static fs::path f; return f; }
  static std::vector<fs::path>& Files() { static std::vector<fs::path> f; return f; }

  // Rows of a query as numbers (text columns as their first character's code).
  static std::vector<std::vector<double>> Rows(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sql;
    std::vector<std::vector<double>> rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      std::vector<double> row;
      for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        if (sqlite3_column_type(stmt, i) == SQLITE_TEXT)
          row.push_back(static_cast<double>(sqlite3_column_text(stmt, i)[0]));
        else if (sqlite3_column_type(stmt, i) == SQLITE_NULL)
          row.push_back(NAN);
        else
          row.push_back(sqlite3_column_double(stmt, i));
      }
      rows.push_back(row);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
  }
};

TEST_F(CatalogueSeries, SeasonsFollowEachOther) {
  for (const fs::path& file : Files()) {
    const auto rows = Rows(file, "SELECT YEAR, JDSpring, JDSummer, JDAutumn, JDWinter, LSpring, "
                                 "LSummer, LAutumn, LWinter, LYear FROM Table_05 ORDER BY YEAR");
    ASSERT_EQ(rows.size(), 6u) << file;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const auto& r = rows[i];
      for (int s = 5; s <= 8; ++s) EXPECT_TRUE(r[s] > 87.5 && r[s] < 95.5) << file << " year " << r[0];
      EXPECT_NEAR(r[5] + r[6] + r[7] + r[8], r[9], 1e-6);
      EXPECT_NEAR(r[9], 365.2422, 0.03);
      if (i > 0) {
        EXPECT_NEAR(r[1] - rows[i - 1][1], rows[i - 1][9], 1e-6);
      }
    }
  }
}

TEST_F(CatalogueSeries, LunarPhasesCycleWithoutGaps) {
  for (const fs::path& file : Files()) {
    const auto rows = Rows(file, "SELECT Type, Lunation, JD, r, dJD FROM Table_06 ORDER BY JD");
    ASSERT_GT(rows.size(), 290u) << file;
    for (std::size_t i = 1; i < rows.size(); ++i) {
      const auto& p = rows[i - 1];
      const auto& r = rows[i];
      EXPECT_EQ(r[0], std::fmod(p[0] + 1, 4)) << file << " JD " << r[2];
      EXPECT_EQ(r[1], p[1] + (r[0] == 0 ? 1 : 0));
      EXPECT_TRUE(r[2] - p[2] > 5.5 && r[2] - p[2] < 9.0) << "JD " << r[2];
      EXPECT_TRUE(r[3] > 356000 && r[3] < 407000);
      if (r[0] == 0) {
        EXPECT_TRUE(r[4] > 29.2 && r[4] < 29.9) << "JD " << r[2];
      }
    }
  }
}

TEST_F(CatalogueSeries, ApsidesAndNodesAlternate) {
  const std::map<int, double> periods = {{0, 87.97}, {1, 224.7}, {3, 687.0}, {9, 27.55}, {13, 365.26}};
  for (const fs::path& file : Files()) {
    for (const auto& [body, period] : periods) {
      const std::string where = " FROM Table_04 WHERE BODY = " + std::to_string(body);
      for (const char* pair : {"'P', 'A'", "'N', 'D'"}) {
        const auto rows =
            Rows(file, "SELECT Type, JD, dJD, r" + where + " AND Type IN (" + pair + ") ORDER BY JD");
        if (body == 13 && std::string(pair) == "'N', 'D'") {
          EXPECT_TRUE(rows.empty());
          continue;
        }
        ASSERT_GE(rows.size(), 2u) << "body " << body;
        for (std::size_t i = 1; i < rows.size(); ++i) {
          EXPECT_NE(rows[i][0], rows[i - 1][0]) << "body " << body << " JD " << rows[i][1];
          const double gap = rows[i][1] - rows[i - 1][1];
          EXPECT_TRUE(gap > 0.3 * period && gap < 0.7 * period) << "body " << body << " JD " << rows[i][1];
        }
        for (const auto& r : rows)
          if (r[0] == 'P' || r[0] == 'N') {
            EXPECT_NEAR(r[2], period, 0.12 * period) << "body " << body << " JD " << r[1];
          }
      }
    }
  }
}

TEST_F(CatalogueSeries, PlanetaryCyclesHoldTheirEventsInOrder) {
  for (const fs::path& file : Files()) {
    const auto outer = Rows(file, "SELECT BODY, JDC, JDS1, JDO, JDS2, dJDC, JDO1, rO1, rO, magO "
                                  "FROM Table_10 ORDER BY BODY, JDC");
    for (std::size_t i = 0; i < outer.size(); ++i) {
      const auto& r = outer[i];
      if (r[0] >= 6 && file == Files().front()) ADD_FAILURE() << "Uranus/Neptune before 1700";
      EXPECT_TRUE(r[1] < r[2] && r[2] < r[3] && r[3] < r[4] && r[4] < r[1] + r[5]) << "JDC " << r[1];
      EXPECT_LE(r[7], r[8]) << "nearest is nearer than the opposition, JDC " << r[1];
      EXPECT_FALSE(std::isnan(r[9]));
      if (i > 0 && outer[i - 1][0] == r[0]) {
        EXPECT_NEAR(r[1] - outer[i - 1][1], outer[i - 1][5], 1e-6);
      }
    }
    const auto inner = Rows(file, "SELECT BODY, JDSup, JDEE, JDS1, JDInf, JDS2, JDWE, dJDSup, "
                                  "ElongEE, ElongWE FROM Table_11 ORDER BY BODY, JDSup");
    ASSERT_FALSE(inner.empty());
    for (const auto& r : inner) {
      for (int k = 2; k <= 6; ++k) EXPECT_LT(r[k - 1], r[k]) << "body " << r[0] << " JDSup " << r[1];
      EXPECT_LT(r[6], r[1] + r[7]);
      const double limit = r[0] == 0 ? 28.5e4 : 47.5e4;  // greatest elongations, 10^-4 deg
      EXPECT_TRUE(r[8] > 17e4 && r[8] < limit && r[9] > 17e4 && r[9] < limit) << "JDSup " << r[1];
    }
  }
}

}  // namespace
}  // namespace qv
