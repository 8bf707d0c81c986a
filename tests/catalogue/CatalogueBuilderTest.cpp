// The builder's file handling: schema and metadata, temporary file and rename, an
// existing catalogue kept on failure or cancellation, determinism.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "catalogue/CatalogueBuilder.h"
#include "catalogue/CatalogueInfo.h"
#include "catalogue/CatalogueWriter.h"
#include "catalogue/SolarEclipseKinds.h"
#include "tables/CatalogueQuery.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

class CatalogueBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FFolder = fs::temp_directory_path() /
              ("qv-catalogue-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(FFolder);
    fs::create_directories(FFolder);
  }
  void TearDown() override { fs::remove_all(FFolder); }

  // A small, fast build: seasons and lunar phases of two years.
  TCatalogueBuildOptions SmallBuild(const fs::path& out) const {
    TCatalogueBuildOptions o;
    o.FYearFrom = 2000;
    o.FYearTo = 2001;
    o.FTables = {"Table_05", "Table_06"};
    o.FJobs = 2;
    o.FOutput = out;
    return o;
  }

  // Every row of a table as text, in rowid order.
  static std::string Dump(const fs::path& file, const std::string& table) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, ("SELECT * FROM " + table + " ORDER BY rowid").c_str(), -1, &stmt, nullptr);
    std::string text;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        const unsigned char* v = sqlite3_column_text(stmt, i);
        text += (v ? reinterpret_cast<const char*>(v) : "NULL") + std::string("|");
      }
      text += "\n";
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return text;
  }

  std::size_t FilesInFolder() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(FFolder), fs::directory_iterator()));
  }

  fs::path FFolder;
};

TEST_F(CatalogueBuilderTest, WritesTablesMetadataAndIndexesReadableByTheQuery) {
  const fs::path out = FFolder / "qvt.db";
  const TCatalogueBuildSummary summary = BuildCatalogue(SmallBuild(out));
  EXPECT_EQ(summary.FRowCounts.at("Table_05"), 2u);
  EXPECT_EQ(summary.FRowCounts.at("Table_06"), 99u);  // 2000 and 2001: 49 + 50 phases
  EXPECT_EQ(FilesInFolder(), 1u) << "the temporary file must be gone";

  const TCatalogueInfo info = ReadCatalogueInfo(out);
  std::map<std::string, std::string> meta(info.FMetadata.begin(), info.FMetadata.end());
  EXPECT_EQ(meta["BuilderVersion"], kCatalogueBuilderVersion);
  EXPECT_EQ(meta["YearFrom"], "2000");
  EXPECT_EQ(meta["YearTo"], "2001");
  EXPECT_EQ(meta["Tables"], "Table_05,Table_06");
  EXPECT_NE(meta["Engine"].find("DE404"), std::string::npos);
  EXPECT_FALSE(meta["DeltaTModel"].empty());
  // As the "Event catalogue" window shows it.
  EXPECT_EQ(CatalogueSummary(info),
            std::string("Years 2000 to 2001\n2 tables, 101 events\nBuilt by catalogue builder ") +
                kCatalogueBuilderVersion);
  // A catalogue of another make, without metadata: what its tables hold.
  TCatalogueInfo bare;
  bare.FRowCounts = {{"Table_04", 0}, {"Table_05", 1}};
  EXPECT_EQ(CatalogueSummary(bare), "1 table, 1 event");

  // The table side reads it through its own query shapes.
  TCatalogueQuery q;
  q.Connect(out);
  q.AddLine("SELECT * FROM Table_05 WHERE (");
  q.AddLine("(YEAR >= 2001) AND");
  q.AddLine("(YEAR <= 2001))");
  q.AddLine("ORDER BY YEAR");
  q.Open();
  ASSERT_FALSE(q.Eof());
  EXPECT_EQ(q.FieldAsInteger("year"), 2001);
  EXPECT_NEAR(q.FieldAsFloat("LYear"), 365.2422, 0.02);

  // Every table of the schema is there, with its index.
  sqlite3* db = nullptr;
  sqlite3_open_v2(out.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  for (const TCatalogueTable& t : CatalogueTables()) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = ?",
                       -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, t.Name.c_str(), -1, SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_GE(sqlite3_column_int(stmt, 0), 1) << t.Name;
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
}

TEST_F(CatalogueBuilderTest, SameRowsWhateverTheNumberOfJobs) {
  TCatalogueBuildOptions one = SmallBuild(FFolder / "one.db");
  one.FJobs = 1;
  one.FTables = {"Table_06", "Table_04"};
  TCatalogueBuildOptions three = one;
  three.FJobs = 3;
  three.FOutput = FFolder / "three.db";
  three.FTables = {"Table_04", "Table_06"};  // order asked for does not matter
  BuildCatalogue(one);
  BuildCatalogue(three);
  for (const char* table : {"Table_04", "Table_06"})
    EXPECT_EQ(Dump(one.FOutput, table), Dump(three.FOutput, table)) << table;
  EXPECT_FALSE(Dump(one.FOutput, "Table_04").empty());
}

// Built with the solar canon, the lunar canon takes its QSE codes from the solar jobs;
// the rows must equal those of the lunar canon built alone (which computes every solar
// eclipse itself), with any number of jobs. The years' edges need the solar eclipses
// just outside the solar canon's span (2000 January 21: the new moon before it).
TEST_F(CatalogueBuilderTest, LunarCanonWithSolarCanonKeepsItsRows) {
  TCatalogueBuildOptions alone = SmallBuild(FFolder / "alone.db");
  alone.FTables = {"Table_09", "Table_14"};
  BuildCatalogue(alone);
  for (int jobs : {1, 3}) {
    TCatalogueBuildOptions both = alone;
    both.FJobs = jobs;
    both.FOutput = FFolder / ("both" + std::to_string(jobs) + ".db");
    both.FTables = {"Table_08", "Table_09", "Table_12", "Table_14"};
    BuildCatalogue(both);
    for (const char* table : {"Table_09", "Table_14"})
      EXPECT_EQ(Dump(alone.FOutput, table), Dump(both.FOutput, table)) << table << " " << jobs;
  }
  EXPECT_NE(Dump(alone.FOutput, "Table_09").find("|-p|\n"), std::string::npos);
}

// A solar job that fails must not leave the lunar canon waiting.
TEST(SolarEclipseKinds, FailureEndsTheWait) {
  TSolarEclipseKinds kinds(2);
  kinds.Publish(0, 1, {});
  kinds.Fail();
  EXPECT_THROW(kinds.WaitUntilComplete(), std::runtime_error);
}

TEST_F(CatalogueBuilderTest, ReplacesAnExistingCatalogueOnlyWhenComplete) {
  const fs::path out = FFolder / "qvt.db";
  TCatalogueBuildOptions o = SmallBuild(out);
  o.FTables = {"Table_05"};
  BuildCatalogue(o);
  const std::string before = Dump(out, "Table_05");

  // Cancelled at the first progress report: the old file stays, no temporary remains.
  std::atomic<bool> cancel{false};
  TCatalogueBuildOptions cancelled = SmallBuild(out);
  cancelled.FYearTo = 2100;
  cancelled.FCancel = &cancel;
  cancelled.FProgress = [&](double, double) { cancel = true; };
  EXPECT_THROW(BuildCatalogue(cancelled), ECatalogueCancelled);
  EXPECT_EQ(Dump(out, "Table_05"), before);
  EXPECT_EQ(FilesInFolder(), 1u);

  // A successful build replaces it.
  o.FYearFrom = 1990;
  o.FYearTo = 1990;
  BuildCatalogue(o);
  EXPECT_NE(Dump(out, "Table_05"), before);
  EXPECT_EQ(ReadCatalogueInfo(out).FRowCounts.front().second, 0);  // Table_04 empty
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(CatalogueBuilderTest, UnwritableOutputFailsAndLeavesNothing) {
  // The output's folder cannot exist: its parent is a plain file.
  std::ofstream(FFolder / "plain") << "x";
  EXPECT_THROW(BuildCatalogue(SmallBuild(FFolder / "plain" / "qvt.db")), ECatalogueBuildError);
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(CatalogueBuilderTest, RejectsBadOptionsBeforeWriting) {
  const fs::path out = FFolder / "qvt.db";
  struct Case { const char* what; std::function<void(TCatalogueBuildOptions&)> change; };
  const std::vector<Case> cases = {
      {"year before -2999", [](auto& o) { o.FYearFrom = -3000; }},
      {"year after 3000", [](auto& o) { o.FYearTo = 3001; }},
      {"reversed years", [](auto& o) { o.FYearFrom = 2001; o.FYearTo = 2000; }},
      {"unknown table", [](auto& o) { o.FTables = {"Table_99"}; }},
      {"scratch table", [](auto& o) { o.FTables = {"Table_15"}; }},
      {"no jobs", [](auto& o) { o.FJobs = 0; }},
      {"no output", [](auto& o) { o.FOutput.clear(); }},
  };
  for (const Case& c : cases) {
    TCatalogueBuildOptions o = SmallBuild(out);
    c.change(o);
    EXPECT_THROW(BuildCatalogue(o), std::invalid_argument) << c.what;
  }
  EXPECT_TRUE(fs::is_empty(FFolder));
}

TEST_F(CatalogueBuilderTest, InfoRefusesWhatIsNoCatalogue) {
  EXPECT_THROW(ReadCatalogueInfo(FFolder / "missing.db"), ECatalogueBuildError);
  std::ofstream(FFolder / "text.db") << "not a database";
  EXPECT_THROW(ReadCatalogueInfo(FFolder / "text.db"), ECatalogueBuildError);
}

}  // namespace
}  // namespace qv
