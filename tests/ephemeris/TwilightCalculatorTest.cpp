// Twilight of a night against astronomy-engine's altitude search
// (tests/ephemeris/data/twilight-astronomy-engine.txt, made by
// tools/make_twilight_reference.js): the instants the Sun's centre crosses -6, -12 and
// -18 deg, topocentric, without refraction, at six places through 2026, every night at
// 60..78 deg N (white nights, midnight sun, polar night and their edges).
//
// Tolerance 30 s per instant; every crossing of the file must be found and no other.
// Near the edges of a white night or the polar night the Sun only grazes an altitude,
// where a tiny difference of place becomes minutes: those crossings (the Sun's altitude
// changing by less than 1' in 10 minutes around them) are matched but not timed.
#include <gtest/gtest.h>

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
#include "ephemeris/TwilightCalculator.h"

namespace qv {
namespace {

constexpr double kSecond = 1.0 / 86400.0;

struct TReferencePlace {
  double Latitude = 0, Longitude = 0, Height = 0;  // degrees, east longitude, metres
  int First = 0, Nights = 0, Step = 1;
  std::string Name;
};

// A crossing: latitude, night (day of 2026), altitude (deg), dusk, instant.
using TKey = std::tuple<double, int, int, bool>;

struct TReference {
  std::vector<TReferencePlace> Places;
  std::map<TKey, double> Crossings;
};

double JD2026(int day) { return 2461041.5 + day; }

TReference ReadReference() {
  TReference ref;
  std::ifstream in(std::string(QV_SOURCE_DIR) + "/tests/ephemeris/data/twilight-astronomy-engine.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream is(line);
    if (line.rfind("place ", 0) == 0) {
      std::string word;
      TReferencePlace p;
      is >> word >> p.Latitude >> p.Longitude >> p.Height >> p.First >> p.Nights >> p.Step >> p.Name;
      ref.Places.push_back(p);
      continue;
    }
    double lat = 0, lon = 0, height = 0, jd = 0;
    int altitude = 0;
    std::string date, kind;
    if (!(is >> lat >> lon >> height >> date >> altitude >> kind >> jd)) continue;
    int year = 0, month = 0, day = 0;
    std::sscanf(date.c_str(), "%d-%d-%d", &year, &month, &day);
    static constexpr int kDaysBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int night = kDaysBefore[month - 1] + day - 1;
    ref.Crossings[{lat, night, altitude, kind == "dusk"}] = jd;
  }
  return ref;
}

TObserverData Observer(double latitude, double eastLongitude, double height) {
  TObserverData o;
  o.SetGeoLatitude(DegToRad(static_cast<Real>(latitude)));
  o.SetGeoLongitude(-DegToRad(static_cast<Real>(eastLongitude)));
  o.SetGeoElevation(height);
  return o;
}

TEST(TwilightCalculator, DuskAndDawnAgreeWithAnIndependentAltitudeSearch) {
  const TReference ref = ReadReference();
  ASSERT_EQ(ref.Places.size(), 6u);
  ASSERT_GT(ref.Crossings.size(), 3000u);
  TEphemerisContext ctx;
  int timed = 0, grazing = 0, missing = 0, extra = 0;
  double largest = 0;
  std::string worst;
  for (const TReferencePlace& place : ref.Places) {
    TTwilightCalculator calculator(ctx);
    calculator.SetObserver(Observer(place.Latitude, place.Longitude, place.Height), {}, {});
    for (int n = place.First; n < place.First + place.Nights; n += place.Step) {
      const TTwilightNight night = calculator.Night(calculator.MeanLocalNoon(JD2026(n)));
      for (int i = 0; i < 3; ++i) {
        const int altitude = -6 * (i + 1);
        for (const bool dusk : {true, false}) {
          const TNightEvent& ours = night.Sun[static_cast<std::size_t>(dusk ? tweCivilDusk + i : tweCivilDawn - i)];
          const auto theirs = ref.Crossings.find({place.Latitude, n, altitude, dusk});
          const std::string what = place.Name + " night " + std::to_string(n) + " " + std::to_string(altitude) +
                                   (dusk ? " dusk" : " dawn");
          if (theirs == ref.Crossings.end()) {
            if (ours.Occurs()) {
              ++extra;
              ADD_FAILURE() << what << ": not in the reference";
            }
            continue;
          }
          if (!ours.Occurs()) {
            ++missing;
            ADD_FAILURE() << what << ": missing";
            continue;
          }
          const double at = theirs->second;
          const double change = std::abs(calculator.SunAltitude(at + 300 * kSecond) -
                                         calculator.SunAltitude(at - 300 * kSecond));
          if (change < DegToRad(1.0 / 60.0)) {
            ++grazing;
            continue;
          }
          ++timed;
          const double difference = std::abs(static_cast<double>(ours.JD) - at) / kSecond;
          if (difference > largest) {
            largest = difference;
            worst = what;
          }
          EXPECT_LT(difference, 30.0) << what;
        }
      }
    }
  }
  EXPECT_EQ(missing, 0);
  EXPECT_EQ(extra, 0);
  std::printf("twilight: %d crossings within %.2f s (largest: %s), %d grazing ones matched\n", timed, largest,
              worst.c_str(), grazing);
}

// What a night shows where an event does not occur, and the dark time with and without
// the Moon (2026: full moon January 3, new moon January 18).
TEST(TwilightCalculator, NightsWithoutAnEventSayWhereTheSunStays) {
  TEphemerisContext ctx;
  struct Case {
    const char* Name;
    double Latitude, Longitude;
    int Day;  // of 2026
    TTwilightEvent Event;
    TNightEventState State;
  } const cases[] = {
      {"Tromso midsummer: no sunset", 69.6496, 18.956, 171, tweSunset, nesAlwaysAbove},
      {"Tromso midsummer: no civil dusk", 69.6496, 18.956, 171, tweCivilDusk, nesAlwaysAbove},
      {"Berlin midsummer: no astronomical dusk", 52.52, 13.405, 171, tweAstronomicalDusk, nesAlwaysAbove},
      {"Berlin midsummer: nautical dusk", 52.52, 13.405, 171, tweNauticalDusk, nesOccurs},
      {"Longyearbyen midwinter: no sunrise", 78.2232, 15.6267, 354, tweSunrise, nesAlwaysBelow},
      {"Longyearbyen midwinter: no civil dawn", 78.2232, 15.6267, 354, tweCivilDawn, nesAlwaysBelow},
      {"Longyearbyen midwinter: nautical dawn", 78.2232, 15.6267, 354, tweNauticalDawn, nesOccurs},
      {"Sydney midwinter: astronomical dawn", -33.8688, 151.2093, 171, tweAstronomicalDawn, nesOccurs},
  };
  for (const Case& c : cases) {
    TTwilightCalculator calculator(ctx);
    calculator.SetObserver(Observer(c.Latitude, c.Longitude, 0), {DegToRad(-0.8333), false}, {});
    const TTwilightNight night = calculator.Night(calculator.MeanLocalNoon(JD2026(c.Day)));
    EXPECT_EQ(night.Sun[c.Event].State, c.State) << c.Name;
  }
}

TEST(TwilightCalculator, DarkTimeWithoutTheMoonLiesInTheAstronomicalNight) {
  TEphemerisContext ctx;
  TTwilightCalculator calculator(ctx);
  TRCSCalculator moonTable(ctx);
  const TObserverData berlin = Observer(52.52, 13.405, 34);
  moonTable.SetObserverData(berlin);
  moonTable.SetBody(9);
  // The Moon's horizon as the rise/set table takes it, so that both tables agree.
  const Real moonHorizon = moonTable.ThresholdAltitude(berlin.GetPressure(), berlin.GetTemperature());
  calculator.SetObserver(berlin, {DegToRad(-0.8333), false}, {moonHorizon, false});

  const TTwilightNight full = calculator.Night(calculator.MeanLocalNoon(JD2026(2)));
  const TTwilightNight fresh = calculator.Night(calculator.MeanLocalNoon(JD2026(17)));
  EXPECT_NEAR(static_cast<double>(full.AstronomicalNight), 0.5, 0.02);  // January at 52 deg N: about 12 hours
  EXPECT_LT(full.DarkWithoutMoonLength, 0.01) << "the full moon is up all night";
  EXPECT_NEAR(static_cast<double>(fresh.DarkWithoutMoonLength), static_cast<double>(fresh.AstronomicalNight), 0.01)
      << "the new moon is down all night";
  for (const TTwilightNight* night : {&full, &fresh})
    for (const TDarkWindow& w : night->DarkWithoutMoon) {
      EXPECT_GE(w.Start, night->Sun[tweAstronomicalDusk].JD - kSecond);
      EXPECT_LE(w.Stop, night->Sun[tweAstronomicalDawn].JD + kSecond);
    }

  // Moonrise and moonset as the rise/set table finds them, to a second.
  for (int day = 0; day < 30; ++day) {
    const TTwilightNight night = calculator.Night(calculator.MeanLocalNoon(JD2026(day)));
    for (const Real rise : night.Moonrises) {
      moonTable.SetJDStart(rise - 0.1);
      moonTable.Calculate();
      ASSERT_GT(moonTable.GetRCount(), 0);
      EXPECT_NEAR(static_cast<double>(moonTable.GetJDR().GetJD()), static_cast<double>(rise), 2 * kSecond) << day;
    }
  }
}

}  // namespace
}  // namespace qv
