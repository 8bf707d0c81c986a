// Accuracy of the catalogue's events against published reference data (UT, converted
// from our TD with the program's Delta T model). Skipped when the data is missing.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "ReferenceData.h"
#include "catalogue/ApsideSearch.h"
#include "catalogue/LunarApsideSearch.h"
#include "catalogue/LunarPhaseSearch.h"
#include "catalogue/PlanetPhenomena.h"
#include "catalogue/SeasonSearch.h"
#include "ephemeris/BodyCodes.h"
#include "ephemeris/EphemerisContext.h"

namespace qv {
namespace {

using namespace qv::testing;

// GTEST_SKIP returns from the test body, so the rest of the test runs only when the reference file
// gave lines; the macro is a bare if and is used as a whole statement.
#define REQUIRE_REFERENCE(lines, file) \
  if ((lines).empty()) GTEST_SKIP() << "reference data missing: " << ReferencePath(file)

// Positive when our instant is later: our TD becomes UT through the Delta T model, and the day
// difference times kMinutesPerDay is in minutes, so 0.0005 day gives 0.72 minutes.
double MinutesBetween(Real ourTD, Real theirUT) {
  return static_cast<double>((TDToUT(ourTD) - theirUT) * kMinutesPerDay);
}

TEST(CatalogueAccuracy, SeasonsAgainstUsno1800To2100) {
  const char* file = "usno/seasons-1800-2100.txt";
  const auto lines = ReadReferenceLines(file);
  REQUIRE_REFERENCE(lines, file);
  TEphemerisContext ctx;
  std::vector<Real> ours;
  // One year beyond each end of 1800..2100, so reference events near the ends still find a
  // neighbour of ours; each year adds its four instants.
  for (int year = 1799; year <= 2101; ++year) {
    const TSeasonInstants s = FindSeasons(ctx, year);
    ours.insert(ours.end(), {s.FSpring, s.FSummer, s.FAutumn, s.FWinter});
  }
  TDifferences to2020, all;
  for (const std::string& line : lines) {
    // Only lines naming an equinox or a solstice are compared; every other line is skipped.
    if (line.find("Equinox") == std::string::npos && line.find("Solstice") == std::string::npos)
      continue;
    const Real ut = IsoToJD(line);
    // The nearest of ours is looked up 0.0008 day (about 1.15 minutes) after the reference
    // instant, while the difference is still taken against the reference instant itself.
    const double d = MinutesBetween(Nearest(ours, ut + 0.0008), ut);
    all.Add(d);
    // Events before 2021 go into both sets, later ones only into all; the years to 2020 must all
    // be within one minute, the whole range only under two.
    if (ut < IsoToJD("2021-01-01T00:00Z")) to2020.Add(d);
  }
  to2020.Print("seasons USNO 1800..2020");
  all.Print("seasons USNO 1800..2100");
  EXPECT_EQ(to2020.ShareWithin(1.0), 1.0);
  EXPECT_LT(all.Max(), 2.0);
}

TEST(CatalogueAccuracy, EarthApsidesAgainstEspenak2001To2100) {
  const char* file = "espenak/earth-apsides-2001-2100.txt";
  const auto lines = ReadReferenceLines(file);
  REQUIRE_REFERENCE(lines, file);
  TEphemerisContext ctx;
  std::map<char, std::vector<Real>> ours;
  // The search runs a month beyond each end of 2001..2100, so the reference's first and last
  // apsides have a neighbour of ours; the first letter of Type keys the lists, P and A.
  const auto rows = ApsideRecords(ctx, bcEarth, IsoToJD("2000-12-01T00:00Z"), IsoToJD("2101-02-01T00:00Z"));
  for (const auto& r : rows)
    ours[std::get<std::string>(*r.Get("Type"))[0]].push_back(std::get<double>(*r.Get("JD")));
  TDifferences diff;
  double worstDistance = 0;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    int kind = 0;
    std::string when;
    double au = 0;
    in >> kind >> when >> au;
    const Real ut = IsoToJD(when);
    // Kind 0 is matched against the P list, any other kind against the A list.
    const Real jd = Nearest(ours[kind == 0 ? 'P' : 'A'], ut);
    diff.Add(MinutesBetween(jd, ut));
    // The distance is taken at our instant and compared with the reference's AU value.
    worstDistance = std::max(worstDistance,
                             std::fabs(static_cast<double>(HeliocentricDistance(ctx, bcEarth, jd)) - au));
  }
  diff.Print("Earth perihelion/aphelion Espenak 2001..2100");
  EXPECT_LT(diff.Max(), 5.0);
  EXPECT_LT(worstDistance, 3e-7);  // AU: a few units of the reference's last digit
}

TEST(CatalogueAccuracy, MoonPhasesAgainstUsnoEvery10thYear) {
  const char* file = "usno/moon-phases-every-10th-year-1800-2100.txt";
  const auto lines = ReadReferenceLines(file);
  REQUIRE_REFERENCE(lines, file);
  TEphemerisContext ctx;
  TDifferences to2020, all;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    int type = 0;
    std::string when;
    in >> type >> when;
    const Real ut = IsoToJD(when);
    // The lunation whose phase of this type lies nearest to the reference instant.
    const long k = LunationNear(ut - type * 29.530588861 / 4);
    const double d = MinutesBetween(FindLunarPhase(ctx, k, type).FJD, ut);
    all.Add(d);
    if (ut < IsoToJD("2021-01-01T00:00Z")) to2020.Add(d);
  }
  to2020.Print("moon phases USNO 1800..2020");
  all.Print("moon phases USNO 1800..2100");
  EXPECT_EQ(to2020.ShareWithin(1.0), 1.0);
  EXPECT_LT(all.Max(), 2.0);
}

TEST(CatalogueAccuracy, LunarApsidesAndNodesAgainstEspenak2001To2100) {
  const char* apsidesFile = "espenak/moon-apsides-2001-2100.txt";
  const char* nodesFile = "espenak/moon-nodes-2001-2100.txt";
  const auto apsides = ReadReferenceLines(apsidesFile);
  const auto nodes = ReadReferenceLines(nodesFile);
  REQUIRE_REFERENCE(apsides, apsidesFile);
  REQUIRE_REFERENCE(nodes, nodesFile);
  TEphemerisContext ctx;
  std::map<char, std::vector<Real>> ours;
  // Keys are whole minutes, jd times 1440 rounded; the lookup below rounds the very jd that
  // Nearest returns from ours, so it finds the distance stored for that record.
  std::map<long long, double> kmAt;  // our distance by instant (minutes)
  for (const auto& r : LunarApsideRecords(ctx, IsoToJD("2000-12-01T00:00Z"), IsoToJD("2101-02-01T00:00Z"))) {
    const char type = std::get<std::string>(*r.Get("Type"))[0];
    const Real jd = std::get<double>(*r.Get("JD"));
    ours[type].push_back(jd);
    // Only P and A records get a distance; the other records go into ours alone.
    if (type == 'P' || type == 'A') kmAt[std::llround(jd * 1440)] = std::get<double>(*r.Get("r"));
  }
  TDifferences perigeeDiff, apogeeDiff, nodeDiff;
  double worstKm = 0;
  for (const std::string& line : apsides) {
    std::istringstream in(line);
    int kind = 0;
    std::string when;
    double km = 0;
    in >> kind >> when >> km;
    const Real ut = IsoToJD(when);
    const Real jd = Nearest(ours[kind == 0 ? 'P' : 'A'], ut);
    (kind == 0 ? perigeeDiff : apogeeDiff).Add(MinutesBetween(jd, ut));
    worstKm = std::max(worstKm, std::fabs(kmAt[std::llround(jd * 1440)] - km));
  }
  for (const std::string& line : nodes) {
    std::istringstream in(line);
    std::string kind, when;
    in >> kind >> when;
    const Real ut = IsoToJD(when);
    // Node kind A is matched against our N list, any other kind against D.
    nodeDiff.Add(MinutesBetween(Nearest(ours[kind == "A" ? 'N' : 'D'], ut), ut));
  }
  perigeeDiff.Print("lunar perigee Espenak 2001..2100");
  apogeeDiff.Print("lunar apogee Espenak 2001..2100");
  nodeDiff.Print("lunar nodes Espenak 2001..2100");
  std::printf("[ accuracy ] lunar apsides: worst distance difference %.0f km\n", worstKm);
  // The reference follows Meeus's perigee and apogee series (Astronomical Algorithms,
  // ch. 50), whose own errors reach 31 minutes at the perigee and 3 at the apogee; the
  // shallow perigees are flat, so small differences of distance move them far.
  EXPECT_LT(apogeeDiff.Max(), 5.0);
  EXPECT_LT(perigeeDiff.Max(), 40.0);
  // The median perigee difference must stay under 4 minutes, a tenth of the bound on the worst
  // one.
  EXPECT_LT(perigeeDiff.Quantile(0.5), 4.0);
  EXPECT_LT(nodeDiff.Max(), 5.0);
  EXPECT_LT(worstKm, 20.0);
}

TEST(CatalogueAccuracy, GreatestElongationsAndOppositions) {
  const char* elongFile = "phenomena/greatest-elongations-2010-2019.txt";
  const char* oppFile = "phenomena/oppositions-2018.txt";
  const auto elongations = ReadReferenceLines(elongFile);
  const auto oppositions = ReadReferenceLines(oppFile);
  REQUIRE_REFERENCE(elongations, elongFile);
  REQUIRE_REFERENCE(oppositions, oppFile);
  TEphemerisContext ctx;
  const std::map<std::string, std::uint8_t> bodies = {
      {"Mercury", bcMercury}, {"Venus", bcVenus}, {"Mars", bcMars}, {"Jupiter", bcJupiter},
      {"Saturn", bcSaturn}, {"Uranus", bcUranus}, {"Neptune", bcNeptune}};
  // Each call searches all phenomena of the body over the window and keeps those of one kind; the
  // opposition loop calls it once per reference line.
  auto eventsOf = [&](std::uint8_t body, TPhenomenonKind kind, const char* from, const char* to) {
    std::vector<Real> jds;
    for (const TPhenomenon& e : FindPlanetPhenomena(ctx, body, IsoToJD(from), IsoToJD(to)))
      if (e.FKind == kind) jds.push_back(e.FJD);
    return jds;
  };
  TDifferences elong;
  double worstDeg = 0;
  std::map<std::string, std::vector<Real>> east, west;
  for (const char* name : {"Mercury", "Venus"}) {
    // The window runs two months beyond each end of 2010..2019, so elongations near the ends still
    // have a neighbour on either side.
    east[name] = eventsOf(bodies.at(name), pkEasternElongation, "2009-11-01T00:00Z", "2020-03-01T00:00Z");
    west[name] = eventsOf(bodies.at(name), pkWesternElongation, "2009-11-01T00:00Z", "2020-03-01T00:00Z");
  }
  for (const std::string& line : elongations) {
    std::istringstream in(line);
    std::string name, when, visibility;
    double degrees = 0;
    in >> name >> when >> degrees >> visibility;
    const Real ut = IsoToJD(when);
    // An evening elongation is matched against the eastern ones, any other visibility against the
    // western.
    const Real jd = Nearest(visibility == "evening" ? east[name] : west[name], ut);
    elong.Add(MinutesBetween(jd, ut));
    // The elongation angle is computed at our instant, in degrees, and compared with the reference
    // value.
    worstDeg = std::max(worstDeg, std::fabs(static_cast<double>(
                                      RadToDeg(PlanetElongation(ctx, bodies.at(name), jd))) - degrees));
  }
  elong.Print("greatest elongations 2010..2019");
  std::printf("[ accuracy ] greatest elongations: worst angle difference %.3f deg\n", worstDeg);
  // Extremes of the elongation are flat: 0.01 deg of difference in the curve moves them
  // by tens of minutes; the angle itself is the sharper check.
  EXPECT_LT(elong.Max(), 60.0);
  EXPECT_LT(worstDeg, 0.06);     // the reference angles have two decimals

  TDifferences opp;
  for (const std::string& line : oppositions) {
    std::istringstream in(line);
    std::string when, name;
    in >> when >> name;
    if (!bodies.count(name)) continue;  // Pluto is not in the catalogue
    const Real ut = IsoToJD(when);
    // The whole of 2018 is searched anew for each line.
    opp.Add(MinutesBetween(Nearest(eventsOf(bodies.at(name), pkOpposition, "2018-01-01T00:00Z",
                                            "2019-01-01T00:00Z"), ut), ut));
  }
  opp.Print("oppositions 2018");
  // The reference defines the opposition by heliocentric longitudes (geometric); ours
  // is the geocentric apparent one, which light time and aberration shift by minutes.
  EXPECT_LT(opp.Max(), 20.0);
}

}  // namespace
}  // namespace qv
