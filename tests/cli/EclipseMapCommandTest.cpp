// quorvane-cli eclipse-map on a small catalogue: the files are read back by an
// independent reader (Python's json and XML parsers with structure checks).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/CliRunSupport.h"
#include "eclipses/LunarEclipseFixtures.h"
#include "eclipses/SolarEclipseFixtures.h"
#include "tables/CatalogueFixture.h"
#include "tables/CatalogueQuery.h"
#include "tables/EclipseRecordRows.h"

namespace qv {
namespace {

// Each test starts from the fixture's catalogue with one solar eclipse row added to Table_12 and
// one lunar eclipse row added to Table_14, so the catalogue numbers 9560 (solar) and 9701 (lunar)
// used below resolve to these two events.
class EclipseMapCommandTest : public test::CatalogueFixture {
 protected:
  void SetUp() override {
    CatalogueFixture::SetUp();
    // Adapter that lets the shared row-insert helper run its statements through the fixture's
    // Exec.
    const auto exec = [this](const std::string& sql, const std::vector<TSqlValue>& v) { Exec(sql, v); };
    test::InsertEclipseRecord(exec, "Table_12", test::Eclipse2023Oct14());
    test::InsertEclipseRecord(exec, "Table_14", test::Lunar2022Nov8());
    // The fixture's writer is disconnected after the inserts, before any command reads the file.
    FWriter.Disconnect();
  }

  cli::test::TRun Run(std::vector<std::string> args) {
    args.insert(args.begin(), "eclipse-map");
    // Every run reads the fixture's catalogue; the option goes after the test's own arguments.
    args.insert(args.end(), {"--catalogue", FFile.string()});
    return cli::test::RunCommand(args);
  }

  // The independent reader's verdict on a written file.
  static int Check(const std::string& kind, const std::filesystem::path& file,
                   const std::vector<std::string>& names) {
    // The script gets the format, the file and each expected feature name as single-quoted shell
    // arguments; std::system's status is returned, and 0 is read as the file passing its checks.
    std::string command = "python3 " + std::string(QV_SOURCE_DIR) + "/tests/cli/check_map_file.py " + kind + " '" +
                          file.string() + "'";
    for (const std::string& n : names) command += " '" + n + "'";
    return std::system(command.c_str());
  }
};

TEST_F(EclipseMapCommandTest, SolarMapInEachFormatReadsBack) {
  // Check depends on python3, so without it the test is skipped rather than failed.
  if (std::system("python3 -c pass") != 0) GTEST_SKIP() << "python3 not available";
  const struct {
    const char* Format;
    std::vector<std::string> Names;
  } cases[] = {
      {"geojson",
       {"central line", "northern limit", "southern limit", "penumbral northern limit", "penumbral southern limit",
        "eclipse begins at sunrise", "eclipse ends at sunset", "greatest eclipse"}},
      {"kml", {"central line", "northern limit", "greatest eclipse", "Annular solar eclipse 2023-10-14"}},
      {"svg", {"Annular solar eclipse 2023-10-14", "observer", "path width 187 km"}},
  };
  // Each format is written to its own file and checked for the names listed for that format, such
  // as the 187 km path width in the SVG.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Format);
    const auto file = FFolder / (std::string("map.") + c.Format);
    const cli::test::TRun r =
        Run({"--catno", "9560", "--format", c.Format, "--out", file.string(), "--observer", "30.0,-100.0"});
    ASSERT_EQ(r.code, 0) << r.err;
    // On success stderr holds only the eclipse's title and the path written, and nothing else.
    EXPECT_EQ(r.err, "Annular solar eclipse 2023-10-14: " + file.string() + "\n");
    EXPECT_EQ(Check(c.Format, file, c.Names), 0);
  }
}

TEST_F(EclipseMapCommandTest, LunarMapHasOneHorizonCurvePerContact) {
  if (std::system("python3 -c pass") != 0) GTEST_SKIP() << "python3 not available";
  const auto file = FFolder / "lunar.geojson";
  // --lunar makes 9701 select the Table_14 row; the map must hold one horizon curve for each of
  // the six contacts P1, U1 to U4 and P4, plus the zenith point at greatest eclipse.
  const cli::test::TRun r = Run({"--catno", "9701", "--lunar", "--format", "geojson", "--out", file.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(Check("geojson", file,
                  {"Moon on the horizon at P1", "Moon on the horizon at U1", "Moon on the horizon at U2",
                   "Moon on the horizon at U3", "Moon on the horizon at U4", "Moon on the horizon at P4",
                   "Moon in the zenith at greatest eclipse"}),
            0);
}

TEST_F(EclipseMapCommandTest, BadInputLeavesTheFileAlone) {
  const auto file = FFolder / "kept.svg";
  // The file is seeded with "old" so the end of the test can show that no failing run replaced it.
  std::ofstream(file) << "old";
  const struct {
    std::vector<std::string> Args;
    int Code;
    const char* Message;
  } cases[] = {
      {{"--catno", "1", "--format", "svg"}, 1, "no solar eclipse with catalogue number 1 in "},
      {{"--catno", "9560", "--lunar", "--format", "svg"}, 1, "no lunar eclipse with catalogue number 9560"},
      {{"--catno", "9560", "--format", "png"}, 2, "PNG pictures come from the desktop program"},
      {{"--catno", "9560", "--format", "pdf"}, 2, "--format: must be svg, geojson or kml"},
      {{"--catno", "x", "--format", "svg"}, 2, "--catno: not an integer"},
      {{"--catno", "12abc", "--format", "svg"}, 2, "--catno: not an integer: '12abc'"},
  };
  // Lookup failures exit with 1 and bad option values with 2; for example 9560 with --lunar fails
  // with 1, because 9560 exists only in the solar table.
  for (const auto& c : cases) {
    std::vector<std::string> args = c.Args;
    args.insert(args.end(), {"--out", file.string()});
    const cli::test::TRun r = Run(args);
    EXPECT_EQ(r.code, c.Code) << r.err;
    EXPECT_NE(r.err.find(c.Message), std::string::npos) << r.err;
  }
  // After all six failures the seeded text must still be there.
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "old");
  // A folder that does not exist: an error, and nothing left behind.
  const cli::test::TRun r = Run({"--catno", "9560", "--format", "kml", "--out", (FFolder / "no" / "m.kml").string()});
  // An --out whose folder does not exist is an exit-1 error, and the folder is not created along
  // the way.
  EXPECT_EQ(r.code, 1);
  EXPECT_FALSE(std::filesystem::exists(FFolder / "no"));
}

// Damaged rows of the elements (text or an infinite number where a number belongs): an
// error naming the file and the row, and no map with 0 or "nan" in it.
TEST_F(EclipseMapCommandTest, DamagedElementsAreRefused) {
  // One case writes text into a numeric column and one writes a value too large to be finite; each
  // must give its own message.
  const struct {
    const char* Value;
    const char* Message;
  } cases[] = {{"'abc'", "X1 holds \"abc\" instead of a number"}, {"9e999", "X1 is not a finite number"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Value);
    {
      // The writer lives in its own scope, so it is closed before the command opens the catalogue.
      TCatalogueQuery writer;
      writer.Connect(FFile, TCatalogueQuery::omCreate);
      // The UPDATE has no WHERE, so it changes every row of Table_12; that table holds only the
      // one eclipse, which is why the message names row 1.
      writer.AddLine(std::string("UPDATE Table_12 SET X1 = ") + c.Value);
      writer.ExecSQL();
    }
    // The damage must be caught in all three formats, with no output file left behind.
    for (const char* format : {"geojson", "kml", "svg"}) {
      const auto file = FFolder / (std::string("damaged.") + format);
      const cli::test::TRun r = Run({"--catno", "9560", "--format", format, "--out", file.string()});
      EXPECT_EQ(r.code, 1) << format;
      EXPECT_NE(r.err.find("The catalogue " + FFile.string() + " is damaged: in row 1 of Table_12, " + c.Message),
                std::string::npos)
          << r.err;
      EXPECT_FALSE(std::filesystem::exists(file));
    }
  }
}

}  // namespace
}  // namespace qv
