#include "ephemeris/TwilightCalculator.h"

#include <algorithm>
#include <cmath>

#include "ephemeris/BodyCodes.h"
#include "ephemeris/EventSearch.h"
#include "ephemeris/HorizontalCoordinates.h"
#include "ephemeris/Moon.h"
#include "ephemeris/TopocentricPlace.h"

namespace qv {

namespace {

constexpr Real kTwilightHour = 1.0 / 24.0;
// Crossings to 0.1 s; extremes to about a second (the altitude is flat there).
constexpr Real kCrossingTolerance = 0.1 / 86400.0;
constexpr Real kExtremumTolerance = 1.0 / 86400.0;
constexpr Real kDerivativeStep = 60.0 / 86400.0;
constexpr Real kAstronomicalUnitKm = 149597870.7;
constexpr Real kSunRadiusAU = 696000.0 / kAstronomicalUnitKm;
constexpr Real kMoonRadiusAU = 0.2725076 * 6378.137 / kAstronomicalUnitKm;

// One crossing of an altitude, going down (a set, a dusk) or up.
struct TCrossing {
  Real JD;
  bool Rising;
};

// The instants where an altitude function turns, with the night's ends: between two
// neighbours it rises or falls throughout.
std::vector<Real> MonotonicBreaks(const TimeFunction& altitude, Real start, Real stop) {
  std::vector<Real> breaks{start};
  ScanExtrema(altitude, start, stop, kTwilightHour, kExtremumTolerance, kDerivativeStep,
              [&](Real jd, bool) {
                if (jd > breaks.back() && jd < stop) breaks.push_back(jd);
              });
  breaks.push_back(stop);
  return breaks;
}

// Every crossing of `level` by a function sampled at `values` (its value at each break).
std::vector<TCrossing> Crossings(const TimeFunction& altitude, const std::vector<Real>& breaks,
                                 const std::vector<Real>& values, Real level) {
  std::vector<TCrossing> result;
  const auto f = [&](Real t) { return altitude(t) - level; };
  for (std::size_t i = 0; i + 1 < breaks.size(); ++i) {
    const Real a = values[i] - level, b = values[i + 1] - level;
    if ((a < 0) == (b < 0)) continue;
    if (const auto root = FindRoot(f, breaks[i], breaks[i + 1], kCrossingTolerance))
      result.push_back({*root, b > a});
  }
  return result;
}

// The intervals of [start, stop] where a function is below `level`, from its crossings.
std::vector<TDarkWindow> BelowIntervals(bool belowAtStart, const std::vector<TCrossing>& crossings,
                                        Real start, Real stop) {
  std::vector<TDarkWindow> result;
  bool below = belowAtStart;
  Real from = start;
  for (const TCrossing& c : crossings) {
    if (below && c.Rising) {
      if (c.JD > from) result.push_back({from, c.JD});
      below = false;
    } else if (!below && !c.Rising) {
      from = c.JD;
      below = true;
    }
  }
  if (below && stop > from) result.push_back({from, stop});
  return result;
}

std::vector<TDarkWindow> Intersection(const std::vector<TDarkWindow>& a, const std::vector<TDarkWindow>& b) {
  std::vector<TDarkWindow> result;
  for (const TDarkWindow& x : a)
    for (const TDarkWindow& y : b) {
      const Real from = std::max(x.Start, y.Start), to = std::min(x.Stop, y.Stop);
      if (to > from) result.push_back({from, to});
    }
  std::sort(result.begin(), result.end(), [](const TDarkWindow& p, const TDarkWindow& q) { return p.Start < q.Start; });
  return result;
}

Real Length(const std::vector<TDarkWindow>& windows) {
  Real sum = 0;
  for (const TDarkWindow& w : windows) sum += w.Stop - w.Start;
  return sum;
}

// A dusk (the first crossing going down) or a dawn (the last going up), or where the Sun
// stays without one: a night without a dusk begins below the altitude (it never came up
// that high) or stays above it; a night without a dawn ends below it or never got below.
// `start` and `end` are the altitudes at the night's start and end.
TNightEvent EventOf(const std::vector<TCrossing>& crossings, bool rising, Real start, Real end, Real level) {
  TNightEvent event;
  for (const TCrossing& c : crossings) {
    if (c.Rising != rising) continue;
    if (!rising && event.Occurs()) continue;  // the first dusk
    event.State = nesOccurs;
    event.JD = c.JD;
  }
  if (event.Occurs()) return event;
  event.State = (rising ? end : start) < level ? nesAlwaysBelow : nesAlwaysAbove;
  return event;
}

}  // namespace

TTwilightCalculator::TTwilightCalculator(TEphemerisContext& context)
    : FContext(context), FSunTrack(context, tiSun), FMoonTrack(context, tiMoon) {
  SetObserver(FObserver, {}, {});
}

void TTwilightCalculator::SetObserver(const TObserverData& observer, TRiseSetHorizon sun, TRiseSetHorizon moon) {
  FObserver = observer;
  FObserver.SetOnChanged(nullptr);
  FSunHorizon = sun;
  FMoonHorizon = moon;
  FFrames.SetObserver(FContext, FObserver.GetGeoLatitude(), FObserver.GetGeoLongitude(),
                      FObserver.GetGeoElevation(), FObserver.GetTemperature(), FObserver.GetPressure());
}

Real TTwilightCalculator::MeanLocalNoon(Real midnightUT) const {
  // Longitude positive west: noon comes later west of Greenwich.
  return midnightUT + 0.5 + static_cast<Real>(FObserver.GetGeoLongitude()) / (2.0 * kPi);
}

Real TTwilightCalculator::Altitude(TApparentPlaceTrack& track, Real jdUT, Real* distanceAU) {
  const TObserverFrame frame = FFrames.At(jdUT);
  const TSpherical geocentric = track.At(frame.JDTD);
  Real ra = 0, dec = 0, azimuth = 0, altitude = 0;
  TopocentricPlace(frame, geocentric.Lon, geocentric.Lat, geocentric.Dist, ra, dec);
  EquatorialToHorizontal(FContext, frame, ra, dec, azimuth, altitude);
  if (distanceAU) *distanceAU = geocentric.Dist;
  return altitude;
}

Real TTwilightCalculator::SunAltitude(Real jdUT) { return Altitude(FSunTrack, jdUT, nullptr); }
Real TTwilightCalculator::MoonAltitude(Real jdUT) { return Altitude(FMoonTrack, jdUT, nullptr); }

Real TTwilightCalculator::MoonIlluminated(Real jdUT) {
  Real phaseAngle = 0, illuminated = 0;
  MoonPhase(FContext, FFrames.At(jdUT).JDTD, phaseAngle, illuminated);
  return illuminated;
}

TTwilightNight TTwilightCalculator::Night(Real noonUT) {
  TTwilightNight night;
  night.Start = noonUT;
  night.Stop = noonUT + 1.0;

  // The Sun: its centre for the twilights, its centre or upper limb for rise and set.
  const TimeFunction sun = [this](Real t) { return SunAltitude(t); };
  const std::vector<Real> sunBreaks = MonotonicBreaks(sun, night.Start, night.Stop);
  std::vector<Real> sunValues;
  for (Real t : sunBreaks) sunValues.push_back(sun(t));
  const auto lowIt = std::min_element(sunValues.begin(), sunValues.end());
  night.SunLowest = sunBreaks[static_cast<std::size_t>(lowIt - sunValues.begin())];
  night.SunLowestAltitude = *lowIt;

  const TimeFunction sunRiseSet = [this](Real t) {
    Real distance = 0;
    const Real altitude = Altitude(FSunTrack, t, &distance);
    return FSunHorizon.UpperLimb && distance > 0 ? altitude + std::asin(kSunRadiusAU / distance) : altitude;
  };
  std::vector<Real> limbValues = sunValues;
  if (FSunHorizon.UpperLimb)
    for (std::size_t i = 0; i < sunBreaks.size(); ++i) limbValues[i] = sunRiseSet(sunBreaks[i]);
  const std::vector<TCrossing> riseSet = Crossings(sunRiseSet, sunBreaks, limbValues, FSunHorizon.Altitude);
  night.Sun[tweSunset] = EventOf(riseSet, false, limbValues.front(), limbValues.back(), FSunHorizon.Altitude);
  night.Sun[tweSunrise] = EventOf(riseSet, true, limbValues.front(), limbValues.back(), FSunHorizon.Altitude);

  std::vector<TDarkWindow> sunDark;
  for (int i = 0; i < 3; ++i) {
    const Real level = kTwilightAltitudes[static_cast<std::size_t>(i)];
    const std::vector<TCrossing> crossings = Crossings(sun, sunBreaks, sunValues, level);
    night.Sun[static_cast<std::size_t>(tweCivilDusk + i)] =
        EventOf(crossings, false, sunValues.front(), sunValues.back(), level);
    night.Sun[static_cast<std::size_t>(tweCivilDawn - i)] =
        EventOf(crossings, true, sunValues.front(), sunValues.back(), level);
    if (i == 2) sunDark = BelowIntervals(sunValues.front() < level, crossings, night.Start, night.Stop);
  }
  night.AstronomicalNight = Length(sunDark);

  // The Moon: its rise and set as the rise/set table reckons them.
  const TimeFunction moon = [this](Real t) {
    Real distance = 0;
    const Real altitude = Altitude(FMoonTrack, t, &distance);
    return FMoonHorizon.UpperLimb && distance > 0 ? altitude + std::asin(kMoonRadiusAU / distance) : altitude;
  };
  const std::vector<Real> moonBreaks = MonotonicBreaks(moon, night.Start, night.Stop);
  std::vector<Real> moonValues;
  for (Real t : moonBreaks) moonValues.push_back(moon(t));
  const std::vector<TCrossing> moonCrossings = Crossings(moon, moonBreaks, moonValues, FMoonHorizon.Altitude);
  for (const TCrossing& c : moonCrossings) (c.Rising ? night.Moonrises : night.Moonsets).push_back(c.JD);
  night.MoonUpAtStart = moonValues.front() >= FMoonHorizon.Altitude;
  const std::vector<TDarkWindow> moonDown =
      BelowIntervals(!night.MoonUpAtStart, moonCrossings, night.Start, night.Stop);

  night.DarkWithoutMoon = Intersection(sunDark, moonDown);
  night.DarkWithoutMoonLength = Length(night.DarkWithoutMoon);
  return night;
}

}  // namespace qv
