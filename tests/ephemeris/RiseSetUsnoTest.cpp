// Rise and set of the Sun and the Moon from the calculator against the USNO tables
// (reference/usno/rise-set.txt: body, east longitude, latitude, UT to the minute, r/s).
// USNO's horizon: the upper limb 34' below the true horizon, i.e. standard refraction,
// which corresponds to 10 deg C and 1010 mbar; the observer is set up so.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "ephemeris/EphemerisContext.h"
#include "ephemeris/RCSCalculator.h"

namespace qv {
namespace {

struct TUsnoEvent {
  double jdUT = 0;
  bool rise = false;
};

using TSite = std::tuple<std::string, int, int>;  // body, east longitude, latitude

// Julian day of a Gregorian date and time (Meeus, eq. 7.1); the file starts in 1750.
double GregorianJD(int y, int m, int d, int hour, int minute) {
  if (m <= 2) {
    y -= 1;
    m += 12;
  }
  const int a = y / 100;
  const int b = 2 - a + a / 4;
  return std::floor(365.25 * (y + 4716)) + std::floor(30.6001 * (m + 1)) + d + b - 1524.5 +
         (hour + minute / 60.0) / 24.0;
}

std::map<TSite, std::vector<TUsnoEvent>> ReadUsno(const std::string& path) {
  std::map<TSite, std::vector<TUsnoEvent>> sites;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream is(line);
    std::string body, when, kind;
    int lon = 0, lat = 0;
    if (!(is >> body >> lon >> lat >> when >> kind)) continue;
    int y, mo, d, h, mi;
    if (std::sscanf(when.c_str(), "%d-%d-%dT%d:%dZ", &y, &mo, &d, &h, &mi) != 5) continue;
    sites[{body, lon, lat}].push_back({GregorianJD(y, mo, d, h, mi), kind == "r"});
  }
  return sites;
}

// Differences (minutes) of the computed events from USNO's at one site, every
// `stride`-th day window computed; each USNO event inside a computed window is matched
// with the computed event of its kind. `unmatched` counts USNO events without one.
struct TSiteResult {
  std::vector<double> diffs;
  int unmatched = 0;
};

TSiteResult CompareSite(const TSite& site, const std::vector<TUsnoEvent>& events, TAltitudeMode mode,
                        const TObserverData& weather, int stride) {
  constexpr double kMinute = 1.0 / 1440.0;
  const auto& [body, lonEast, lat] = site;
  TEphemerisContext ctx;
  TRCSCalculator calc(ctx);
  TObserverData o = weather;
  o.SetGeoLatitude(DegToRad(static_cast<Real>(lat)));
  o.SetGeoLongitude(-DegToRad(static_cast<Real>(lonEast)));
  o.SetGeoElevation(0);
  calc.SetObserverData(o);
  calc.SetBody(body == "Sun" ? 10 : 9);
  calc.SetAltitudeMode(mode);

  TSiteResult result;
  const double firstDay = std::floor(events.front().jdUT - 0.5) + 0.5;
  for (double day = firstDay; day <= events.back().jdUT; day += stride) {
    calc.SetJDStart(day);
    calc.Calculate();
    std::vector<double> rises, sets;
    if (calc.GetRCount() > 0) rises.push_back(static_cast<double>(calc.GetJDR().GetJD()));
    if (calc.GetRCount() > 1) rises.push_back(static_cast<double>(calc.GetJDR().GetJD() + calc.GetDeltaR()));
    if (calc.GetSCount() > 0) sets.push_back(static_cast<double>(calc.GetJDS().GetJD()));
    if (calc.GetSCount() > 1) sets.push_back(static_cast<double>(calc.GetJDS().GetJD() + calc.GetDeltaS()));
    for (const TUsnoEvent& e : events) {
      // USNO times are rounded to the minute: leave out those that may belong to the
      // neighbouring window.
      if (e.jdUT < day + kMinute || e.jdUT > day + 1 - kMinute) continue;
      const std::vector<double>& found = e.rise ? rises : sets;
      double best = 1e9;
      for (double jd : found) best = std::min(best, std::fabs(jd - e.jdUT));
      if (best > 30 * kMinute) {
        ++result.unmatched;
        ADD_FAILURE() << body << " " << lonEast << " " << lat << (e.rise ? " rise " : " set ")
                      << "at JD " << e.jdUT << " not found";
        continue;
      }
      result.diffs.push_back(best / kMinute);
    }
  }
  std::sort(result.diffs.begin(), result.diffs.end());
  return result;
}

double ShareWithinAMinute(const std::vector<double>& sortedDiffs) {
  const auto within = std::count_if(sortedDiffs.begin(), sortedDiffs.end(), [](double m) { return m <= 1.0; });
  return sortedDiffs.empty() ? 0.0 : static_cast<double>(within) / static_cast<double>(sortedDiffs.size());
}

void PrintSite(const char* what, const TSite& site, const std::vector<double>& d) {
  const auto& [body, lonEast, lat] = site;
  std::printf("[ USNO     ] %-8s %-4s %4d %3d: n=%zu within 1 min %.1f %% median %.2f p95 %.2f max %.2f min\n",
              what, body.c_str(), lonEast, lat, d.size(), 100.0 * ShareWithinAMinute(d), d[d.size() / 2],
              d[d.size() * 95 / 100], d.back());
}

// The program's horizon with the almanacs' weather (10 deg C, 1010 mbar).
TEST(RiseSetUsno, SunAndMoonWithinAMinute) {
  const std::string path = std::string(QV_SHARED_DIR) + "/reference/usno/rise-set.txt";
  const auto sites = ReadUsno(path);
  if (sites.empty()) GTEST_SKIP() << "reference file missing: " << path;
  TObserverData weather;
  weather.SetTemperature(10);
  weather.SetPressure(1010);
  std::vector<double> all;
  for (const auto& [site, events] : sites) {
    const TSiteResult r = CompareSite(site, events, amHorizon, weather, 3);
    ASSERT_FALSE(r.diffs.empty());
    PrintSite("program", site, r.diffs);
    EXPECT_EQ(r.unmatched, 0);
    all.insert(all.end(), r.diffs.begin(), r.diffs.end());
  }
  std::sort(all.begin(), all.end());
  // Measured over all days of the file: 100 % within 1 min, median 0.25, p95 0.59,
  // max 0.81 min (the reference's rounding to the minute included).
  EXPECT_GE(ShareWithinAMinute(all), 0.99);
  EXPECT_LT(all.back(), 1.5);
}

// The almanac convention needs no weather of its own: with the observer's default
// weather (20 deg C) every day of every site, Sun and Moon, lies within a minute of USNO
// at each latitude of the file (15 N, 29 N, 60 N, 61 S).
TEST(RiseSetUsno, AlmanacConventionWithinAMinuteAtEveryLatitude) {
  const std::string path = std::string(QV_SHARED_DIR) + "/reference/usno/rise-set.txt";
  const auto sites = ReadUsno(path);
  if (sites.empty()) GTEST_SKIP() << "reference file missing: " << path;
  const TObserverData defaultWeather;
  for (const auto& [site, events] : sites) {
    const TSiteResult r = CompareSite(site, events, amAlmanac, defaultWeather, 1);
    ASSERT_FALSE(r.diffs.empty());
    PrintSite("almanac", site, r.diffs);
    const TSiteResult p = CompareSite(site, events, amHorizon, defaultWeather, 1);
    PrintSite("program", site, p.diffs);
    EXPECT_EQ(r.unmatched, 0);
    EXPECT_GE(ShareWithinAMinute(r.diffs), 0.995) << std::get<0>(site) << " " << std::get<2>(site);
    EXPECT_LT(r.diffs.back(), 1.5) << std::get<0>(site) << " " << std::get<2>(site);
  }
}

}  // namespace
}  // namespace qv
