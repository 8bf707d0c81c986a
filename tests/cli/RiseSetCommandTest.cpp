/*
 * Runs the riseset command through RunCommand and checks its exit code, standard output and
 * standard error. Text output is one line per day, and CSV output is a header plus one row of 14
 * fields per day. A local Split helper cuts the output into lines and then into fields, so tests
 * can read single values such as the first rise's Julian day in field 3. The tests compare times
 * with published reference times, check that the altitude options move rise earlier, and check
 * that the almanac convention ignores the weather options. Bad options must exit with code 1 and a
 * message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliRunSupport.h"

namespace {

using qv::cli::test::RunCommand;
using qv::cli::test::TRun;

// std::getline yields no item after a trailing separator, so one empty item is added for it. For
// example, "a\nb\n" gives {"a", "b", ""}, which is why two output lines count as three items.
// Empty text gives no items at all.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> items;
  std::stringstream ss(text);
  for (std::string item; std::getline(ss, item, separator);) items.push_back(item);
  if (!text.empty() && text.back() == separator) items.emplace_back();
  return items;
}

// Only the presence of each option name in the help text is checked, not what it says about the
// option.
TEST(RiseSetCommand, HelpDescribesTheOptions) {
  const TRun r = RunCommand({"riseset", "--help"});
  EXPECT_EQ(r.code, 0);
  for (const char* option :
       {"--body", "--observer", "--lat", "--lon", "--height", "--from", "--days", "--mode", "--critical",
        "--convention"}) {
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
  }
}

// USNO: the Sun at 81 W 29 N rises at 12:18 UT and sets at 22:38 UT on 2019-01-01 and -02.
TEST(RiseSetCommand, OneTextLinePerDayWithUsnoTimes) {
  const TRun r = RunCommand({"riseset", "--body", "Sun", "--lat", "29", "--lon", "-81", "--from",
                      "2019-01-01", "--days", "2"});
  ASSERT_EQ(r.code, 0) << r.err;
  const auto lines = Split(r.out, '\n');
  ASSERT_EQ(lines.size(), 3u);  // two lines and the final line break
  // rfind with a start of 0 can only match at position 0, so this is a starts-with test. "12:1"
  // accepts 12:10 to 12:19 against the reference 12:18.
  EXPECT_EQ(lines[0].rfind("2019-01-01  rise 12:1", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("set 22:3"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("culmination 17:"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1].rfind("2019-01-02  rise 12:1", 0), 0u) << lines[1];
}

TEST(RiseSetCommand, CsvRowsCarryJulianDaysCountsAndDeltas) {
  const TRun r = RunCommand({"riseset", "--body", "sun", "--lat", "29", "--lon", "-81", "--from",
                      "2019-08-19", "--days", "1", "--format", "csv"});
  ASSERT_EQ(r.code, 0) << r.err;
  const auto lines = Split(r.out, '\n');
  ASSERT_EQ(lines.size(), 3u);
  const auto header = Split(lines[0], ',');
  const auto row = Split(lines[1], ',');
  // The header and the row must have the same 14 fields. Columns 2 and 3 are the rise count and
  // the first rise's Julian day, and column 10 is the set count.
  ASSERT_EQ(header.size(), 14u);
  ASSERT_EQ(row.size(), 14u);
  EXPECT_EQ(row[0], "2019-08-19");
  EXPECT_EQ(header[2], "rise_count");
  EXPECT_EQ(row[2], "1");
  // USNO 2019-08-19 10:55 UT.
  EXPECT_NEAR(std::stod(row[3]), 2458714.5 + (10 + 55 / 60.0) / 24, 1.0 / 1440);
  EXPECT_EQ(row[5], "");  // no second rise
  // Two sunsets in this UT day: 0:01 and, just before midnight, the next one.
  EXPECT_EQ(header[10], "set_count");
  EXPECT_EQ(row[10], "2");
  // A value near 1 day fits the gap between the two sets, at about 0:01 and just before midnight.
  // The tolerance of 0.002 d is about 2.9 minutes.
  EXPECT_NEAR(std::stod(row[13]), 1.0, 0.002);
}

TEST(RiseSetCommand, CriticalAltitudeMovesTheEvents) {
  // Appends the extra options to a fixed one-day CSV run and returns field 3 of the first data
  // row, the first rise's Julian day.
  const auto riseJD = [](const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"riseset", "--body", "Sun", "--lat", "29", "--lon", "-81",
                                      "--from", "2019-03-20", "--days", "1", "--format", "csv"};
    args.insert(args.end(), extra.begin(), extra.end());
    const TRun r = RunCommand(args);
    EXPECT_EQ(r.code, 0) << r.err;
    return std::stod(Split(Split(r.out, '\n')[1], ',')[3]);
  };
  const double horizon = riseJD({});
  // Civil dawn: the Sun 6 deg below the horizon, about 23 min earlier at 29 N in March.
  const double civil = riseJD({"--mode", "critical", "--critical", "-6"});
  // Multiplying the Julian-day difference by 1440 turns it into minutes, which must be 23 plus or
  // minus 3.
  EXPECT_NEAR((horizon - civil) * 1440, 23, 3);
  const double dip = riseJD({"--mode", "dip", "--height", "1000"});
  // With the dip of a 1000 m height, the Sun must rise at least 3 minutes before the plain horizon
  // rise.
  EXPECT_LT(dip, horizon - 3.0 / 1440);
}

// The almanac convention against USNO's times of the Moon at 61 S on 1944-01-12/13 (rise
// 15:11 and 15:30 UT, a shallow rise): within a minute, whatever the weather options say,
// while the program's convention with its default 20 deg C lies further off.
TEST(RiseSetCommand, AlmanacConventionGivesTheAlmanacsTimes) {
  // Collects the first rise of each data row. It skips the header (index 0) and the empty item
  // after the last line break. Julian days begin at noon, so adding 0.5 and keeping the fraction
  // gives the time of the UT day. For example, N.5 + 911/1440 becomes N + 1 + 911/1440, which is
  // 911 minutes, or 15:11.
  const auto riseMinutes = [](const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"riseset", "--body", "Moon", "--lat", "-61", "--lon", "103",
                                      "--from", "1944-01-12", "--days", "2", "--format", "csv"};
    args.insert(args.end(), extra.begin(), extra.end());
    const TRun r = RunCommand(args);
    EXPECT_EQ(r.code, 0) << r.err;
    const auto lines = Split(r.out, '\n');
    std::vector<double> minutes;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i)
      minutes.push_back(std::fmod(std::stod(Split(lines[i], ',')[3]) + 0.5, 1.0) * 1440);
    return minutes;
  };
  const std::vector<double> usno = {15 * 60 + 11, 15 * 60 + 30};
  const std::vector<double> almanac = riseMinutes({"--convention", "almanac"});
  const std::vector<double> warm = riseMinutes({"--convention", "almanac", "--temperature", "35"});
  const std::vector<double> program = riseMinutes({});
  ASSERT_EQ(almanac.size(), 2u);
  ASSERT_EQ(program.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_NEAR(almanac[i], usno[i], 1.0) << i;
    // The two results must be exactly equal, so a temperature of 35 deg C changes nothing under
    // the almanac convention.
    EXPECT_EQ(warm[i], almanac[i]) << i;
    // The default convention must lie strictly further from the reference time than the almanac
    // convention.
    EXPECT_GT(std::fabs(program[i] - usno[i]), std::fabs(almanac[i] - usno[i])) << i;
  }
}

TEST(RiseSetCommand, BadInputIsAnErrorWithAMessage) {
  const std::vector<std::string> base = {"riseset", "--lat", "29", "--lon", "-81", "--from", "2019-01-01", "--days", "1"};
  struct Case {
    std::vector<std::string> extra;
    const char* message;
  };
  // Each message only has to appear somewhere in standard error. Several cases only check the
  // option's name. The out-of-range start date is echoed with six decimals.
  const Case cases[] = {
      {{"--body", "EMB"}, "Body not allowed here (EMB)."},
      {{"--body", "Pallas"}, "unknown body"},
      {{"--body", "Sun", "--mode", "twilight"}, "--mode"},
      {{"--body", "Sun", "--critical", "-6"}, "--critical needs --mode critical"},
      {{"--body", "Sun", "--convention", "usno"}, "--convention: program, almanac ('usno')"},
      {{"--body", "Sun", "--convention", "almanac", "--mode", "dip"}, "--mode needs --convention program"},
      {{"--body", "Sun", "--mode", "critical", "--critical", "-30"}, "--critical"},
      {{"--body", "Sun", "--days", "0"}, "--days"},
      {{"--body", "Sun", "--from", "2019-02-30"}, "Invalid date"},
      {{"--body", "Sun", "--from", "600000"}, "Starting date out of range (600000.000000)."},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = base;
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const TRun r = RunCommand(args);
    EXPECT_EQ(r.code, 1) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

}  // namespace
