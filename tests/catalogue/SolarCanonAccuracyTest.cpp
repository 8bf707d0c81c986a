// The solar eclipse canon and its Besselian elements against NASA's Five Millennium
// Canon (Espenak & Meeus), 1900..2100, read from the shared reference folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/BesselianFit.h"
#include "catalogue/SolarEclipseCanon.h"
#include "catalogue/SolarEclipseRecords.h"
#include "support/CsvLine.h"
#include "support/DifferenceSpread.h"
#include "time/Calendars.h"

namespace qv {
namespace {

using test::TSpread;

const std::filesystem::path kNasa = std::filesystem::path(QV_SHARED_DIR) / "reference" / "nasa";
constexpr double kSecondsInADay = 86400.0;


// One row of the fixed-width canon file.
struct TCanonRow {
  int catNo = 0, year = 0, month = 0, day = 0, saros = 0, sunAlt = 0, sunAz = 0;
  long lunation = 0;
  double hours = 0, gamma = 0, magnitude = 0, latitude = 0, longitudeWest = 0;
  std::string type, width, duration;
};

std::vector<TCanonRow> ReadCanon(const std::filesystem::path& file) {
  static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::vector<TCanonRow> rows;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream s(line);
    TCanonRow r;
    int plate = 0, dt = 0;
    std::string month, time, lat, lon;
    if (!(s >> r.catNo >> plate >> r.year >> month >> r.day >> time >> dt >> r.lunation >>
          r.saros >> r.type >> r.gamma >> r.magnitude >> lat >> lon >> r.sunAlt >> r.sunAz))
      continue;
    for (int m = 0; m < 12; ++m)
      if (month == months[m]) r.month = m + 1;
    r.hours = std::stoi(time.substr(0, 2)) + std::stoi(time.substr(3, 2)) / 60.0 +
              std::stoi(time.substr(6, 2)) / 3600.0;
    r.latitude = std::stod(lat) * (lat.back() == 'S' ? -1 : 1);
    r.longitudeWest = std::stod(lon) * (lon.back() == 'E' ? -1 : 1);
    s >> r.width >> r.duration;
    rows.push_back(r);
  }
  return rows;
}

double CanonJD(const TCanonRow& r) {
  TCalendarDate date;
  date.Year = AstronomicalToHistoricalYear(r.year);
  date.Month = r.month;
  date.Day = r.day;
  return static_cast<double>(CalendarDateToJD(date)) + r.hours / 24.0;
}

TEST(SolarCanonAccuracy, AgainstNasaCanon1900To2100) {
  const auto file = kNasa / "solar-canon-1801-2200.txt";
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "reference file missing: " << file;
  std::map<long, TCanonRow> canon;
  for (const TCanonRow& r : ReadCanon(file))
    if (r.year >= 1900 && r.year <= 2100) canon[r.lunation] = r;
  ASSERT_GT(canon.size(), 400u);

  TEphemerisContext ctx;
  const std::vector<TSolarCanonEntry> entries = SolarEclipseCanon(ctx, 1900, 2100);
  int extra = 0, typeEqual = 0, sarosEqual = 0, compared = 0;
  std::map<int, int> catNoOffsets;
  TSpread time, gamma, magnitude, latitude, longitude, width, duration;
  for (const TSolarCanonEntry& e : entries) {
    const auto it = canon.find(e.FEclipse.FLunation);
    if (it == canon.end()) {
      ++extra;
      continue;
    }
    const TCanonRow r = it->second;
    canon.erase(it);
    ++compared;
    const TSolarEclipseGreatest& g = e.FEclipse.FGreatest;
    typeEqual += e.FType == r.type;
    sarosEqual += e.FSaros == r.saros;
    ++catNoOffsets[e.FCatNo - r.catNo];
    time.Add((static_cast<double>(e.FEclipse.FJDE) - CanonJD(r)) * kSecondsInADay);
    gamma.Add(static_cast<double>(g.FGamma) - r.gamma);
    magnitude.Add(static_cast<double>(g.FMagnitude) - r.magnitude);
    latitude.Add(static_cast<double>(RadToDeg(g.FLatitude)) - r.latitude);
    longitude.Add(std::remainder(static_cast<double>(RadToDeg(g.FLongitude)) - r.longitudeWest, 360.0));
    const std::string ourWidth = PathWidthText(e);
    if (!r.width.empty() && r.width != "-" && !ourWidth.empty() && ourWidth != "-")
      width.Add(std::stod(ourWidth) - std::stod(r.width));
    if (g.FCentralSeconds && r.duration.size() == 6)
      duration.Add(static_cast<double>(*g.FCentralSeconds) -
                   (std::stoi(r.duration.substr(0, 2)) * 60 + std::stoi(r.duration.substr(3, 2))));
  }
  std::cout << "[ measured ] " << compared << " eclipses, " << canon.size() << " missing, "
            << extra << " extra; type equal " << typeEqual << ", Saros equal " << sarosEqual
            << "\n[ measured ] greatest eclipse: " << time.Text("s")
            << "\n[ measured ] gamma: " << gamma.Text("") << "\n[ measured ] magnitude: "
            << magnitude.Text("") << "\n[ measured ] latitude: " << latitude.Text("deg")
            << "\n[ measured ] longitude: " << longitude.Text("deg")
            << "\n[ measured ] path width: " << width.Text("km")
            << "\n[ measured ] central duration: " << duration.Text("s") << "\n";
  for (const auto& [offset, count] : catNoOffsets)
    std::cout << "[ measured ] catalogue number - canon's: " << offset << " (" << count << ")\n";

  EXPECT_EQ(canon.size(), 0u) << "eclipses of the canon not found";
  EXPECT_EQ(extra, 0);
  EXPECT_GE(typeEqual, compared - 2);  // the 1986 Oct 3 hybrid (magnitude 1.0000) is marginal
  EXPECT_EQ(sarosEqual, compared);
  // Catalogue numbers are the canon's.
  EXPECT_EQ(catNoOffsets, (std::map<int, int>{{0, compared}}));
  EXPECT_LT(time.Quantile(0.5), 1.5);
  EXPECT_LT(time.Quantile(1.0), 8.0);
  EXPECT_LT(gamma.Quantile(0.5), 0.0005);
  EXPECT_LT(magnitude.Quantile(0.5), 0.0005);
  EXPECT_LT(magnitude.Quantile(1.0), 0.002);
  EXPECT_LT(latitude.Quantile(0.95), 0.3);
  EXPECT_LT(longitude.Quantile(0.95), 0.3);
  EXPECT_LT(width.Quantile(0.5), 1.0);
  EXPECT_LE(width.Quantile(0.95), 1.0);  // whole kilometres on both sides
  EXPECT_LE(width.Quantile(1.0), 8.0);   // 1985 Nov 12, gamma -0.98, Sun at 11 deg
  EXPECT_LT(duration.Quantile(0.95), 1.0);
}

// The fitted elements at T0 against the canon's Besselian elements 1900..2200.
TEST(SolarCanonAccuracy, BesselianElementsAgainstNasa) {
  const auto file = kNasa / "besselian-elements-1900-2200.csv";
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "reference file missing: " << file;
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  std::vector<std::string> header;
  header = test::SplitCsvLine(line);
  auto column = [&header](const char* name) {
    return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
  };
  TEphemerisContext ctx;
  TSpread x, y, d, mu, l1, l2;
  while (std::getline(in, line)) {
    const std::vector<std::string> f = test::SplitCsvLine(line);
    if (f.size() < header.size()) continue;
    auto num = [&](const char* name) { return std::stod(f[column(name)]); };
    // The canon's T0: a whole TD hour, the one nearest greatest eclipse ("julian_date")
    // but for one eclipse at 16:29:51 (T0 17h); compare at the canon's own hour.
    const double jde = num("julian_date");
    const double midnight = std::floor(jde - 0.5) + 0.5;
    double jd0 = midnight + num("t0") / 24.0;
    if (jd0 - jde > 0.5) jd0 -= 1;
    if (jde - jd0 > 0.5) jd0 += 1;
    const TBesselianFit fit = FitBesselianElements(ctx, jd0);
    x.Add(static_cast<double>(fit.FX[0]) - num("x0"));
    y.Add(static_cast<double>(fit.FY[0]) - num("y0"));
    d.Add(static_cast<double>(fit.FD[0]) - num("d0"));
    mu.Add(std::remainder(static_cast<double>(fit.FMu[0]) - num("mu0"), 360.0));
    l1.Add(static_cast<double>(fit.FL1[0]) - num("l10"));
    l2.Add(static_cast<double>(fit.FL2[0]) - num("l20"));
  }
  std::cout << "[ measured ] x0: " << x.Text("Earth radii") << "\n[ measured ] y0: "
            << y.Text("Earth radii") << "\n[ measured ] d0: " << d.Text("deg")
            << "\n[ measured ] mu0: " << mu.Text("deg") << "\n[ measured ] l10: "
            << l1.Text("Earth radii") << "\n[ measured ] l20: " << l2.Text("Earth radii") << "\n";
  ASSERT_GT(x.v.size(), 600u);
  // x and y follow the Moon's place: 0.0003 Earth radii is 0.1" (lunar theories differ).
  EXPECT_LT(x.Quantile(0.5), 0.0005);
  EXPECT_LT(y.Quantile(0.5), 0.0003);
  EXPECT_LT(x.Quantile(1.0), 0.0015);
  EXPECT_LT(y.Quantile(1.0), 0.0015);
  EXPECT_LT(d.Quantile(1.0), 0.0001);
  EXPECT_LT(mu.Quantile(1.0), 0.0003);  // ephemeris hour angle: sidereal time at TD
  EXPECT_LT(l1.Quantile(1.0), 0.00001);
  EXPECT_LT(l2.Quantile(1.0), 0.00001);
}

}  // namespace
}  // namespace qv
