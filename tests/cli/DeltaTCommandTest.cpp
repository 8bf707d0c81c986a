#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "cli/Commands.h"
#include "time/Calendars.h"
#include "time/DeltaT.h"

namespace {

struct CommandRun {
  int code;
  std::string out, err;
};

CommandRun Deltat(std::vector<std::string> args) {
  args.insert(args.begin(), "deltat");
  std::ostringstream out, err;
  const int code = qv::cli::RunCli(args, out, err);
  return {code, out.str(), err.str()};
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(DeltaTCommand, YearAndJulianDayFromTheBuiltInTable) {
  const CommandRun r = Deltat({"--year", "2000", "--jd", "2312752.5"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "internal_table: on (v2010/1)\n"));
  EXPECT_TRUE(Has(r.out, "year: 2000.0000\njd: 2451544.50000\ndelta_t_seconds: 63.83\n"
                         "delta_t_days: 0.000738773\nsource: internal table\n"));
  EXPECT_TRUE(Has(r.out, "jd: 2312752.50000\ndelta_t_seconds: 124.00\n"));  // 1620 January 1
  EXPECT_TRUE(Has(Deltat({"--year", "2024"}).out, "delta_t_seconds: 69.18\n"));
  EXPECT_TRUE(Has(Deltat({"--year", "2024"}).out, "source: internal table\n"));
  EXPECT_TRUE(Has(Deltat({"--year", "2027"}).out, "delta_t_seconds: 69.10\n"));
  EXPECT_TRUE(Has(Deltat({"--year", "2027"}).out, "source: extrapolated\n"));
}

TEST(DeltaTCommand, TableFileByPathAndInternalSwitch) {
  const auto file = std::filesystem::temp_directory_path() / ("qv_deltat_cli_" + std::to_string(::getpid()));
  std::ofstream(file) << "! test table\n1700 : 900\n1800 : 1700\n";
  const CommandRun on = Deltat({"--file", file.string(), "--year", "1000", "--year", "1750"});
  const CommandRun off = Deltat({"--file", file.string(), "--no-internal", "--year", "1750", "--year", "2000"});
  std::filesystem::remove(file);
  ASSERT_EQ(on.code, 0) << on.err;
  EXPECT_TRUE(Has(on.out, "table_file: " + file.filename().string() + "\n"));
  // Before the file's first entry the formula serves, and the source says why.
  EXPECT_TRUE(Has(on.out, "delta_t_seconds: 1612.00\ndelta_t_days: 0.018657407\n"
                          "source: formula (outside the table file's years 1700.0 to 1800.0)\n"))
      << on.out;
  EXPECT_TRUE(Has(on.out, "delta_t_seconds: 13.00\n"));
  ASSERT_EQ(off.code, 0) << off.err;
  EXPECT_TRUE(Has(off.out, "internal_table: off"));
  EXPECT_TRUE(Has(off.out, "delta_t_seconds: 1300.00\ndelta_t_days: 0.015046296\nsource: table file\n")) << off.out;
  EXPECT_TRUE(Has(off.out, "source: formula (outside the table file's years 1700.0 to 1800.0)\n")) << off.out;
  // An empty file is refused with a message.
  const auto empty = std::filesystem::temp_directory_path() / ("qv_deltat_empty_" + std::to_string(::getpid()));
  std::ofstream(empty) << "! nothing here\n";
  const CommandRun refused = Deltat({"--file", empty.string(), "--year", "1500"});
  std::filesystem::remove(empty);
  EXPECT_EQ(refused.code, 1);
  EXPECT_TRUE(Has(refused.err, "The file holds no values.")) << refused.err;

  const CommandRun formula = Deltat({"--no-file", "--year", "1000"});
  EXPECT_TRUE(Has(formula.out, "table_file: none\n"));
  EXPECT_TRUE(Has(formula.out, "delta_t_seconds: 1612.00\n"));
  EXPECT_TRUE(Has(formula.out, "source: formula\n"));
}

TEST(DeltaTCommand, InputErrorsExitWithAMessage) {
  const auto bad = std::filesystem::temp_directory_path() / ("qv_deltat_cli_bad_" + std::to_string(::getpid()));
  std::ofstream(bad) << "1900 : 1\n1900 : 2\n";
  const CommandRun notAscending = Deltat({"--file", bad.string(), "--year", "2000"});
  std::filesystem::remove(bad);
  EXPECT_EQ(notAscending.code, 1);
  EXPECT_TRUE(Has(notAscending.err, "Error reading delta-T table:\nLine 2: No ascending order.\n" + bad.string()));

  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--year", "3001"}, "Epoch out of range (3001.00)."},
      {{"--year", "nan"}, "Epoch out of range"},
      {{"--jd", "625000"}, "Julian date out of range (625000.00)."},
      {{}, "give at least one --year or --jd"},
      {{"--year", "2000", "--file", "no such table"}, "File not found:"},
      {{"--year", "2000", "--file", ".."}, "not a table file name"},
      {{"--year", "2000", "--file", "x", "--no-file"}, "exclude each other"},
  };
  for (const auto& c : cases) {
    const CommandRun r = Deltat(c.args);
    EXPECT_EQ(r.code, 1) << c.message;
    EXPECT_TRUE(Has(r.err, c.message)) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
  // A number that does not read is a usage error.
  const CommandRun malformed = Deltat({"--year", "20x0"});
  EXPECT_EQ(malformed.code, 2);
  EXPECT_TRUE(Has(malformed.err, "--year: not a number: '20x0'")) << malformed.err;
}

TEST(DeltaTCommand, ProgramModelIsSetUpAsAtStart) {
  const qv::TDeltaTModel saved = qv::ProgramDeltaTModel();
  qv::cli::SetUpProgramDeltaT();
  const bool haveDefault = qv::ProgramDeltaTModel().GetTable().IsLoaded;
  const double at1500 = static_cast<double>(qv::ProgramDeltaTModel().ComputeDeltaT(qv::EpochToJD(1500.0L))) * 86400.0;
  qv::ProgramDeltaTModel() = saved;
  if (!haveDefault) GTEST_SKIP() << "no \"JPL HORIZONS\" in the program data folder";
  EXPECT_NEAR(at1500, 201.94, 0.01);  // from the default table file, not the parabola (224.5 s)
}

TEST(DeltaTCommand, HelpDescribesTheOptions) {
  const CommandRun r = Deltat({"--help"});
  EXPECT_EQ(r.code, 0);
  for (const char* option : {"--year", "--jd", "--file", "--no-file", "--no-internal", "delta_t_seconds"}) {
    EXPECT_TRUE(Has(r.out, option)) << option;
  }
}

}  // namespace
