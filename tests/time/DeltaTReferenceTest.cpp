// Accuracy of the Delta T data against public reference series: the JPL Horizons
// TDB-UT column (DE431mx) and the DT column of the NASA Five Millennium Canons
// (Espenak & Meeus). Reads the files from QV_SHARED_DIR and skips when they are missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "time/Calendars.h"
#include "time/DeltaTEspenakMeeus2006.h"
#include "time/DeltaTModel.h"
#include "time/DeltaTTableFile.h"

namespace qv {
namespace {

constexpr double kSecondsPerDay = 86400.0;

const std::filesystem::path kReference = std::filesystem::path(QV_SHARED_DIR) / "reference";
const std::filesystem::path kShippedTables = std::filesystem::path(QV_SOURCE_DIR) / "data" / "DeltaT";

struct Sample {
  Extended jd;       // UT for Horizons, TD for the canons
  double seconds;    // reference Delta T
};

struct Figures {
  double median = 0, p95 = 0, max = 0;
};

Figures Measure(std::vector<double> d) {
  if (d.empty()) return {};
  for (auto& x : d) x = std::abs(x);
  std::sort(d.begin(), d.end());
  return {d[d.size() / 2], d[std::min(d.size() - 1, d.size() * 95 / 100)], d.back()};
}

std::string Describe(const char* what, const Figures& f, size_t n) {
  std::ostringstream os;
  os << what << " (" << n << " points): median " << f.median << " s, 95% " << f.p95 << " s, max " << f.max << " s";
  return os.str();
}

int MonthNumber(const std::string& name) {
  static const char* names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int i = 0; i < 12; ++i) {
    if (name.compare(0, 3, names[i]) == 0) return i + 1;
  }
  return 0;
}

Extended DateToJD(int astronomicalYear, int month, int day, int h = 0, int m = 0, int s = 0) {
  TCalendarDate date;
  date.Year = AstronomicalToHistoricalYear(astronomicalYear);
  date.Month = month;
  date.Day = day;
  date.Hour = h;
  date.Minute = m;
  date.Second = s;
  return CalendarDateToJD(date);
}

// Horizons rows " 1500-Jan-01 00:00 ... <TDB-UT>" between $$SOE and $$EOE.
std::vector<Sample> ReadHorizons() {
  std::ifstream in(kReference / "jpl" / "delta-t-1500-2500-horizons.txt");
  std::vector<Sample> rows;
  std::string line;
  bool inside = false;
  const std::regex date(R"(^\s*(\d{4})-(\w{3})-(\d{2}) 00:00)");
  while (std::getline(in, line)) {
    if (line.rfind("$$SOE", 0) == 0) inside = true;
    else if (line.rfind("$$EOE", 0) == 0) break;
    else if (inside) {
      std::smatch m;
      if (!std::regex_search(line, m, date)) continue;
      const double value = std::stod(line.substr(line.find_last_of(' ') + 1));
      rows.push_back({DateToJD(std::stoi(m[1]), MonthNumber(m[2]), std::stoi(m[3])), value});
    }
  }
  return rows;
}

// DT column of the solar (fixed width) and lunar (CSV) canons, at the TD instant of
// greatest eclipse.
std::vector<Sample> ReadCanons() {
  std::vector<Sample> rows;
  std::ifstream solar(kReference / "nasa" / "solar-canon-1801-2200.txt");
  const std::regex solarRow(R"(^\s*\d+\s+\d+\s+(-?\d+) (\w{3}) (\d\d)\s+(\d\d):(\d\d):(\d\d)\s+(-?\d+)\s)");
  std::string line;
  while (std::getline(solar, line)) {
    std::smatch m;
    if (!std::regex_search(line, m, solarRow)) continue;
    rows.push_back({DateToJD(std::stoi(m[1]), MonthNumber(m[2]), std::stoi(m[3]), std::stoi(m[4]),
                             std::stoi(m[5]), std::stoi(m[6])),
                    std::stod(m[7])});
  }
  std::ifstream lunar(kReference / "nasa" / "lunar-canon-1801-2200.csv");
  const std::regex lunarRow(R"(^\d+,(-?\d+) (\w+) (\d+),(\d\d):(\d\d):(\d\d),(-?\d+),)");
  while (std::getline(lunar, line)) {
    std::smatch m;
    if (!std::regex_search(line, m, lunarRow)) continue;
    rows.push_back({DateToJD(std::stoi(m[1]), MonthNumber(m[2]), std::stoi(m[3]), std::stoi(m[4]),
                             std::stoi(m[5]), std::stoi(m[6])),
                    std::stod(m[7])});
  }
  return rows;
}

TDeltaTTable LoadShipped(const char* name) {
  TDeltaTTable table;
  LoadDeltaTTable(table, (kShippedTables / name).string());
  return table;
}

TEST(DeltaTReference, EspenakMeeus2006MatchesTheCanonsDeltaTColumn) {
  const auto rows = ReadCanons();
  if (rows.empty()) GTEST_SKIP() << "NASA canons not found under " << kReference;
  ASSERT_GT(rows.size(), 1800u);
  std::vector<double> d;
  for (const auto& r : rows) d.push_back(static_cast<double>(DeltaTEspenakMeeus2006(JDToEpoch(r.jd))) - r.seconds);
  const Figures f = Measure(d);
  std::cout << Describe("Espenak-Meeus 2006 vs canon DT", f, d.size()) << "\n";
  // The canons print Delta T rounded to whole seconds.
  const double kRounding = 0.5;
  EXPECT_LE(f.max, kRounding + 0.02);
  EXPECT_LT(f.median, 0.3);
}

TEST(DeltaTReference, ProgramModelAgainstTheCanons) {
  const auto rows = ReadCanons();
  if (rows.empty()) GTEST_SKIP() << "NASA canons not found under " << kReference;
  const TDeltaTModel model;  // defaults: built-in table from 1620, continued after 2020
  std::vector<double> observed, predicted;
  for (const auto& r : rows) {
    const double dt = static_cast<double>(model.ComputeDeltaT(r.jd)) * kSecondsPerDay - r.seconds;
    // The canons (2006) rest on observed Delta T up to 2005 and on predictions after.
    (JDToEpoch(r.jd) < 2005 ? observed : predicted).push_back(dt);
  }
  const Figures o = Measure(observed);
  std::cout << Describe("program model vs canon DT, 1801..2004", o, observed.size()) << "\n"
            << Describe("program model vs canon DT, 2005..2200 (predictions)", Measure(predicted), predicted.size())
            << "\n";
  // Both follow the observed Delta T; the canons round to whole seconds and smooth the
  // record with polynomials.
  EXPECT_LT(o.max, 2.0);
}

TEST(DeltaTReference, ShippedHorizonsTableFollowsHorizons) {
  const auto rows = ReadHorizons();
  if (rows.empty()) GTEST_SKIP() << "Horizons Delta T series not found under " << kReference;
  ASSERT_GT(rows.size(), 36000u);
  const TDeltaTTable table = LoadShipped("JPL HORIZONS");
  ASSERT_EQ(table.NumValues, kDeltaTTableCapacity);
  EXPECT_EQ(table.Values[0].JD, static_cast<float>(EpochToJD(-2999.0L)));
  EXPECT_EQ(table.Values[5999].JD, static_cast<float>(EpochToJD(3000.0L)));

  std::vector<double> before1962, after1962;
  for (const auto& r : rows) {
    const double dt = static_cast<double>(DeltaTFromTable(table, r.jd)) * kSecondsPerDay - r.seconds;
    (JDToEpoch(r.jd) < 1962 ? before1962 : after1962).push_back(dt);
  }
  const Figures a = Measure(before1962);
  const Figures b = Measure(after1962);
  std::cout << Describe("JPL HORIZONS file vs Horizons, 1500..1961", a, before1962.size()) << "\n"
            << Describe("JPL HORIZONS file vs Horizons, 1962..2500", b, after1962.size()) << "\n";
  // Yearly entries interpolated linearly: a smooth curve is met to a few hundredths;
  // from 1962 Horizons steps by whole leap seconds, which the interpolation spreads
  // over a year.
  EXPECT_LT(a.max, 0.1);
  EXPECT_LT(b.max, 1.05);  // one leap second
}

TEST(DeltaTReference, BuiltInTableFollowsHorizonsBetweenItsFixedRows) {
  const auto rows = ReadHorizons();
  if (rows.empty()) GTEST_SKIP() << "Horizons Delta T series not found under " << kReference;
  const TDeltaTModel model;
  std::map<int, std::vector<double>> byEra;  // 1620.., 1750.., 1850.., 1950..
  for (const auto& r : rows) {
    const double year = static_cast<double>(JDToEpoch(r.jd));
    if (year < 1620 || year > 2020) continue;
    const int era = year < 1750 ? 1620 : year < 1850 ? 1750 : year < 1950 ? 1850 : 1950;
    byEra[era].push_back(static_cast<double>(model.ComputeDeltaT(r.jd)) * kSecondsPerDay - r.seconds);
  }
  for (const auto& [era, d] : byEra) {
    std::cout << Describe(("built-in table vs Horizons from " + std::to_string(era)).c_str(), Measure(d), d.size())
              << "\n";
  }
  // The fixed rows come from the classical tables, which differ from the Horizons
  // (Stephenson, Morrison & Hohenkerk) series by up to 38 s at 1620, 5 s in the 18th
  // century and below a second in the 20th (TT-UT1 against TDB-UTC from 1962).
  EXPECT_LT(Measure(byEra[1850]).max, 2.5);
  EXPECT_LT(Measure(byEra[1950]).max, 1.5);
}

TEST(DeltaTReference, ShippedEspenakMeeusTableMatchesTheModel) {
  if (!std::filesystem::exists(kShippedTables / "Espenak-Meeus 2006")) GTEST_SKIP() << "table file missing";
  const TDeltaTTable table = LoadShipped("Espenak-Meeus 2006");
  ASSERT_EQ(table.NumValues, kDeltaTTableCapacity);
  for (int i = 0; i < table.NumValues; ++i) {
    const auto& e = table.Values[static_cast<size_t>(i)];
    const Extended year = -2999 + i;
    ASSERT_EQ(e.JD, static_cast<float>(EpochToJD(year)));
    // Two decimals in the file, held as a 32-bit float (8 ms steps near 80000 s).
    ASSERT_NEAR(e.DeltaT, static_cast<double>(DeltaTEspenakMeeus2006(year)), 0.015) << "year " << -2999 + i;
  }
}

// The published observed Delta T (TT - UT1 at January 1.0: the Astronomical Almanac's
// table to 1973, USNO's series from the IERS Earth orientation parameters from 1974),
// as listed with its sources in tools/delta-t-observed.txt.
std::map<int, double> PublishedObservedDeltaT() {
  std::ifstream in(std::filesystem::path(QV_SOURCE_DIR) / "tools" / "delta-t-observed.txt");
  std::map<int, double> values;
  std::string line;
  while (std::getline(in, line)) {
    line = line.substr(0, line.find('!'));
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    values[std::stoi(line.substr(0, colon))] = std::stod(line.substr(colon + 1));
  }
  return values;
}

// Every whole year 1962..2026 against the published value; the built-in table held
// TDB - UTC for most of these years (1985 53.70 s, 2001 63.83 s, 2005 63.92 s, 2015
// 67.19 s against 54.34, 64.09, 64.69, 67.64 s).
TEST(DeltaTReference, ObservedYearsMatchThePublishedValues) {
  const auto published = PublishedObservedDeltaT();
  ASSERT_EQ(published.size(), 2026u - 1962u + 1u);
  ASSERT_EQ(published.begin()->first, 1962);
  const TDeltaTModel model;
  double worst = 0;
  int worstYear = 0;
  std::ostringstream table;
  for (const auto& [year, value] : published) {
    const double d = static_cast<double>(model.ComputeDeltaT(EpochToJD(static_cast<Extended>(year)))) * kSecondsPerDay - value;
    table << year << " " << value << " " << d << "\n";
    // The table's fixed decade row for 2020 (69.30 s) stays; the observed value is 69.3612 s.
    if (year == 2020) {
      EXPECT_NEAR(d, 69.30 - value, 1e-6);
      continue;
    }
    EXPECT_LE(std::abs(d), 0.005 + 1e-9) << year;  // stored in hundredths of a second
    if (std::abs(d) > worst) worst = std::abs(d), worstYear = year;
  }
  std::cout << "year published model-published [s]\n" << table.str() << "largest difference except 2020: " << worst
            << " s (" << worstYear << ")\n";
}

// Independently of the list: from 1972 UTC is kept within 0.9 s of UT1, so the observed
// TT - UT1 lies within 0.9 s of Horizons' TDB - UTC (TDB - TT below 2 ms).
TEST(DeltaTReference, ObservedYearsWithinLeapSecondToleranceOfHorizons) {
  const auto rows = ReadHorizons();
  if (rows.empty()) GTEST_SKIP() << "Horizons Delta T series not found under " << kReference;
  const TDeltaTModel model;
  std::vector<double> d;
  for (const auto& r : rows) {
    const double year = static_cast<double>(JDToEpoch(r.jd));
    if (year < 1972.1 || year > 2020.3) continue;  // the file's EOP data end in 2020 May
    d.push_back(static_cast<double>(model.ComputeDeltaT(r.jd)) * kSecondsPerDay - r.seconds);
  }
  const Figures f = Measure(d);
  std::cout << Describe("built-in table vs Horizons TDB-UTC, 1972..2020", f, d.size()) << "\n";
  EXPECT_LT(f.max, 0.9 + 0.02);
}

}  // namespace
}  // namespace qv
