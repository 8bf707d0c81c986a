#pragma once
// NASA's Besselian elements 1900..2200 (Espenak & Meeus, Five Millennium Canon of Solar
// Eclipses) from the shared reference folder, one eclipse by its date, as a Table_12
// record with the canon's point of greatest eclipse and path width beside it.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "eclipses/FakeCatalogueRecord.h"
#include "support/CsvLine.h"
#include "time/Calendars.h"

namespace qv::test {

inline const std::string kNasaElementsFile =
    std::string(QV_SHARED_DIR) + "/reference/nasa/besselian-elements-1900-2200.csv";

struct TNasaEclipse {
  FakeCatalogueRecord Record;
  std::string Type;
  double LatDeg = 0, LonEastDeg = 0;  // canon's point of greatest eclipse
  double PathWidthKm = 0;             // 0 when none
  double DeltaTSeconds = 0;           // the canon's Delta T
};


// Every eclipse of the file (empty when it is missing), or the one of year-month-day.
inline std::vector<TNasaEclipse> NasaEclipses(int year = 0, int month = 0, int day = 0) {
  std::vector<TNasaEclipse> all;
  std::ifstream in(kNasaElementsFile);
  std::string line;
  if (!std::getline(in, line)) return all;
  const std::vector<std::string> header = SplitCsvLine(line);
  const auto column = [&](const char* name) {
    return static_cast<size_t>(std::find(header.begin(), header.end(), name) - header.begin());
  };
  while (std::getline(in, line)) {
    const std::vector<std::string> f = SplitCsvLine(line);
    if (f.size() < header.size()) continue;
    const auto num = [&](const char* name) { return std::stod(f[column(name)]); };
    if (year != 0 && (num("year") != year || num("month") != month || num("day") != day)) continue;

    TCalendarDate date;
    date.Year = static_cast<int>(num("year"));
    date.Month = static_cast<int>(num("month"));
    date.Day = static_cast<int>(num("day"));
    const double midnight = static_cast<double>(CalendarDateToJD(date));
    const std::string& ge = f[column("td_ge")];
    const double geHours = std::stod(ge.substr(0, 2)) + std::stod(ge.substr(3, 2)) / 60.0 +
                           std::stod(ge.substr(6, 2)) / 3600.0;
    const int t0 = static_cast<int>(num("t0"));
    // t0 is the whole hour nearest greatest eclipse: 0 h of the next day for a late one.
    const double jd0 = midnight + (geHours - t0 > 12 ? 1 : 0) + t0 / 24.0;
    TNasaEclipse e;
    e.Type = f[column("eclipse_type")];
    e.Record = FakeCatalogueRecord{{"JDE", midnight + geHours / 24.0},
                                   {"JD0", jd0},
                                   {"Saros", static_cast<int>(num("saros"))},
                                   {"k", static_cast<int>(num("luna_num"))},
                                   {"CatNo", static_cast<int>(num("cat_no"))},
                                   {"Type", e.Type},
                                   {"T0", t0},
                                   {"Gamma", num("gamma")},
                                   {"Magnitude", num("magnitude")},
                                   {"TanF1", num("tan_f1")},
                                   {"TanF2", num("tan_f2")}};
    for (int i = 0; i < 4; ++i) {
      e.Record.Set("X" + std::to_string(i), num(("x" + std::to_string(i)).c_str()));
      e.Record.Set("Y" + std::to_string(i), num(("y" + std::to_string(i)).c_str()));
    }
    for (int i = 0; i < 3; ++i) {
      e.Record.Set("d" + std::to_string(i), num(("d" + std::to_string(i)).c_str()));
      e.Record.Set("L1" + std::to_string(i), num(("l1" + std::to_string(i)).c_str()));
      e.Record.Set("L2" + std::to_string(i), num(("l2" + std::to_string(i)).c_str()));
    }
    e.Record.Set("M0", num("mu0"));
    e.Record.Set("M1", num("mu1"));
    e.LatDeg = num("lat_dd_ge");
    e.LonEastDeg = num("lng_dd_ge");
    e.PathWidthKm = num("path_width");
    e.DeltaTSeconds = num("dt");
    all.push_back(std::move(e));
  }
  return all;
}

// The eclipse of year-month-day; nothing when the file or the row is missing.
inline std::optional<TNasaEclipse> NasaEclipse(int year, int month, int day) {
  std::vector<TNasaEclipse> one = NasaEclipses(year, month, day);
  if (one.empty()) return std::nullopt;
  return std::move(one.front());
}

}  // namespace qv::test
