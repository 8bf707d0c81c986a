// The observer's weather on the command line: it moves rise and set through
// refraction, and values outside the refraction dialog's ranges are refused.
#include <gtest/gtest.h>

#include <string>

#include "cli/CliRunSupport.h"

namespace {

using qv::cli::test::RunCommand;
using qv::cli::test::TRun;

TRun SunAtBerlin(std::vector<std::string> extra) {
  std::vector<std::string> args = {"riseset", "--body", "Sun", "--lat", "52.52", "--lon", "13.40",
                                   "--from", "2026-06-01", "--days", "1"};
  args.insert(args.end(), extra.begin(), extra.end());
  return RunCommand(args);
}

TEST(WeatherOptions, ThinnerWarmerAirRaisesTheSunLaterAndSetsItEarlier) {
  const TRun standard = SunAtBerlin({});
  const TRun warm = SunAtBerlin({"--temperature", "30", "--pressure", "950"});
  ASSERT_EQ(standard.code, 0) << standard.err;
  ASSERT_EQ(warm.code, 0) << warm.err;
  // Less refraction: rise later, set earlier, culmination unchanged.
  const auto field = [](const std::string& line, const std::string& key) {
    return line.substr(line.find(key) + key.size(), 8);
  };
  EXPECT_GT(field(warm.out, "rise "), field(standard.out, "rise "));
  EXPECT_LT(field(warm.out, "set "), field(standard.out, "set "));
  EXPECT_EQ(field(warm.out, "culmination "), field(standard.out, "culmination "));
}

TEST(WeatherOptions, ValuesOutsideTheRangesAreRefused) {
  struct Case {
    std::vector<std::string> Args;
    const char* Message;
    int Code;  // 1 for a value out of its range, 2 (usage) for text that is no number
  };
  // The message names the range and keeps what was typed.
  const Case cases[] = {
      {{"--humidity", "100"}, "--humidity: 0 <= h < 100 %, not '100'", 1},
      {{"--pressure", "299"}, "--pressure: 300..1200 mbar, not '299'", 1},
      {{"--pressure", "1201"}, "--pressure: 300..1200 mbar, not '1201'", 1},
      {{"--pressure", "730 mbar"}, "--pressure: not a number: '730 mbar'", 2},
      {{"--temperature", "81"}, "--temperature: -80..80 deg C, not '81'", 1},
  };
  for (const Case& c : cases) {
    const TRun r = SunAtBerlin(c.Args);
    EXPECT_EQ(r.code, c.Code) << c.Args[1];
    EXPECT_NE(r.err.find(c.Message), std::string::npos) << r.err;
  }
}

// The pressures of inhabited mountain ground are taken (La Paz about 650 mbar, Quito
// 730 mbar, the highest summits about 330 mbar); 850 mbar was the lowest accepted.
TEST(WeatherOptions, MountainPressuresAreAccepted) {
  for (const char* pressure : {"300", "650", "730", "1100"}) {
    const TRun r = SunAtBerlin({"--pressure", pressure});
    EXPECT_EQ(r.code, 0) << pressure << ": " << r.err;
  }
}

// Without --pressure the standard atmosphere's pressure for the observer's height is
// taken: at Quito's 2850 m 712 mbar, not the sea level's 1010 mbar.
TEST(WeatherOptions, DefaultPressureIsTheStandardAtmospheresForTheHeight) {
  const auto quito = [](std::vector<std::string> extra) {
    std::vector<std::string> args = {"riseset", "--body", "Sun", "--observer", "-0.22,-78.51,2850",
                                     "--from", "2024-06-20", "--days", "1", "--format", "csv"};
    args.insert(args.end(), extra.begin(), extra.end());
    const TRun r = RunCommand(args);
    EXPECT_EQ(r.code, 0) << r.err;
    return r.out;
  };
  const std::string unset = quito({});
  EXPECT_EQ(unset, quito({"--pressure", "712"}));
  EXPECT_NE(unset, quito({"--pressure", "1010"}));
  // At sea level the default stays 1010 mbar.
  EXPECT_EQ(SunAtBerlin({}).out, SunAtBerlin({"--pressure", "1010"}).out);
}

}  // namespace
