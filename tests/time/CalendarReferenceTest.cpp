// Calendar arithmetic against outside authorities: the dates of JPL Horizons (Julian
// calendar before 1582 October 15) and the Julian days of the NASA eclipse canon.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "time/Calendars.h"

namespace qv {
namespace {

const std::filesystem::path kReference = std::filesystem::path(QV_SHARED_DIR) / "reference";

constexpr double kSecondsPerDay = 86400.0;

int MonthFromAbbreviation(const std::string& name) {
  static const char* const kNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int i = 0; i < 12; ++i)
    if (name == kNames[i]) return i + 1;
  return 0;
}

struct Stats {
  double median = 0, p95 = 0, max = 0;
};

Stats Summarize(std::vector<double> values) {
  Stats s;
  if (values.empty()) return s;
  std::sort(values.begin(), values.end());
  s.median = values[values.size() / 2];
  s.p95 = values[static_cast<size_t>(0.95 * static_cast<double>(values.size() - 1))];
  s.max = values.back();
  return s;
}

// Horizons lists the Moon every 10 days (14400 min) from 1500-Jan-01 00:00 UT, a Julian
// calendar date (JD 2268932.5), to 2500-Jan-01 across the change of 1582. Every listed
// date must convert to the JD of its place in that sequence, and back.
TEST(CalendarReference, HorizonsTenDaySequenceAcrossTheCalendarChange) {
  const auto path = kReference / "jpl" / "delta-t-1500-2500-horizons.txt";
  std::ifstream in(path);
  if (!in) GTEST_SKIP() << "reference file not found: " << path;

  std::string line;
  bool inData = false;
  long index = 0;
  int mismatches = 0;
  std::vector<double> errorsSeconds;
  while (std::getline(in, line)) {
    if (line.rfind("$$SOE", 0) == 0) { inData = true; continue; }
    if (line.rfind("$$EOE", 0) == 0) break;
    if (!inData) continue;
    int year = 0, day = 0, hour = 0, minute = 0;
    char month[4] = {};
    if (std::sscanf(line.c_str(), " %d-%3c-%d %d:%d", &year, month, &day, &hour, &minute) != 5)
      continue;
    TCalendarDate date;
    date.Year = AstronomicalToHistoricalYear(year);
    date.Month = MonthFromAbbreviation(month);
    date.Day = day;
    date.Hour = hour;
    date.Minute = minute;
    const Extended expected = 2268932.5L + 10.0L * static_cast<Extended>(index++);
    const double error = std::fabs(static_cast<double>(CalendarDateToJD(date) - expected));
    errorsSeconds.push_back(error * kSecondsPerDay);
    if (error > 1e-9 || !(JDToCalendarDate(expected, 0) == date)) {
      if (++mismatches <= 5) ADD_FAILURE() << "date differs: " << line.substr(0, 18);
    }
  }
  ASSERT_GT(index, 36000) << "Horizons rows not read";
  EXPECT_EQ(mismatches, 0);
  const Stats s = Summarize(errorsSeconds);
  std::printf("Horizons dates 1500..2500 (%ld rows): |JD error| median %.3g s, p95 %.3g s, "
              "max %.3g s\n", index, s.median, s.p95, s.max);
}

// The NASA canon of solar eclipses with Besselian elements gives the calendar date and
// the TD of greatest eclipse together with its Julian day to 0.001 d.
TEST(CalendarReference, NasaEclipseCanonJulianDays) {
  const auto path = kReference / "nasa" / "besselian-elements-1900-2200.csv";
  std::ifstream in(path);
  if (!in) GTEST_SKIP() << "reference file not found: " << path;

  std::string line;
  std::getline(in, line);  // header
  std::vector<double> errorsSeconds;
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::stringstream row(line);
    for (std::string f; std::getline(row, f, ',');) {
      if (f.size() >= 2 && f.front() == '"') f = f.substr(1, f.size() - 2);
      fields.push_back(f);
    }
    if (fields.size() < 22) continue;
    TCalendarDate date;
    date.Year = AstronomicalToHistoricalYear(std::stoi(fields[0]));
    date.Month = std::stoi(fields[1]);
    date.Day = std::stoi(fields[2]);
    if (std::sscanf(fields[3].c_str(), "%d:%d:%d", &date.Hour, &date.Minute, &date.Second) != 3)
      continue;
    const double canonJD = std::stod(fields[21]);
    errorsSeconds.push_back(
        std::fabs(static_cast<double>(CalendarDateToJD(date)) - canonJD) * kSecondsPerDay);
  }
  ASSERT_GT(errorsSeconds.size(), 600u) << "canon rows not read";
  const Stats s = Summarize(errorsSeconds);
  std::printf("NASA canon 1900..2200 (%zu eclipses): |JD - canon JD| median %.1f s, p95 %.1f s, "
              "max %.1f s (canon JD to 0.001 d = 43.2 s)\n",
              errorsSeconds.size(), s.median, s.p95, s.max);
  // The canon rounds its JD to 0.001 day and its time to the second, each from the
  // unrounded instant: together at most 43.2 s + 0.5 s apart.
  EXPECT_LE(s.max, 0.0005 * kSecondsPerDay + 0.5 + 0.01);
}

}  // namespace
}  // namespace qv
