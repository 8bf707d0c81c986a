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
  };
  const Case cases[] = {
      {{"--humidity", "100"}, "--humidity: 0 <= h < 100 %"},
      {{"--pressure", "849"}, "--pressure: 850..1200 mbar"},
      {{"--temperature", "81"}, "--temperature: -80..80 deg C"},
  };
  for (const Case& c : cases) {
    const TRun r = SunAtBerlin(c.Args);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(c.Message), std::string::npos) << r.err;
  }
}

}  // namespace
