// Rise and set of the Sun and the Moon at 60, 70 and 80 deg N and S against the Swiss
// Ephemeris (JPL DE431), from tests/ephemeris/data/rise-set-swisseph.txt, which
// tools/make_rise_set_reference.sh makes with tools/swisseph_rise_set.c.
//
// Both sides use one convention: the instant the centre's true topocentric altitude
// crosses the threshold in the file's header (-0.8333 deg). Ours runs in the critical-
// altitude mode with the critical apparent altitude whose Bennett refraction gives that
// threshold, so the ephemerides and the searches alone are compared. (The program's
// default horizon puts the centre 0.25 deg below the refracted horizon of the observer's
// weather; against almanacs that differs by the conventions, see RCSCalculator.h.)
//
// Tolerance, per event: 10 s plus the time the body needs to change its altitude by 4":
//   - our search fits parabolas to hourly samples of the altitude, up to about 2 s off;
//   - our Delta T in 2024 is the program's extrapolation, 74.4 s against the observed
//     69.1 s of the reference, which moves the Moon by up to 2.7" along its path; the
//     lunar theory adds about 1" against DE431;
//   - near the horizon an altitude difference becomes a time difference divided by the
//     altitude's rate, which is tiny where the body only grazes the horizon at high
//     latitudes; there the 4" term dominates,
// and never more than a minute. Measured: all within 4 s (28 % of the tolerance) but for
// the Moon at 80 N on 2024-11-27, which rises and sets within 15 minutes, barely above
// the horizon: 24 s (40 %). Every event of the file must be found, and no other on its
// days (on 2024-04-12 at 80 N the Sun rises at 0:24 and again at 23:37).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ephemeris/BennettRefraction.h"
#include "ephemeris/EphemerisContext.h"
#include "ephemeris/Moon.h"
#include "ephemeris/ObserverFrame.h"
#include "ephemeris/RCSCalculator.h"
#include "ephemeris/Sun.h"

namespace qv {
namespace {

constexpr double kSecond = 1.0 / 86400.0;  // day
constexpr double kArcsec = 4.8481368110953599e-6;  // radians

struct TReferenceEvent {
  std::string body;  // "Sun", "Moon"
  bool rise = false;
  double jdUT = 0;
};

struct TReference {
  double thresholdDeg = 0;
  // Events by place (latitude, east longitude, degrees).
  std::map<std::pair<double, double>, std::vector<TReferenceEvent>> places;
};

TReference ReadReference(const std::string& path) {
  TReference ref;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind('#', 0) == 0) {
      const auto at = line.find("altitude ");
      if (at != std::string::npos) ref.thresholdDeg = std::stod(line.substr(at + 9));
      continue;
    }
    std::istringstream is(line);
    double lat = 0, lon = 0;
    TReferenceEvent e;
    std::string kind, when;
    if (is >> lat >> lon >> e.body >> kind >> when >> e.jdUT) {
      e.rise = kind == "r";
      ref.places[{lat, lon}].push_back(e);
    }
  }
  return ref;
}

// The critical apparent altitude (radians) whose true altitude is `threshold`.
Real CriticalAltitudeFor(Real threshold, Real pressure, Real temperature) {
  Real lo = threshold, hi = threshold + DegToRad(2.0);
  for (int i = 0; i < 100; ++i) {
    const Real mid = (lo + hi) / 2;
    if (mid - BennettRefraction(pressure, temperature, mid) < threshold) lo = mid;
    else hi = mid;
  }
  return (lo + hi) / 2;
}

// Rate of the body's true topocentric altitude (radians per day) at an instant.
double AltitudeRate(TEphemerisContext& ctx, const TObserverData& o, bool sun, double jd) {
  const auto altitude = [&](double t) {
    const TObserverFrame f = SetupObserverFrame(ctx, o.GetGeoLatitude(), o.GetGeoLongitude(),
                                                o.GetGeoElevation(), o.GetTemperature(),
                                                o.GetPressure(), t);
    return sun ? SunHorizontal(ctx, f).Altitude : MoonHorizontal(ctx, f).Altitude;
  };
  return (altitude(jd + 30 * kSecond) - altitude(jd - 30 * kSecond)) / (60 * kSecond);
}

TEST(RiseSetSwissEphemeris, HighLatitudesAgreeInTheSameConvention) {
  const std::string path = std::string(QV_SOURCE_DIR) + "/tests/ephemeris/data/rise-set-swisseph.txt";
  const TReference ref = ReadReference(path);
  ASSERT_FALSE(ref.places.empty()) << "reference file missing or empty: " << path;
  ASSERT_NEAR(ref.thresholdDeg, -0.8333, 1e-3);

  int compared = 0;
  for (const auto& [place, events] : ref.places) {
    TEphemerisContext ctx;
    TRCSCalculator calc(ctx);
    TObserverData o;  // the observer's default weather: 20 deg C, 1010 mbar
    o.SetGeoLatitude(DegToRad(static_cast<Real>(place.first)));
    o.SetGeoLongitude(-DegToRad(static_cast<Real>(place.second)));
    o.SetGeoElevation(0);
    calc.SetObserverData(o);
    calc.SetAltitudeMode(amCriticalAlt);
    calc.SetCriticalAlt(CriticalAltitudeFor(DegToRad(static_cast<Real>(ref.thresholdDeg)),
                                            o.GetPressure(), o.GetTemperature()));

    // The UT days of the file's events, each searched as one window from 0:00 UT.
    std::map<double, std::vector<TReferenceEvent>> days;
    for (const TReferenceEvent& e : events) days[std::floor(e.jdUT - 0.5) + 0.5].push_back(e);
    double worstSeconds = 0, worstShare = 0;
    for (const auto& [day, expected] : days) {
      for (const bool sun : {true, false}) {
        calc.SetBody(sun ? 10 : 9);
        calc.SetJDStart(day);
        calc.Calculate();
        for (const bool rise : {true, false}) {
          std::vector<double> ours, theirs;
          const int count = rise ? calc.GetRCount() : calc.GetSCount();
          const TDate& first = rise ? calc.GetJDR() : calc.GetJDS();
          if (count > 0) ours.push_back(static_cast<double>(first.GetJD()));
          if (count > 1)
            ours.push_back(static_cast<double>(first.GetJD() + (rise ? calc.GetDeltaR() : calc.GetDeltaS())));
          for (const TReferenceEvent& e : expected)
            if (e.rise == rise && (e.body == "Sun") == sun) theirs.push_back(e.jdUT);
          std::sort(theirs.begin(), theirs.end());
          const std::string what = std::string(sun ? "Sun" : "Moon") + (rise ? " rise" : " set") +
                                   " at " + std::to_string(place.first) + " deg, day JD " +
                                   std::to_string(day);
          ASSERT_EQ(ours.size(), theirs.size()) << what;
          for (size_t i = 0; i < ours.size(); ++i) {
            const double dt = std::fabs(ours[i] - theirs[i]);
            const double rate = std::fabs(AltitudeRate(ctx, o, sun, theirs[i]));
            const double tolerance = std::min(10 * kSecond + 4 * kArcsec / rate, 60 * kSecond);
            EXPECT_LE(dt, tolerance) << what << ": " << dt / kSecond << " s, tolerance "
                                     << tolerance / kSecond << " s";
            worstSeconds = std::max(worstSeconds, dt / kSecond);
            worstShare = std::max(worstShare, dt / tolerance);
            ++compared;
          }
        }
      }
    }
    std::printf("[ Swiss    ] %+5.1f %+5.1f: %zu days, largest %.1f s, %.0f %% of its tolerance\n",
                place.first, place.second, days.size(), worstSeconds, 100 * worstShare);
  }
  EXPECT_GT(compared, 400);
}

}  // namespace
}  // namespace qv
