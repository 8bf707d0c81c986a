/*
 * These tests run the `position` command and check its text records, CSV rows and error messages.
 * Fields reads the first record's "name: value" lines into a map, and Number turns one field into
 * a double. Topocentric and heliocentric values are compared with reference positions within
 * stated tolerances. Each bad-input case must give code 1, its message and empty standard output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliRunSupport.h"

namespace {

using qv::cli::test::RunCommand;
using qv::cli::test::TRun;

// "name: value" lines of the first record.
std::map<std::string, std::string> Fields(const std::string& text) {
  std::map<std::string, std::string> fields;
  std::istringstream in(text);
  std::string line;
  // Reading stops at the first empty line, so later records are never read. Lines without ": " are
  // skipped, and a repeated name keeps its last value.
  while (std::getline(in, line) && !line.empty()) {
    const auto colon = line.find(": ");
    if (colon != std::string::npos) fields[line.substr(0, colon)] = line.substr(colon + 2);
  }
  return fields;
}

double Number(const std::map<std::string, std::string>& f, const std::string& name) {
  const auto it = f.find(name);
  if (it == f.end()) {
    ADD_FAILURE() << "no field " << name;
    // A missing field is recorded as one failure and returns NaN. Every EXPECT_NEAR with NaN then
    // fails too, instead of the test throwing.
    return NAN;
  }
  // std::stod throws on a value that does not start with a number, which ends the test with an
  // exception.
  return std::stod(it->second);
}

TEST(PositionCommand, HelpDescribesTheOptions) {
  const TRun r = RunCommand({"position", "--help"});
  EXPECT_EQ(r.code, 0);
  // Each listed option must appear somewhere in the help text.
  for (const char* option : {"--body", "--jd", "--from", "--tt", "--equinox", "--frame", "--observer", "--format"}) {
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
  }
}

// JPL Horizons (DE431), airless apparent places seen from 81 W 29 N, 10 m, at 1900-01-01
// 0h UT: the Moon at RA 271.71623, Dec -22.66471, azimuth 257.0312 (from the north),
// altitude -25.4125 deg; Jupiter at 239.17752, -19.60066, 275.3334, -52.5522 deg.
TEST(PositionCommand, TopocentricPlacesAgreeWithHorizons) {
  struct Case {
    const char* body;
    double ra, dec, azimuth, altitude;
  };
  for (const Case& c : {Case{"moon", 271.71623, -22.66471, 257.0312, -25.4125},
                        Case{"Jupiter", 239.17752, -19.60066, 275.3334, -52.5522}}) {
    // The observer is given as latitude, longitude and height, here 29, -81 and 10 m, so west
    // longitude is negative.
    const TRun r = RunCommand({"position", "--body", c.body, "--jd", "2415020.5", "--observer", "29,-81,10"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto f = Fields(r.out);
    EXPECT_NEAR(Number(f, "topo_ra_deg"), c.ra, 0.003) << c.body;
    EXPECT_NEAR(Number(f, "topo_dec_deg"), c.dec, 0.003) << c.body;
    EXPECT_NEAR(Number(f, "azimuth_deg"), c.azimuth, 0.003) << c.body;
    EXPECT_NEAR(Number(f, "altitude_deg"), c.altitude, 0.005) << c.body;  // measured 14"
    // The gap between TT and UT must equal delta_t converted to days. For example, a delta_t_s of
    // 64 gives 64 / 86400 ≈ 0.000741 days.
    EXPECT_NEAR(Number(f, "jd_tt") - Number(f, "jd_ut"), Number(f, "delta_t_s") / 86400, 1e-6);
    // For both bodies, below the horizon at this instant, the apparent altitude must be higher
    // than the airless one.
    EXPECT_GT(Number(f, "apparent_altitude_deg"), Number(f, "altitude_deg"));
  }
}

// JPL Horizons (DE431): Jupiter at 2010-01-03 0h UT, heliocentric distance 5.002906 AU,
// geocentric 5.659508 AU (light-time distance; the engine's apparent vector also carries
// the aberration shift, up to 0.0006 AU), magnitude -2.10.
TEST(PositionCommand, PlanetRecordsCarryHeliocentricPlaceAndMagnitude) {
  // Body "4" selects Jupiter, as the body field shows. The ecliptical frame gives lon_deg in place
  // of ra_deg, and without --observer there is no azimuth.
  const TRun m = RunCommand({"position", "--body", "4", "--jd", "2455199.5", "--frame", "ecliptical"});
  ASSERT_EQ(m.code, 0) << m.err;
  const auto g = Fields(m.out);
  EXPECT_EQ(g.at("body"), "Jupiter");
  EXPECT_NEAR(Number(g, "helio_dist_au"), 5.002906, 1e-4);
  // The 1e-3 tolerance leaves room for the aberration shift of up to 0.0006 AU described above.
  EXPECT_NEAR(Number(g, "distance_au"), 5.659508, 1e-3);
  EXPECT_NEAR(Number(g, "magnitude"), -2.10, 0.2);
  EXPECT_EQ(g.count("ra_deg"), 0u);
  EXPECT_EQ(g.count("lon_deg"), 1u);
  EXPECT_EQ(g.count("azimuth_deg"), 0u);
}

TEST(PositionCommand, RangeAsCsvHasOneRowPerInstant) {
  const TRun r = RunCommand({"position", "--body", "Moon", "--from", "2451545", "--to", "2451546",
                      "--step", "0.25", "--format", "csv", "--equinox", "j2000"});
  ASSERT_EQ(r.code, 0) << r.err;
  std::istringstream in(r.out);
  std::string line;
  std::vector<std::string> lines;
  while (std::getline(in, line)) lines.push_back(line);
  // From 2451545 to 2451546 in steps of 0.25 there are five instants, 0, 0.25, 0.5, 0.75 and 1
  // day, and the end is included. With the header that makes six lines.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "body,jd_ut,jd_tt,delta_t_s,ra_deg,dec_deg,distance_au");
  EXPECT_EQ(lines[5].rfind("Moon,2451546.000000,", 0), 0u);
}

TEST(PositionCommand, BadInputIsAnErrorWithAMessage) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // The "too many" case spans 10001 days at 0.01, about a million instants. The "nan" case shows
  // that a non-finite JD counts as out of range.
  const Case cases[] = {
      {{"position", "--jd", "2451545"}, "--body is required"},
      {{"position", "--body", "Vulcan", "--jd", "2451545"}, "unknown body"},
      {{"position", "--body", "2", "--jd", "2451545"}, "Body not allowed here (EMB)."},
      {{"position", "--body", "Sun"}, "give either --jd or --from"},
      {{"position", "--body", "Sun", "--jd", "nan"}, "out of range"},
      {{"position", "--body", "Sun", "--jd", "3000000"}, "out of range"},
      {{"position", "--body", "Sun", "--jd", "2451545", "--from", "2451545"}, "give either"},
      {{"position", "--body", "Sun", "--from", "2451545", "--to", "2451546", "--step", "0"}, "--step"},
      {{"position", "--body", "Sun", "--from", "2451545", "--to", "2461546", "--step", "0.01"}, "too many"},
      {{"position", "--body", "Sun", "--jd", "2451545", "--tt", "--ut"}, "not both"},
      {{"position", "--body", "Sun", "--jd", "2451545", "--frame", "galactic"}, "--frame"},
  };
  for (const Case& c : cases) {
    const TRun r = RunCommand(c.args);
    EXPECT_EQ(r.code, 1) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // No failing case may write anything to standard output.
    EXPECT_TRUE(r.out.empty()) << c.message;
  }
}

}  // namespace
