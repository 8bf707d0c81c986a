#pragma once
// Shared by the accuracy tests: reference files of outside authorities (read from
// QV_SHARED_DIR), UT instants in ISO form, and difference statistics.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "time/Calendars.h"
#include "time/DeltaTModel.h"

namespace qv::testing {

inline std::string ReferencePath(const std::string& relative) {
  return std::string(QV_SHARED_DIR) + "/reference/" + relative;
}

// Lines of a reference file (comments starting with '#' dropped); empty when missing.
inline std::vector<std::string> ReadReferenceLines(const std::string& relative) {
  std::vector<std::string> lines;
  std::ifstream in(ReferencePath(relative));
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  return lines;
}

// "YYYY-MM-DDTHH:MM[:SS[.fff]]Z" (Gregorian, years >= 1) -> Julian day of that instant.
inline Real IsoToJD(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0;
  double s = 0;
  const int n = std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%lf", &y, &mo, &d, &h, &mi, &s);
  if (n < 5) ADD_FAILURE() << "not an ISO instant: " << text;
  TCalendarDate date;
  date.Year = y;
  date.Month = mo;
  date.Day = d;
  return CalendarDateToJD(date) + (h + (mi + s / 60.0) / 60.0) / 24.0;
}

// The program's Delta T (built-in table from 1620, long-term parabolas before): the
// reference files are UT, our instants TD.
inline Real TDToUT(Real jdTD) {
  static const TDeltaTModel model;
  return model.ConvertTDToUT(jdTD);
}

inline constexpr double kMinutesPerDay = 1440.0;

// Absolute differences in minutes, summarised as the reports want them.
class TDifferences {
 public:
  void Add(double minutes) { FValues.push_back(std::fabs(minutes)); }
  std::size_t Count() const { return FValues.size(); }
  double Quantile(double q) const {
    if (FValues.empty()) return 0;
    std::vector<double> v = FValues;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * (v.size() - 1) + 0.5)];
  }
  double Max() const { return FValues.empty() ? 0 : *std::max_element(FValues.begin(), FValues.end()); }
  double ShareWithin(double minutes) const {
    if (FValues.empty()) return 0;
    return static_cast<double>(std::count_if(FValues.begin(), FValues.end(),
                                             [&](double v) { return v <= minutes; })) /
           FValues.size();
  }
  void Print(const std::string& what) const {
    std::printf("[ accuracy ] %s: n=%zu median=%.3f min p95=%.3f min max=%.3f min within 1 min=%.1f%%\n",
                what.c_str(), Count(), Quantile(0.5), Quantile(0.95), Max(), 100.0 * ShareWithin(1.0));
  }

 private:
  std::vector<double> FValues;
};

// Nearest instant of `ours` (sorted) to jd, or NaN when empty.
inline Real Nearest(const std::vector<Real>& ours, Real jd) {
  if (ours.empty()) return NAN;
  auto it = std::lower_bound(ours.begin(), ours.end(), jd);
  if (it == ours.end()) return ours.back();
  if (it == ours.begin()) return *it;
  return (jd - *(it - 1) < *it - jd) ? *(it - 1) : *it;
}

}  // namespace qv::testing
