#pragma once
// Readers of the JPL Horizons reference files used by the planet accuracy tests, and the
// statistics they report. The files live under QV_SHARED_DIR/reference/jpl and are never
// copied into the repository.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace qv::test {

inline std::string SharedFile(const std::string& relative) {
  return std::string(QV_SHARED_DIR) + "/" + relative;
}

// Julian day of a Gregorian calendar date at 0h plus `dayFraction` (Meeus, eq. 7.1).
inline double GregorianJD(int year, int month, double day) {
  if (month <= 2) {
    year -= 1;
    month += 12;
  }
  const int a = year / 100;
  const int b = 2 - a + a / 4;
  return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + b - 1524.5;
}

// One data row of a Horizons table: the UT instant and the numbers after the date and
// the two marker columns.
struct THorizonsRow {
  double jdUT = 0;
  std::vector<double> values;
};

// Parses " 2010-Jan-01 00:00 <markers> v1 v2 ..." rows between $$SOE and $$EOE. Rows
// before 1583 (Julian calendar in Horizons) are skipped. Returns an empty list when the
// file cannot be read.
inline std::vector<THorizonsRow> ReadHorizonsRows(const std::string& path) {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::vector<THorizonsRow> rows;
  std::ifstream in(path);
  std::string line;
  bool inData = false;
  while (std::getline(in, line)) {
    if (line.rfind("$$SOE", 0) == 0) {
      inData = true;
      continue;
    }
    if (line.rfind("$$EOE", 0) == 0) break;
    if (!inData || line.size() < 22) continue;
    const int year = std::stoi(line.substr(1, 4));
    if (year < 1583) continue;
    const std::string monthName = line.substr(6, 3);
    const int month = static_cast<int>(std::find(kMonths, kMonths + 12, monthName) - kMonths) + 1;
    const int day = std::stoi(line.substr(10, 2));
    const int hour = std::stoi(line.substr(13, 2));
    const int minute = std::stoi(line.substr(16, 2));
    THorizonsRow row;
    row.jdUT = GregorianJD(year, month, day + (hour + minute / 60.0) / 24.0);
    std::istringstream numbers(line.substr(21));
    double v;
    while (numbers >> v) row.values.push_back(v);
    rows.push_back(std::move(row));
  }
  return rows;
}

// Delta T (TDB - UT, days) as Horizons models it, interpolated linearly in the 10-day
// table of reference/jpl/delta-t-1500-2500-horizons.txt (last column, seconds).
class THorizonsDeltaT {
 public:
  bool Load() {
    for (const THorizonsRow& r : ReadHorizonsRows(SharedFile("reference/jpl/delta-t-1500-2500-horizons.txt"))) {
      if (r.values.empty()) continue;
      FJD.push_back(r.jdUT);
      FSeconds.push_back(r.values.back());
    }
    return FJD.size() > 1;
  }
  double Days(double jdUT) const {
    auto it = std::upper_bound(FJD.begin(), FJD.end(), jdUT);
    std::size_t i = std::clamp<std::size_t>(static_cast<std::size_t>(it - FJD.begin()), 1, FJD.size() - 1);
    const double f = (jdUT - FJD[i - 1]) / (FJD[i] - FJD[i - 1]);
    return (FSeconds[i - 1] + f * (FSeconds[i] - FSeconds[i - 1])) / 86400.0;
  }

 private:
  std::vector<double> FJD, FSeconds;
};

// Median, 95th percentile and maximum of a sample.
struct TErrorFigures {
  double median = 0, p95 = 0, max = 0;
  std::size_t count = 0;
};

inline TErrorFigures Figures(std::vector<double> sample) {
  TErrorFigures f;
  f.count = sample.size();
  if (sample.empty()) return f;
  std::sort(sample.begin(), sample.end());
  f.median = sample[sample.size() / 2];
  f.p95 = sample[std::min(sample.size() - 1, sample.size() * 95 / 100)];
  f.max = sample.back();
  return f;
}

}  // namespace qv::test
