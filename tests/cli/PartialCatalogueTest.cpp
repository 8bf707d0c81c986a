// A catalogue built for fewer years or tables than a table asks for: the command says
// so and writes nothing unless --partial asks for what the catalogue holds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliRunSupport.h"
#include "tables/CatalogueQuery.h"

namespace qv::cli::test {
namespace {

namespace fs = std::filesystem;

// One catalogue for the whole suite, built once by the program's own `catalogue build` command for
// the years 1990 to 1995 and for Table_05 alone. Each test reads it through Table or a copy of it,
// so a test that changes it must work on a copy.
class PartialCatalogueTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The folder name carries the process ID, so two runs of the test binary at once do not share
    // a folder. remove_all then clears whatever an earlier run with the same ID left behind.
    FFolder = new fs::path(fs::temp_directory_path() / ("qv_partial_catalogue_" + std::to_string(::getpid())));
    fs::remove_all(*FFolder);
    const TRun build = RunCommand({"catalogue", "build", "--from", "1990", "--to", "1995", "--tables", "Table_05",
                                   "--out", (*FFolder / "qvt.db").string(), "--no-progress"});
    // ASSERT_EQ inside a static void function only ends this function on failure. The tests still
    // run afterwards, against whatever the folder holds.
    ASSERT_EQ(build.code, 0) << build.err;
  }
  // Runs once after the last test and removes the folder, including copies such as other.db and
  // any output a test wrote. Only then is the path freed.
  static void TearDownTestSuite() {
    fs::remove_all(*FFolder);
    delete FFolder;
  }
  // The fixed options come first and the case's options after them. This keeps --type, --from and
  // --to at the positions the loop below reads.
  static TRun Table(std::vector<std::string> more) {
    std::vector<std::string> args = {"table", "--format", "csv", "--catalogue", (*FFolder / "qvt.db").string()};
    args.insert(args.end(), more.begin(), more.end());
    return RunCommand(args);
  }
  static fs::path* FFolder;
};

// The folder stays null until SetUpTestSuite runs, so nothing may read it before then.
fs::path* PartialCatalogueTest::FFolder = nullptr;

TEST_F(PartialCatalogueTest, ATableBeyondTheCatalogueIsAnError) {
  const fs::path output = *FFolder / "seasons.ics";
  const struct {
    std::vector<std::string> Args;
    const char* Gap;
  } cases[] = {
      {{"--type", "0", "--from", "1900", "--to", "1950"},
       "The catalogue holds the years 1990 to 1995 only; this table asks for 1900 to 1950"},
      {{"--type", "0", "--from", "1980", "--to", "1993"},
       "The catalogue holds the years 1990 to 1995 only; this table asks for 1980 to 1993"},
      {{"--type", "0", "--from", "1991", "--to", "2000", "--output", output.string()},
       "this table asks for 1991 to 2000"},
      {{"--type", "phases", "--from", "1991", "--to", "1992"}, "The catalogue holds no Table_06, which this table needs"},
  };
  for (const auto& c : cases) {
    // The trace reads Args[1], [3] and [5], so every case must put the values of --type, --from
    // and --to at those places. For example, the first case prints "0 1900..1950" and the last
    // prints "phases 1991..1992".
    SCOPED_TRACE(c.Args[1] + " " + c.Args[3] + ".." + c.Args[5]);
    const TRun r = Table(c.Args);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(c.Gap), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--partial"), std::string::npos) << r.err;
    // A refused table writes nothing to standard output, not even a header.
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
  // The third case named --output, and the refusal must come before that file is created.
  EXPECT_FALSE(fs::exists(output));
  // --partial: what the catalogue holds, with the warning.
  const TRun partial = Table({"--type", "0", "--from", "1980", "--to", "1993", "--partial"});
  EXPECT_EQ(partial.code, 0) << partial.err;
  EXPECT_NE(partial.err.find("warning: "), std::string::npos) << partial.err;
  // --partial turns the 1980 to 1993 gap into a warning on standard error. The rows then start at
  // 1990, the catalogue's first year, and the exit code is 0.
  EXPECT_NE(partial.out.find("\n1990,"), std::string::npos) << partial.out;
  // Within its years: no word of it.
  const TRun covered = Table({"--type", "0", "--from", "1990", "--to", "1995"});
  EXPECT_EQ(covered.code, 0) << covered.err;
  // A range the catalogue covers fully gives no gap message at all.
  EXPECT_EQ(covered.err.find("catalogue holds"), std::string::npos) << covered.err;
}


// A catalogue of another builder version, or one that does not say: used, and said,
// with the command that makes a new one.
TEST_F(PartialCatalogueTest, AnotherBuilderVersionIsSaid) {
  const fs::path copy = *FFolder / "other.db";
  // The test works on a copy so the suite's catalogue keeps its metadata for other tests.
  // overwrite_existing lets the copy replace one left by an earlier run.
  fs::copy_file(*FFolder / "qvt.db", copy, fs::copy_options::overwrite_existing);
  const auto run = [&] {
    return RunCommand({"table", "--format", "csv", "--catalogue", copy.string(), "--type", "0", "--from", "1990",
                       "--to", "1991"});
  };
  // This is checked before any edit: the unchanged copy must give no note.
  EXPECT_EQ(run().err.find("note:"), std::string::npos) << "the program's own builder made it";
  const struct {
    const char* Sql;
    const char* Note;
  } cases[] = {
      {"UPDATE Metadata SET Value = '0.9' WHERE Key = 'BuilderVersion'", "was made by builder version 0.9; "},
      {"DELETE FROM Metadata", "does not say which builder made it"},
  };
  // Both cases work on the same copy in order, so the second deletes all metadata after the first
  // has already changed the version.
  for (const auto& c : cases) {
    {
      // The inner block ends the writer's life before the command reads the file.
      TCatalogueQuery writer;
      writer.Connect(copy, TCatalogueQuery::omCreate);
      writer.AddLine(c.Sql);
      writer.ExecSQL();
    }
    const TRun r = run();
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find(c.Note), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("'quorvane-cli catalogue build' makes a new one"), std::string::npos) << r.err;
    // The catalogue is still used despite the note: its 1990 row is printed.
    EXPECT_NE(r.out.find("\n1990,"), std::string::npos) << r.out;
  }
}

}  // namespace
}  // namespace qv::cli::test
