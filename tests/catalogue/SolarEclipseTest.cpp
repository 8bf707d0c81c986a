#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <filesystem>
#include <unistd.h>

#include "catalogue/CatalogueBuilder.h"
#include "catalogue/SolarEclipseCanon.h"
#include "catalogue/SolarEclipseRecords.h"
#include "catalogue/SolarEclipseSearch.h"

namespace qv {
namespace {

constexpr double kSecond = 1.0 / 86400.0;  // day

double Deg(Real rad) { return static_cast<double>(RadToDeg(rad)); }

// Angle difference in degrees, wrapped into (-180, 180].
double AngleDiffDeg(double a, double b) { return std::remainder(a - b, 360.0); }

// Total eclipse of 2017 August 21 against the canon (Espenak & Meeus): greatest eclipse
// 18:26:40 TD, gamma 0.4367, magnitude 1.0306, 37.0N 87.7W, Sun at 64 deg altitude and
// 198 deg azimuth, path 115 km wide, 2m40s on the central line; elements x0 -0.129571,
// y0 0.485416 at T0 = 18h TD.
TEST(SolarEclipse, TotalEclipseOf2017August21) {
  TEphemerisContext ctx;
  const auto e = ComputeSolarEclipse(ctx, 218);
  ASSERT_TRUE(e.has_value());
  const double jdCanon = 2457986.5 + (18 + 26 / 60.0 + 40 / 3600.0) / 24.0;
  EXPECT_NEAR(static_cast<double>(e->FJDE), jdCanon, 5 * kSecond);
  EXPECT_EQ(e->FElements.FT0, 18);
  EXPECT_NEAR(static_cast<double>(e->FElements.FX[0]), -0.129571, 0.0005);
  EXPECT_NEAR(static_cast<double>(e->FElements.FY[0]), 0.485416, 0.0005);
  const TSolarEclipseGreatest& g = e->FGreatest;
  EXPECT_EQ(g.FKind, 'T');
  EXPECT_EQ(g.FPathSuffix, ' ');
  EXPECT_NEAR(static_cast<double>(g.FGamma), 0.4367, 0.0005);
  EXPECT_NEAR(static_cast<double>(g.FMagnitude), 1.0306, 0.0002);
  EXPECT_NEAR(Deg(g.FLatitude), 37.0, 0.1);
  EXPECT_NEAR(AngleDiffDeg(Deg(g.FLongitude), 87.7), 0, 0.1);
  EXPECT_NEAR(Deg(g.FSunAltitude), 64, 0.6);
  EXPECT_NEAR(AngleDiffDeg(Deg(g.FSunAzimuth), 198), 0, 0.6);
  ASSERT_TRUE(g.FPathWidthKm && g.FCentralSeconds);
  EXPECT_NEAR(static_cast<double>(*g.FPathWidthKm), 115, 2);
  EXPECT_NEAR(static_cast<double>(*g.FCentralSeconds), 160, 1.5);
}

// No eclipse when the new moon is far from the node (2017 September 20) or just outside
// the limits.
TEST(SolarEclipse, NewMoonWithoutEclipse) {
  TEphemerisContext ctx;
  EXPECT_FALSE(ComputeSolarEclipse(ctx, 219).has_value());
  EXPECT_FALSE(SolarEclipseOccurs(ctx, 219));
  EXPECT_TRUE(SolarEclipseOccurs(ctx, 218));
}

// The stored texts of the canon row follow the kind of path: partial (empty), central
// with both limits (width and duration), central without a limit ("-" width), and
// non-central umbral ("-", "-"). Real eclipses of the canon with their published texts.
TEST(SolarEclipseRecords, PathWidthAndDurationTextsByKindOfPath) {
  struct Case {
    long lunation;
    const char* type;
    const char* width;
    const char* duration;
  };
  const Case cases[] = {
      {-2459, "P", "", ""},              // 1801 Mar 14
      {218, "T", "115", "02m40s"},       // 2017 Aug 21
      {-1913, "An", "-", "03m15s"},      // 1845 May 06
      {-886, "T-", "-", "-"},            // 1928 May 19
      {-528, "A+", "-", "-"},            // 1957 Apr 30
  };
  TEphemerisContext ctx;
  for (const Case& c : cases) {
    const auto e = ComputeSolarEclipse(ctx, c.lunation);
    ASSERT_TRUE(e.has_value()) << c.lunation;
    TSolarCanonEntry entry;
    entry.FEclipse = *e;
    entry.FType = SolarEclipseTypeCode(e->FGreatest.FKind, e->FGreatest.FPathSuffix, false,
                                       false, false);
    EXPECT_EQ(entry.FType, c.type) << c.lunation;
    EXPECT_EQ(PathWidthText(entry), c.width) << c.lunation;
    const std::string duration = CentralDurationText(entry);
    if (std::string(c.duration).size() == 6) {
      // Published to the second; ours may round to the neighbouring second.
      ASSERT_EQ(duration.size(), 6u) << c.lunation;
      const int ours = std::stoi(duration.substr(0, 2)) * 60 + std::stoi(duration.substr(3, 2));
      const int canon = std::stoi(std::string(c.duration).substr(0, 2)) * 60 +
                        std::stoi(std::string(c.duration).substr(3, 2));
      EXPECT_NEAR(ours, canon, 1) << c.lunation;
    } else {
      EXPECT_EQ(duration, c.duration) << c.lunation;
    }
  }
}

TEST(SolarEclipseRecords, StoredUnitsOfBothTables) {
  TEphemerisContext ctx;
  TSolarCanonEntry entry;
  entry.FEclipse = *ComputeSolarEclipse(ctx, 218);
  entry.FCatNo = 9546;
  entry.FSaros = 145;
  entry.FType = "T";
  const TCatalogueRecord canon = SolarCanonRecord(entry);
  auto integer = [](const TCatalogueRecord& r, const char* column) {
    return std::get<std::int64_t>(*r.Get(column));
  };
  EXPECT_EQ(integer(canon, "deltaT"), 70);
  EXPECT_EQ(integer(canon, "LunaNum"), 218);
  EXPECT_NEAR(integer(canon, "Mag"), 10306, 2);
  EXPECT_NEAR(integer(canon, "Gamma"), 4367, 5);
  EXPECT_NEAR(integer(canon, "Latitude"), 370, 1);
  EXPECT_NEAR(integer(canon, "Longitude"), 877, 1);  // west positive
  EXPECT_EQ(std::get<std::string>(*canon.Get("EclType")), "T");

  const TCatalogueRecord elements = SolarElementsRecord(entry);
  EXPECT_EQ(integer(elements, "T0"), 18);
  EXPECT_DOUBLE_EQ(std::get<double>(*elements.Get("JD0")), 2457987.25);
  EXPECT_NEAR(std::get<double>(*elements.Get("M0")), 89.24543, 0.0005);  // degrees
  EXPECT_NEAR(std::get<double>(*elements.Get("M1")), 15.00394, 0.00002);
  EXPECT_NEAR(std::get<double>(*elements.Get("d0")), 11.86696, 0.0001);
}

// Suffix precedence: the path's own suffix first, then the middle of the series (not for
// partial eclipses), then the ends of the series (partial eclipses only).
TEST(SolarEclipseTypeCode, SuffixPrecedence) {
  struct Case {
    char kind, path;
    bool middle, first, last;
    const char* code;
  };
  const Case cases[] = {{'T', ' ', false, false, false, "T"}, {'T', ' ', true, false, false, "Tm"},
                        {'H', '2', true, false, false, "H2"}, {'A', 'n', false, false, false, "An"},
                        {'P', ' ', false, true, false, "Pb"}, {'P', ' ', false, false, true, "Pe"},
                        {'P', ' ', true, false, false, "P"},  {'T', '-', false, false, false, "T-"}};
  for (const Case& c : cases)
    EXPECT_EQ(SolarEclipseTypeCode(c.kind, c.path, c.middle, c.first, c.last), c.code) << c.code;
}

// Catalogue numbers and Saros suffixes are those of the whole canon, whatever years are
// computed: the eclipses before are counted, the series followed to their ends.
TEST(SolarEclipseCanon, NumbersDoNotDependOnTheYearsAsked) {
  TEphemerisContext ctx;
  const std::vector<TSolarCanonEntry> year = SolarEclipseCanon(ctx, 2017, 2017);
  const std::vector<TSolarCanonEntry> decade = SolarEclipseCanon(ctx, 2010, 2020);
  ASSERT_EQ(year.size(), 2u);  // 2017 Feb 26 (annular), 2017 Aug 21 (total)
  for (const TSolarCanonEntry& e : year) {
    auto same = std::find_if(decade.begin(), decade.end(), [&](const TSolarCanonEntry& d) {
      return d.FEclipse.FLunation == e.FEclipse.FLunation;
    });
    ASSERT_NE(same, decade.end());
    EXPECT_EQ(e.FCatNo, same->FCatNo);
    EXPECT_EQ(e.FSaros, same->FSaros);
    EXPECT_EQ(e.FType, same->FType);
  }
  EXPECT_EQ(year[1].FCatNo, year[0].FCatNo + 1);
  EXPECT_TRUE(SolarEclipseCanon(ctx, -2500, -2000).empty());  // before the canon
}

// The builder writes both solar tables from one computation, counted by table.
TEST(SolarEclipseCanon, BuilderWritesCanonAndElements) {
  TCatalogueBuildOptions o;
  o.FYearFrom = 2017;
  o.FYearTo = 2017;
  o.FTables = {"Table_12", "Table_08"};
  o.FJobs = 1;
  o.FOutput = std::filesystem::temp_directory_path() /
              ("qv_solar_canon_" + std::to_string(::getpid()) + ".db");
  const TCatalogueBuildSummary summary = BuildCatalogue(o);
  std::filesystem::remove(o.FOutput);
  EXPECT_EQ(summary.FRowCounts.at("Table_08"), 2u);
  EXPECT_EQ(summary.FRowCounts.at("Table_12"), 2u);
}

}  // namespace
}  // namespace qv
