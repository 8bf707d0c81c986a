// quorvane-cli convert and the default command, through the dispatcher as a user runs them.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Commands.h"

namespace {

struct CommandRun {
  int code = 0;
  std::string out, err;
  std::map<std::string, std::string> values;  // "name: value" lines
  std::vector<std::string> names;             // in output order
};

CommandRun RunCommand(const qv::cli::Args& args) {
  std::ostringstream out, err;
  CommandRun r;
  r.code = qv::cli::RunCli(args, out, err);
  r.out = out.str();
  r.err = err.str();
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    const size_t colon = line.find(": ");
    if (colon == std::string::npos) continue;
    r.names.push_back(line.substr(0, colon));
    r.values[line.substr(0, colon)] = line.substr(colon + 2);
  }
  return r;
}

TEST(ConvertCommand, JulianDayToDateAndYear) {
  const CommandRun r = RunCommand({"convert", "--jd", "2299160.5"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.values.at("date"), "1582-10-15  00:00:00");
  EXPECT_EQ(r.values.at("jd"), "2299160.50000000");
  EXPECT_EQ(r.values.at("timescale"), "UT");
  const std::vector<std::string> order = {"jd",    "timescale",   "year",      "date", "shift",
                                          "dst_shift_s", "delta_t_s", "jd_td", "jd_ut"};
  EXPECT_EQ(r.names, order);
}

TEST(ConvertCommand, LayoutsAndSeconds) {
  EXPECT_EQ(RunCommand({"convert", "--jd", "2451545", "--format", "decimaldays"}).values.at("date"),
            "2000 Jan 01.50000");
  EXPECT_EQ(RunCommand({"convert", "--jd", "2451545", "--format", "decimaldays", "--no-seconds"})
                .values.at("date"),
            "2000 Jan 01.5000");
  EXPECT_EQ(RunCommand({"convert", "--jd", "2455260.797326", "--format=germanlong", "--no-seconds"})
                .values.at("date"),
            "05.March 2010  07:08");
  EXPECT_EQ(RunCommand({"convert", "--jd", "2451545", "--format", "nope"}).code, 1);
}

TEST(ConvertCommand, DateAndYearInputsUnderShiftAndDaylightSaving) {
  const CommandRun summer = RunCommand(
      {"convert", "--date", "2010-07-01 14:00", "--shift", "3600", "--dst", "--no-seconds"});
  ASSERT_EQ(summer.code, 0) << summer.err;
  EXPECT_EQ(summer.values.at("jd"), "2455379.00000000");  // 12:00 UT
  EXPECT_EQ(summer.values.at("date"), "2010-07-01  14:00 (DST)");
  EXPECT_EQ(summer.values.at("shift"), "UT+2h");
  EXPECT_EQ(summer.values.at("dst_shift_s"), "3600");

  const CommandRun epoch = RunCommand({"convert", "--year", "2000.5"});
  EXPECT_EQ(epoch.values.at("jd"), "2451727.50000000");
  EXPECT_EQ(epoch.values.at("date"), "2000-07-02  00:00:00");

  const CommandRun td = RunCommand({"convert", "--jd", "2451545", "--timescale", "td"});
  EXPECT_EQ(td.values.at("jd_td"), "2451545.00000000");
  EXPECT_EQ(td.values.at("shift"), "TD");
  EXPECT_LT(td.values.at("jd_ut"), td.values.at("jd_td"));
}

TEST(ConvertCommand, ErrorsGoToStandardErrorWithExitCodeOne) {
  const struct {
    qv::cli::Args args;
    const char* message;
  } cases[] = {
      {{"convert", "--date", "2010-2-30"}, "Can not convert string to date (2010-2-30)."},
      {{"convert", "--date", "x"}, "Can not convert string to date (x)."},
      {{"convert", "--jd", "3000000"}, "Julian date out of range (3000000.00)."},
      {{"convert", "--year", "-3000"}, "Epoch out of range (-3000.00)."},
      {{"convert", "--jd", "2451545", "--shift", "50401"}, "Time shift out of range (50401)."},
      {{"convert"}, "exactly one of"},
      {{"convert", "--jd", "2451545", "--year", "2000"}, "exactly one of"},
      {{"convert", "--jd", "2451545", "--timescale", "td", "--shift", "3600"}, "UT only"},
      {{"convert", "--jd", "2451545", "--dst-rules", "202-003###"}, "invalid daylight-saving rule"},
  };
  for (const auto& c : cases) {
    const CommandRun r = RunCommand(c.args);
    EXPECT_EQ(r.code, 1) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
  // A number that does not read is a usage error.
  const CommandRun malformed = RunCommand({"convert", "--jd", "abc"});
  EXPECT_EQ(malformed.code, 2);
  EXPECT_NE(malformed.err.find("--jd: not a number: 'abc'"), std::string::npos) << malformed.err;
}

TEST(ConvertCommand, HelpDescribesTheOutput) {
  const CommandRun r = RunCommand({"convert", "--help"});
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("name: value"), std::string::npos);
  EXPECT_NE(r.out.find("--dst-rules"), std::string::npos);
}

// Usage errors exit with 2, input and calculation errors with 1.
TEST(DefaultCommand, UsageErrorsExitWith2) {
  EXPECT_EQ(RunCommand({"default", "extra"}).code, 2);
  EXPECT_EQ(RunCommand({"convert", "--bogus"}).code, 2);
  EXPECT_EQ(RunCommand({"convert", "--jd"}).code, 2);
  EXPECT_EQ(RunCommand({"convert", "--jd", "x"}).code, 2);  // a number that does not read
}

}  // namespace
