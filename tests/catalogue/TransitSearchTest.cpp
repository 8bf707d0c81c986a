// Transits of Mercury and Venus and their Table_13 elements against NASA's transit
// catalogues (Espenak), evaluated through TTransitElements as the tables use them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/TransitSearch.h"
#include "eclipses/TransitElements.h"
#include "ephemeris/PlanetApparent.h"
#include "ephemeris/Sun.h"
#include "time/Calendars.h"
#include "time/DeltaTEspenakMeeus2006.h"
#include "time/DeltaTModel.h"

namespace qv {
namespace {

constexpr double kMinutesPerDay = 1440.0;

// The field reader of the eclipse classes over one built row.
class TRecordReader : public TCatalogueFieldReader {
 public:
  explicit TRecordReader(const TCatalogueRecord& record) : FRecord(record) {}
  double FieldAsFloat(std::string_view name) const override {
    const TCatalogueValue& v = *FRecord.Get(std::string(name));
    if (const double* d = std::get_if<double>(&v)) return *d;
    return static_cast<double>(std::get<std::int64_t>(v));
  }
  int FieldAsInteger(std::string_view name) const override {
    return static_cast<int>(std::get<std::int64_t>(*FRecord.Get(std::string(name))));
  }
  std::string FieldAsString(std::string_view name) const override {
    return std::get<std::string>(*FRecord.Get(std::string(name)));
  }

 private:
  const TCatalogueRecord& FRecord;
};

struct TNasaTransit {
  Real FDateJD = 0;        // 0h of the listed date
  std::string FContacts[5];    // I, II, greatest, III, IV (UT, h:m) or "-"
  double FMinSeparation = 0;   // arcseconds
  int FSeries = 0;
};

std::vector<TNasaTransit> ReadNasaTransits(const std::string& file) {
  static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::vector<TNasaTransit> rows;
  std::ifstream in(std::string(QV_SHARED_DIR) + "/reference/nasa/" + file);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    TCalendarDate date;
    std::string month;
    fields >> date.Year >> month >> date.Day;
    date.Month = static_cast<int>(std::find(months, months + 12, month) - months) + 1;
    TNasaTransit t;
    t.FDateJD = CalendarDateToJD(date);
    for (std::string& c : t.FContacts) fields >> c;
    double ra = 0, dec = 0, gst = 0;
    fields >> t.FMinSeparation >> ra >> dec >> gst >> t.FSeries;
    rows.push_back(t);
  }
  return rows;
}

// Our UT minus NASA's h:m, minutes, wrapped to half a day.
double MinutesDifference(Real jdUT, const std::string& hm) {
  int h = 0, m = 0;
  std::sscanf(hm.c_str(), "%d:%d", &h, &m);
  const double ours = static_cast<double>(jdUT + 0.5 - std::floor(jdUT + 0.5)) * kMinutesPerDay;
  double d = ours - (h * 60 + m);
  if (d > kMinutesPerDay / 2) d -= kMinutesPerDay;
  if (d < -kMinutesPerDay / 2) d += kMinutesPerDay;
  return d;
}

struct TTransitCase {
  int FBody;
  const char* FFile;
  int FFrom, FTo;  // years of the NASA file that our catalogue covers
};

class TransitAccuracy : public ::testing::TestWithParam<TTransitCase> {};

TEST_P(TransitAccuracy, SameTransitsSeriesAndContacts) {
  const TTransitCase& c = GetParam();
  const auto nasa = ReadNasaTransits(c.FFile);
  if (nasa.empty()) GTEST_SKIP() << "NASA transit catalogue " << c.FFile << " not found";
  TEphemerisContext ctx;
  const auto transits = TransitCatalogue(ctx, c.FBody, c.FFrom, c.FTo);
  const auto rows = TransitRecords(transits);
  ASSERT_EQ(rows.size(), transits.size());

  std::size_t compared = 0;
  std::vector<double> minutes;
  for (const TNasaTransit& r : nasa) {
    TCalendarDate date = JDToCalendarDate(r.FDateJD, 0);
    if (date.Year < c.FFrom || date.Year > c.FTo) continue;
    // Ours: greatest transit within the listed date (UT) or just after it.
    auto it = std::find_if(transits.begin(), transits.end(), [&](const TTransit& t) {
      return t.FJDLeast > r.FDateJD - 0.1 && t.FJDLeast < r.FDateJD + 1.6;
    });
    ASSERT_NE(it, transits.end()) << "missing transit of " << date.Year << "-" << date.Month;
    ++compared;
    EXPECT_EQ(it->FSeries, r.FSeries) << date.Year;
    TTransitElements elements;
    elements.ReadFromDataSet(TRecordReader(rows[it - transits.begin()]), BuiltInDeltaTModel());
    EXPECT_EQ(elements.GetSeries(), r.FSeries - 1);
    TGeocentricPhase phase;
    ASSERT_TRUE(elements.CalcGeocentricPhase(phase));
    EXPECT_NEAR(static_cast<double>(phase.LAD), r.FMinSeparation, 1.0) << date.Year;
    const Real deltaT = DeltaTEspenakMeeus2006(JDToEpoch(phase.JDM)) / 86400.0;
    const Real ours[5] = {phase.JD0, phase.JD1, phase.JDM, phase.JD2, phase.JD3};
    for (int i = 0; i < 5; ++i) {
      if (r.FContacts[i] == "-") {
        EXPECT_LT(ours[i], 10) << date.Year << " contact " << i << " should not occur";
        continue;
      }
      minutes.push_back(std::fabs(MinutesDifference(ours[i] - deltaT, r.FContacts[i])));
    }
  }
  // Every transit of the file's years, and no more.
  std::size_t inYears = 0;
  for (const TTransit& t : transits) {
    const int year = JDToCalendarDate(t.FJDLeast, 0).Year;
    inYears += year >= c.FFrom && year <= c.FTo;
  }
  EXPECT_EQ(compared, inYears);
  std::sort(minutes.begin(), minutes.end());
  ASSERT_FALSE(minutes.empty());
  const double median = minutes[minutes.size() / 2];
  const double p95 = minutes[static_cast<std::size_t>(0.95 * (minutes.size() - 1))];
  std::printf("[ accuracy ] %s: %zu transits, contacts median %.2f min, p95 %.2f, max %.2f\n",
              c.FFile, compared, median, p95, minutes.back());
  // NASA lists the minute; grazing contacts of Mercury react to tenths of an arcsecond.
  EXPECT_LE(median, 0.5);
  EXPECT_LE(p95, 1.1);
}

INSTANTIATE_TEST_SUITE_P(
    Nasa, TransitAccuracy,
    ::testing::Values(TTransitCase{0, "mercury-transits-1601-2000.txt", 1601, 2000},
                      TTransitCase{1, "venus-transits-1500-2200.txt", 1500, 2200}));

// The sign conventions of the elements: TTransitElements' position angle of a contact,
// atan2(-X, Y), must be the planet's direction from the Sun's centre, from north
// through east, straight from the ephemeris.
TEST(TransitSearch, PositionAnglesOfVenus2012) {
  TEphemerisContext ctx;
  // Conjunction 0 of Venus is the transit of 2012 June 5/6.
  auto transit = FindTransit(ctx, 1, 0);
  ASSERT_TRUE(transit.has_value());
  EXPECT_THROW(TransitRecords({*transit}), std::invalid_argument);  // not numbered yet
  transit->FSeries = 5;
  const auto rows = TransitRecords({*transit});
  TTransitElements elements;
  elements.ReadFromDataSet(TRecordReader(rows[0]), BuiltInDeltaTModel());
  TGeocentricPhase phase;
  ASSERT_TRUE(elements.CalcGeocentricPhase(phase));
  ASSERT_TRUE(phase.HasInteriorContacts);
  const std::pair<Real, Real> contacts[] = {{phase.JD0, phase.P0}, {phase.JD3, phase.P3}};
  for (const auto& [jd, pa] : contacts) {
    TRectangular rect;
    TSpherical sun, venus;
    SunApparentEquatorial(ctx, jd, rect, sun);
    PlanetApparent(ctx, 2, jd, TPositionOptions{}, rect, venus);
    const Real da = venus.Lon - sun.Lon;
    const Real expected = RadToDeg(NormalizePositive(
        std::atan2(std::cos(venus.Lat) * std::sin(da),
                   std::sin(venus.Lat) * std::cos(sun.Lat) -
                       std::cos(venus.Lat) * std::sin(sun.Lat) * std::cos(da))));
    EXPECT_NEAR(std::remainder(static_cast<double>(pa - expected), 360.0), 0, 0.1);
  }
  EXPECT_EQ(std::get<std::string>(*rows[0].Get("Series")), "E");
  EXPECT_EQ(std::get<std::int64_t>(*rows[0].Get("Body")), 1);
}

TEST(TransitSearch, NoTransitAtAnOrdinaryConjunction) {
  TEphemerisContext ctx;
  EXPECT_FALSE(FindTransit(ctx, 1, 1).has_value());  // Venus, January 2014
  EXPECT_FALSE(FindTransit(ctx, 0, 1).has_value());  // Mercury, March 2020
  EXPECT_THROW(FindTransit(ctx, 2, 0), std::invalid_argument);
}

}  // namespace
}  // namespace qv
