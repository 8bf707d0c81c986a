// The lunar eclipse canon against NASA's Five Millennium Canon of Lunar Eclipses
// (Espenak & Meeus), and the rows it gives for Table_09 and Table_14.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/LunarEclipseCanon.h"
#include "catalogue/LunarEclipseGeometry.h"
#include "catalogue/LunarEclipseSaros.h"
#include "catalogue/LunarEclipseSearch.h"
#include "time/Calendars.h"

namespace qv {
namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr double kArcsecondsPerDegree = 3600.0;

// Median of absolute values.
double Median(std::vector<double> v) {
  for (double& x : v) x = std::fabs(x);
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

struct TNasaLunarEclipse {
  int FCatNo = 0;
  std::string FDate;
  double FSecondOfDay = 0;  // TD
  int FSaros = 0;
  std::string FType, FQSE;
  double FGamma = 0, FMagPen = 0, FMagUmbra = 0;
  double FDurPen = 0, FDurPar = 0, FDurTot = 0;  // minutes, 0 for "-"
};

// NASA's canon 1801..2200 by lunation number; empty when the file is missing.
std::map<long, TNasaLunarEclipse> ReadNasaLunarCanon() {
  std::map<long, TNasaLunarEclipse> rows;
  std::ifstream in(std::string(QV_SHARED_DIR) + "/reference/nasa/lunar-canon-1801-2200.csv");
  std::string line;
  std::getline(in, line);  // header
  auto number = [](const std::string& s) { return s == "-" || s.empty() ? 0.0 : std::stod(s); };
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::stringstream fields(line);
    for (std::string x; std::getline(fields, x, ',');) f.push_back(x);
    if (f.size() < 16) continue;
    TNasaLunarEclipse r;
    r.FCatNo = std::stoi(f[0]);
    r.FDate = f[1];
    int h = 0, m = 0, s = 0;
    std::sscanf(f[2].c_str(), "%d:%d:%d", &h, &m, &s);
    r.FSecondOfDay = h * 3600 + m * 60 + s;
    r.FSaros = std::stoi(f[5]);
    r.FType = f[6];
    r.FQSE = f[7];
    r.FGamma = number(f[8]);
    r.FMagPen = number(f[9]);
    r.FMagUmbra = number(f[10]);
    r.FDurPen = number(f[13]);
    r.FDurPar = number(f[14]);
    r.FDurTot = number(f[15]);
    rows[std::stol(f[4])] = r;
  }
  return rows;
}

// Our time of day (TD) minus NASA's, seconds, wrapped to half a day.
double SecondsOfDayDifference(Real jd, double nasaSecondOfDay) {
  const double fraction = static_cast<double>(jd + 0.5 - std::floor(jd + 0.5));
  double d = fraction * kSecondsPerDay - nasaSecondOfDay;
  if (d > kSecondsPerDay / 2) d -= kSecondsPerDay;
  if (d < -kSecondsPerDay / 2) d += kSecondsPerDay;
  return d;
}

// One canon of 1900..2100 for the accuracy tests (about 2 s), numbered as the catalogue
// numbers it (from the canon's number mark of 1801).
class LunarCanonAccuracy : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    FNasa = new std::map<long, TNasaLunarEclipse>(ReadNasaLunarCanon());
    if (FNasa->empty()) return;
    TEphemerisContext ctx;
    const TLunarEclipseCanonPlan plan = PlanLunarEclipseCanon(1900, 2100);
    const auto searched = SearchLunarEclipseEntries(ctx, plan.FSearchFrom, plan.FSearchTo,
                                                    ComputedSolarEclipseKind);
    const std::vector<long> before = LunarEclipseLunations(ctx, plan.FCountFrom, plan.FSearchFrom,
                                                           EpochToJD(kLunarCanonFirstYear));
    FCanon = new std::vector<TLunarEclipseCanonEntry>(
        NumberLunarEclipseCanon(ctx, searched, plan, before));
  }
  static void TearDownTestSuite() {
    delete FNasa;
    delete FCanon;
    FNasa = nullptr;
    FCanon = nullptr;
  }
  void SetUp() override {
    if (FNasa->empty())
      GTEST_SKIP() << "NASA lunar canon not found under " << QV_SHARED_DIR << "/reference/nasa";
  }
  // NASA's rows of 1900..2100.
  static std::map<long, TNasaLunarEclipse> NasaInRange() {
    std::map<long, TNasaLunarEclipse> rows;
    for (const auto& [k, r] : *FNasa) {
      const int year = std::stoi(r.FDate.substr(0, 4));
      if (year >= 1900 && year <= 2100) rows[k] = r;
    }
    return rows;
  }
  static inline std::map<long, TNasaLunarEclipse>* FNasa = nullptr;
  static inline std::vector<TLunarEclipseCanonEntry>* FCanon = nullptr;
};

TEST_F(LunarCanonAccuracy, SameEclipsesNumbersTypesAndSaros) {
  const auto nasa = NasaInRange();
  std::map<long, const TLunarEclipseCanonEntry*> ours;
  for (const auto& c : *FCanon) ours[c.FEvent.FLunation] = &c;
  ASSERT_EQ(ours.size(), nasa.size());
  for (const auto& [k, r] : nasa) {
    ASSERT_TRUE(ours.count(k)) << "missing " << r.FDate;
    const TLunarEclipseCanonEntry& c = *ours[k];
    EXPECT_EQ(c.FCatNo, r.FCatNo) << r.FDate;
    EXPECT_EQ(c.FType, r.FType) << r.FDate;
    EXPECT_EQ(c.FSaros, r.FSaros) << r.FDate;
  }
}

// The QSE letters come from the solar eclipse search: a mismatch here is a solar
// eclipse found or classified differently from NASA's solar canon.
// One knife-edge case is known: the solar eclipse of 1986 October 3, a fortnight before
// the lunar eclipse of 1986 October 17, is hybrid in the canon at magnitude 1.0000 and
// annular here at 0.99998 (its total segment lasts a fraction of a second), so that QSE
// reads "a-" instead of "h-". Any other difference is a fault.
TEST_F(LunarCanonAccuracy, QSEFromTheSolarEclipses) {
  const auto nasa = NasaInRange();
  int compared = 0;
  std::vector<std::string> different;
  for (const auto& c : *FCanon) {
    auto it = nasa.find(c.FEvent.FLunation);
    if (it == nasa.end()) continue;
    ++compared;
    if (c.FQSE != it->second.FQSE)
      different.push_back(it->second.FDate + ": " + c.FQSE + " vs " + it->second.FQSE);
  }
  for (const auto& d : different) std::printf("[ accuracy ] QSE differs %s\n", d.c_str());
  EXPECT_GT(compared, 400);
  ASSERT_LE(different.size(), 1u);
  if (!different.empty()) {
    EXPECT_NE(different.front().find("1986"), std::string::npos);
  }
}

TEST_F(LunarCanonAccuracy, TimesMagnitudesAndDurations) {
  std::vector<double> seconds, gamma, magPen, magUmbra, durations;
  const auto nasa = NasaInRange();
  for (const auto& c : *FCanon) {
    auto it = nasa.find(c.FEvent.FLunation);
    if (it == nasa.end()) continue;
    const TNasaLunarEclipse& r = it->second;
    const TLunarEclipseEvent& e = c.FEvent;
    seconds.push_back(SecondsOfDayDifference(e.FJD, r.FSecondOfDay));
    gamma.push_back(static_cast<double>(e.FGamma) - r.FGamma);
    magPen.push_back(static_cast<double>(e.FMagPenumbra) - r.FMagPen);
    magUmbra.push_back(static_cast<double>(e.FMagUmbra) - r.FMagUmbra);
    durations.push_back(static_cast<double>(e.FDurationPenumbra) * 60 - r.FDurPen);
    if (r.FDurPar > 0) durations.push_back(static_cast<double>(e.FDurationPartial) * 60 - r.FDurPar);
    if (r.FDurTot > 0) durations.push_back(static_cast<double>(e.FDurationTotal) * 60 - r.FDurTot);
  }
  std::printf("[ accuracy ] lunar canon 1900..2100: n=%zu time median %.2f s, gamma %.5f, "
              "magnitudes %.5f / %.5f, durations %.3f min (medians)\n",
              seconds.size(), Median(seconds), Median(gamma), Median(magPen), Median(magUmbra),
              Median(durations));
  EXPECT_LE(Median(seconds), 1.5);
  EXPECT_LE(Median(gamma), 0.0005);
  EXPECT_LE(Median(magPen), 0.0005);
  EXPECT_LE(Median(magUmbra), 0.0005);
  EXPECT_LE(Median(durations), 0.2);
}

// Danjon's shadow reproduces the canon's magnitudes; Chauvenet's 1/50 enlargement would
// add about 0.025 to the penumbral and 0.005 to the umbral magnitude. Typed values of
// the total eclipse of 2022 November 8 (NASA canon).
TEST(LunarEclipseSearch, TotalEclipseOf2022November8) {
  TEphemerisContext ctx;
  const auto e = FindLunarEclipse(ctx, 282);
  ASSERT_TRUE(e.has_value());
  TCalendarDate date;
  date.Year = 2022;
  date.Month = 11;
  date.Day = 8;
  const Real nasaJD = CalendarDateToJD(date) + (11 * 3600 + 0 * 60 + 22) / kSecondsPerDay;
  EXPECT_NEAR(static_cast<double>(e->FJD - nasaJD) * kSecondsPerDay, 0, 5);
  EXPECT_EQ(e->FType, "T+");
  EXPECT_NEAR(static_cast<double>(e->FGamma), 0.2570, 0.0010);
  EXPECT_NEAR(static_cast<double>(e->FMagPenumbra), 2.4143, 0.0010);
  EXPECT_NEAR(static_cast<double>(e->FMagUmbra), 1.3589, 0.0010);
  EXPECT_NEAR(static_cast<double>(e->FDurationPenumbra) * 60, 353.9, 0.3);
  EXPECT_NEAR(static_cast<double>(e->FDurationPartial) * 60, 219.8, 0.3);
  EXPECT_NEAR(static_cast<double>(e->FDurationTotal) * 60, 85.0, 0.3);

  // The Moon's quadratics reproduce its apparent place within 0.1" over +-2 h.
  for (double hours : {-2.0, 2.0}) {
    const TRectangular v = ApparentMoonVector(ctx, e->FJD + hours / 24);
    const double ra = static_cast<double>(RadToDeg(NormalizePositive(std::atan2(v.y, v.x))));
    const double dec = static_cast<double>(RadToDeg(std::atan2(v.z, std::hypot(v.x, v.y))));
    const double raFit = static_cast<double>(e->FRA[0] + hours * (e->FRA[1] + hours * e->FRA[2]));
    const double decFit = static_cast<double>(e->FDEC[0] + hours * (e->FDEC[1] + hours * e->FDEC[2]));
    EXPECT_NEAR(std::remainder(raFit - ra, 360.0) * kArcsecondsPerDegree, 0, 0.1);
    EXPECT_NEAR((decFit - dec) * kArcsecondsPerDegree, 0, 0.1);
  }
}

TEST(LunarEclipseSearch, NoEclipseAwayFromTheNodes) {
  TEphemerisContext ctx;
  // 2022 December 8 and 2016 August 18 (the Moon misses Danjon's penumbra by a little
  // but reaches Chauvenet's, so it keeps Saros 109 open).
  EXPECT_FALSE(FindLunarEclipse(ctx, 283).has_value());
  EXPECT_FALSE(LunarEclipseOccurs(ctx, 283));
  EXPECT_FALSE(FindLunarEclipse(ctx, 205).has_value());
  EXPECT_TRUE(ChauvenetPenumbraReached(ctx, 205));
  EXPECT_TRUE(LunarEclipseOccurs(ctx, 282));
}

// Facts of the NASA canon: lunation, Saros series, over four centuries.
TEST(LunarEclipseSaros, StandardNumbering) {
  const struct {
    long FLunation;
    int FSaros;
  } cases[] = {{-2459, 119}, {-2453, 124}, {-1355, 147}, {-18, 109},
               {282, 136},   {294, 146},   {247, 144},   {2436, 147}};
  for (const auto& c : cases) EXPECT_EQ(LunarSarosNumber(c.FLunation), c.FSaros) << c.FLunation;
}

TEST(LunarEclipseCanon, RecordsInStoredUnits) {
  TLunarEclipseCanonEntry entry;
  entry.FEvent.FLunation = 247;
  entry.FEvent.FJD = 2458859.2994;
  entry.FEvent.FGamma = 1.07262;
  entry.FEvent.FMagPenumbra = 0.89564;
  entry.FEvent.FMagUmbra = -0.1160;
  entry.FEvent.FDurationPenumbra = 244.64 / 60;
  entry.FEvent.FDeltaT = 69.4;
  entry.FEvent.FLatitude = 22.6;
  entry.FEvent.FLongitude = -72.25;
  entry.FCatNo = 9694;
  entry.FSaros = 144;
  entry.FType = "N";
  entry.FQSE = "a-";
  const auto canon = LunarEclipseCanonRecords({entry});
  ASSERT_EQ(canon.size(), 1u);
  const TCatalogueRecord& r = canon[0];
  EXPECT_EQ(std::get<std::int64_t>(*r.Get("Gamma")), 10726);
  EXPECT_EQ(std::get<std::int64_t>(*r.Get("MagUmbra")), -1160);
  EXPECT_EQ(std::get<std::int64_t>(*r.Get("deltaT")), 69);
  EXPECT_EQ(std::get<std::int64_t>(*r.Get("Latitude")), 23);
  EXPECT_DOUBLE_EQ(std::get<double>(*r.Get("DurationPen")), 244.6);
  EXPECT_EQ(std::get<std::string>(*r.Get("DurationPar")), "-");
  EXPECT_EQ(std::get<std::string>(*r.Get("DurationTot")), "-");
  EXPECT_EQ(std::get<std::string>(*r.Get("QSE")), "a-");

  const auto polynomials = LunarEclipsePolynomialRecords({entry});
  ASSERT_EQ(polynomials.size(), 1u);
  EXPECT_NEAR(std::get<double>(*polynomials[0].Get("DurationPen")), 244.64 / 60, 1e-12);
  EXPECT_DOUBLE_EQ(std::get<double>(*polynomials[0].Get("DurationPar")), 0);
  EXPECT_EQ(std::get<std::int64_t>(*polynomials[0].Get("SarosNum")), 144);
}

TEST(LunarEclipseCanon, PlanRejectsYearsOutsideTheCanon) {
  EXPECT_THROW(PlanLunarEclipseCanon(-2000, 0), std::invalid_argument);
  EXPECT_THROW(PlanLunarEclipseCanon(2000, 3001), std::invalid_argument);
  EXPECT_THROW(PlanLunarEclipseCanon(2001, 2000), std::invalid_argument);
  const TLunarEclipseCanonPlan plan = PlanLunarEclipseCanon(2000, 2000);
  // One saros of lunations on each side for the series suffixes.
  EXPECT_GE(plan.FSearchTo - plan.FSearchFrom, 12 + 2 * 223);
}

}  // namespace
}  // namespace qv
