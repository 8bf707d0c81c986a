#pragma once
// Shared code of the reduction-frame, Sun and Moon tests: angle comparisons, percentiles and
// a reader of JPL Horizons observer tables (rows between $$SOE and $$EOE).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "time/Numeric.h"

namespace qv::frametest {

inline constexpr double kArcsec = 1.0 / 3600.0;                  // degrees
inline constexpr double kRadPerArcsec = 4.8481368110953599e-6;   // radians

// Great-circle separation of two places (radians in), arcseconds out (haversine form,
// exact for small angles; wraps at 360 degrees by construction).
inline double SeparationArcsec(double ra1, double dec1, double ra2, double dec2) {
  const double s1 = std::sin((dec2 - dec1) / 2), s2 = std::sin((ra2 - ra1) / 2);
  const double h = s1 * s1 + std::cos(dec1) * std::cos(dec2) * s2 * s2;
  return 2 * std::asin(std::sqrt(h)) / kRadPerArcsec;
}

// Difference a - b of two angles in degrees, wrapped into (-180, 180].
inline double AngleDiffDeg(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

struct TStats {
  double Median = 0, P95 = 0, Max = 0;
  std::size_t Count = 0;
};

inline TStats Summarize(std::vector<double> v) {
  TStats s;
  if (v.empty()) return s;
  std::sort(v.begin(), v.end());
  s.Count = v.size();
  s.Median = v[v.size() / 2];
  s.P95 = v[static_cast<std::size_t>(0.95 * static_cast<double>(v.size() - 1))];
  s.Max = v.back();
  return s;
}

// Julian day of a calendar date (Julian calendar before 1582 October 15, as Horizons
// prints it; Meeus, Astronomical Algorithms, ch. 7).
inline double CalendarToJD(int year, int month, double day) {
  const bool gregorian = year > 1582 || (year == 1582 && (month > 10 || (month == 10 && day >= 15)));
  if (month <= 2) {
    year -= 1;
    month += 12;
  }
  double b = 0;
  if (gregorian) {
    const int a = static_cast<int>(std::floor(year / 100.0));
    b = 2 - a + std::floor(a / 4.0);
  }
  return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + b - 1524.5;
}

// One row of a Horizons observer table: the UT instant and the numbers that follow
// the date and the solar/lunar presence flags.
struct THorizonsRow {
  double JDUT = 0;
  std::vector<double> Values;
};

inline std::string SharedFile(const std::string& relative) { return std::string(QV_SHARED_DIR) + "/" + relative; }

inline bool FileExists(const std::string& path) { return std::ifstream(path).good(); }

inline std::vector<THorizonsRow> ReadHorizons(const std::string& path) {
  static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::vector<THorizonsRow> rows;
  std::ifstream in(path);
  std::string line;
  bool data = false;
  while (std::getline(in, line)) {
    if (line.find("$$SOE") != std::string::npos) { data = true; continue; }
    if (line.find("$$EOE") != std::string::npos) break;
    if (!data || line.size() < 20) continue;
    int y = 0, d = 0, hh = 0, mm = 0;
    char mon[4] = {};
    if (std::sscanf(line.c_str() + 1, "%d-%3s-%d %d:%d", &y, mon, &d, &hh, &mm) != 5) continue;
    int month = 0;
    for (int i = 0; i < 12; ++i)
      if (std::strncmp(mon, kMonths[i], 3) == 0) month = i + 1;
    THorizonsRow row;
    row.JDUT = CalendarToJD(y, month, d + (hh + mm / 60.0) / 24.0);
    std::istringstream fields(line.substr(18));
    std::string token;
    while (fields >> token) {
      char* end = nullptr;
      const double x = std::strtod(token.c_str(), &end);
      if (end != token.c_str() && *end == '\0') row.Values.push_back(x);
    }
    rows.push_back(row);
  }
  return rows;
}

// Delta T as JPL Horizons models it (the TDB-UT column of the delta-t reference file,
// every 10 days 1500..2500), interpolated linearly; seconds.
class THorizonsDeltaT {
 public:
  explicit THorizonsDeltaT(const std::vector<THorizonsRow>& rows) {
    for (const auto& r : rows) FValues.push_back({r.JDUT, r.Values.back()});
    std::sort(FValues.begin(), FValues.end());
  }
  bool IsEmpty() const { return FValues.empty(); }
  double Seconds(double jd) const {
    auto hi = std::lower_bound(FValues.begin(), FValues.end(), std::make_pair(jd, -1e300));
    if (hi == FValues.begin()) return hi->second;
    if (hi == FValues.end()) return FValues.back().second;
    const auto lo = hi - 1;
    return lo->second + (hi->second - lo->second) * (jd - lo->first) / (hi->first - lo->first);
  }

 private:
  std::vector<std::pair<double, double>> FValues;
};

}  // namespace qv::frametest
