// Local circumstances at NASA's point of greatest eclipse for every eclipse of the
// Besselian-element file 1900..2200 (Espenak & Meeus canon): the local maximum must fall
// on the catalogued instant of greatest eclipse, and the local type, central duration,
// magnitude and Sun's altitude must reproduce the canon's values there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "FakeCatalogueRecord.h"
#include "eclipses/BesselSE.h"
#include "support/CsvLine.h"
#include "time/Calendars.h"
#include "time/DeltaTModel.h"

namespace qv {
namespace {

const std::string kFile = std::string(QV_SHARED_DIR) + "/reference/nasa/besselian-elements-1900-2200.csv";


struct Stats {
  std::vector<double> values;
  void Add(double v) { values.push_back(std::fabs(v)); }
  double Quantile(double q) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[static_cast<size_t>(q * (values.size() - 1))];
  }
  std::string Text(const char* unit) {
    std::ostringstream s;
    s << "n " << values.size() << ", median " << Quantile(0.5) << ", 95% " << Quantile(0.95) << ", max "
      << Quantile(1.0) << " " << unit;
    return s.str();
  }
};

TEST(BesselianAccuracy, GreatestEclipsePointsOfTheCanon1900To2200) {
  std::ifstream in(kFile);
  if (!in) GTEST_SKIP() << "Reference file not found: " << kFile;
  std::string line;
  std::getline(in, line);
  const std::vector<std::string> header = test::SplitCsvLine(line);
  const auto column = [&](const char* name) {
    return static_cast<size_t>(std::find(header.begin(), header.end(), name) - header.begin());
  };

  Stats maxTime, duration, magnitude, altitude;
  int rows = 0, typeMismatches = 0, failures = 0;
  while (std::getline(in, line)) {
    const std::vector<std::string> f = test::SplitCsvLine(line);
    if (f.size() < header.size()) continue;
    const auto num = [&](const char* name) { return std::stod(f[column(name)]); };
    ++rows;

    TCalendarDate date;
    date.Year = static_cast<int>(num("year"));
    date.Month = static_cast<int>(num("month"));
    date.Day = static_cast<int>(num("day"));
    const Real midnight = CalendarDateToJD(date);
    const std::string& ge = f[column("td_ge")];
    const double geHours = std::stod(ge.substr(0, 2)) + std::stod(ge.substr(3, 2)) / 60.0 +
                           std::stod(ge.substr(6, 2)) / 3600.0;
    const int t0 = static_cast<int>(num("t0"));
    // t0 is the whole hour nearest greatest eclipse: 0 h of the next day for a late one.
    const double jd0 = static_cast<double>(midnight) + (geHours - t0 > 12 ? 1 : 0) + t0 / 24.0;

    test::FakeCatalogueRecord r{{"JDE", static_cast<double>(midnight) + geHours / 24.0},
                                {"JD0", jd0},
                                {"Saros", static_cast<int>(num("saros"))},
                                {"k", static_cast<int>(num("luna_num"))},
                                {"CatNo", static_cast<int>(num("cat_no"))},
                                {"Type", f[column("eclipse_type")]},
                                {"T0", t0},
                                {"Gamma", num("gamma")},
                                {"Magnitude", num("magnitude")},
                                {"TanF1", num("tan_f1")},
                                {"TanF2", num("tan_f2")}};
    for (const char* p : {"x", "y"})
      for (int i = 0; i < 4; ++i)
        r.Set(std::string(1, static_cast<char>(std::toupper(p[0]))) + std::to_string(i),
              num((std::string(p) + std::to_string(i)).c_str()));
    for (int i = 0; i < 3; ++i) {
      r.Set("d" + std::to_string(i), num(("d" + std::to_string(i)).c_str()));
      r.Set("L1" + std::to_string(i), num(("l1" + std::to_string(i)).c_str()));
      r.Set("L2" + std::to_string(i), num(("l2" + std::to_string(i)).c_str()));
    }
    r.Set("M0", num("mu0"));
    r.Set("M1", num("mu1"));

    TBesselianElements e;
    e.ReadFromDataSet(r, BuiltInDeltaTModel());
    TBesselianElements::TLocalCircumstances lc;
    lc.Latitude = num("lat_dd_ge");
    // The file counts east positive. The canon placed its point with its own Delta T
    // (column dt, s); the hour angle here uses the built-in model's. Moving the site by the
    // Earth's rotation over the difference gives the canon's hour angle, so that the
    // comparison measures the method and not the Delta T models.
    const double rotationDegPerSecond = 0.00417807;
    lc.Longitude = -num("lng_dd_ge") +
                   (num("dt") - static_cast<double>(e.GetDeltaT()) * 86400.0) * rotationDegPerSecond;
    if (!e.LocalCircumstances(lc)) {
      ++failures;
      continue;
    }

    const std::string type = f[column("eclipse_type")];
    const double canonMagnitude = num("magnitude");
    // Central at the point, with a central phase long enough to tell its type.
    const bool central = type[0] != 'P' && num("duration_secs") >= 1.0;
    altitude.Add(static_cast<double>(lc.SA2) - num("sun_alt"));
    if (central) {
      const char expected = canonMagnitude >= 1 ? 'T' : 'A';
      if (lc.EclipseType != expected) ++typeMismatches;
      // On the terminator of a partial eclipse the local maximum is flat in time and
      // differs from the instant of greatest eclipse by design; on the axis it is sharp.
      maxTime.Add(static_cast<double>(lc.JD2 + e.GetDeltaT() - e.GetJDE()) * 86400.0);
      duration.Add(static_cast<double>(lc.JD3 - lc.JD1) * 86400.0 - num("duration_secs"));
      magnitude.Add(static_cast<double>(lc.Magnitude) - (1 + canonMagnitude) / 2);
    } else if (type[0] == 'P') {
      if (lc.EclipseType != 'P') ++typeMismatches;
      magnitude.Add(static_cast<double>(lc.Magnitude) - canonMagnitude);
    }
  }

  std::cout << "[ measured ] " << rows << " eclipses\n"
            << "[ measured ] local maximum - greatest eclipse: " << maxTime.Text("s") << "\n"
            << "[ measured ] central duration: " << duration.Text("s") << "\n"
            << "[ measured ] magnitude: " << magnitude.Text("") << "\n"
            << "[ measured ] Sun's altitude: " << altitude.Text("deg") << "\n";
  EXPECT_GT(rows, 600);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(typeMismatches, 0);
  // The canon lists times to the second, durations to 0.1 s, altitudes to 0.1 deg.
  EXPECT_LT(maxTime.Quantile(0.95), 3.0);
  EXPECT_LT(maxTime.Quantile(1.0), 10.0);
  EXPECT_LT(duration.Quantile(0.95), 0.5);
  EXPECT_LT(duration.Quantile(1.0), 1.0);
  EXPECT_LT(magnitude.Quantile(1.0), 0.001);
  EXPECT_LT(altitude.Quantile(1.0), 0.15);
}

}  // namespace
}  // namespace qv
