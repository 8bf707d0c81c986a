#include "ephemeris/RCSCalculator.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "ephemeris/BennettRefraction.h"
#include "ephemeris/BodyCodes.h"
#include "ephemeris/HorizontalCoordinates.h"
#include "ephemeris/Moon.h"
#include "ephemeris/ObserverFrame.h"
#include "ephemeris/PlanetApparent.h"
#include "ephemeris/Sun.h"
#include "ephemeris/TopocentricPlace.h"

namespace qv {

namespace {

constexpr Real kMinJD = 625673.5;   // -2999 January 1, 0:00
constexpr Real kMaxJD = 2816787.5;  // 3000 January 1, 0:00
constexpr Real kHour = 1.0 / 24.0;
constexpr Real kSecond = 1.0 / 86400.0;
constexpr Real kMinute = 1.0 / 1440.0;
// Upper limb on the horizon: the centre of the Sun or the Moon a semidiameter lower.
constexpr Real kSemidiameter = 0.25 * 0.017453292519943295769;
// A second search starts this long after the first event, past it.
constexpr Real kPastEvent = 0.01;
// The almanacs' horizontal refraction, whatever the weather.
constexpr Real kAlmanacRefraction = 34.0 / 60.0 * 0.017453292519943295769;
// Radii of the Sun and the Moon as the almanacs take them: the Sun 959.63" at 1 AU, the
// Moon k = 0.2725076 Earth equatorial radii (the IAU's eclipse value), both in AU.
constexpr Real kAU = 149597870.7;  // km
constexpr Real kSunRadiusAU = 696000.0 / kAU;
constexpr Real kMoonRadiusAU = 0.2725076 * 6378.137 / kAU;

bool IsBodyAllowed(std::uint8_t body) {
  return body == bcMercury || body == bcVenus || (body >= bcMars && body <= bcSun) ||
         body == bcFixedStar;
}

}  // namespace

TRCSCalculator::TRCSCalculator(TEphemerisContext& context)
    : FContext(context), FStar(context) {
  FJDStart = FJDR.GetJD();
  RT.Calculate(FObserverData.GetGeoLatitude(), FObserverData.GetGeoElevation(),
               FObserverData.GetTemperature(), FObserverData.GetHumidity(),
               FObserverData.GetPressure());
  SetFrameObserver();
}

void TRCSCalculator::SetFrameObserver() {
  FFrames.SetObserver(FContext, FObserverData.GetGeoLatitude(), FObserverData.GetGeoLongitude(),
                      FObserverData.GetGeoElevation(), FObserverData.GetTemperature(),
                      FObserverData.GetPressure());
}

void TRCSCalculator::Mark() { SetNeedRecalculation(true); }

void TRCSCalculator::SetBody(std::uint8_t value) {
  if (value == FBody) return;
  if (!IsBodyAllowed(value)) {
    throw ERCSError("Body not allowed here (" + BodyName(value) + ").");
  }
  FBody = value;
  Mark();
}

void TRCSCalculator::SetObserverData(const TObserverData& value) {
  // A private copy: the owner's change handler stays with the owner's object.
  FObserverData = value;
  FObserverData.SetOnChanged(nullptr);
  RT.Calculate(FObserverData.GetGeoLatitude(), FObserverData.GetGeoElevation(),
               FObserverData.GetTemperature(), FObserverData.GetHumidity(),
               FObserverData.GetPressure());
  SetFrameObserver();
  Mark();
}

void TRCSCalculator::SetJDStart(Real value) {
  if (!(value >= kMinJD && value <= kMaxJD)) {
    char text[96];
    std::snprintf(text, sizeof text, "Starting date out of range (%f).", static_cast<double>(value));
    throw ERCSError(text);
  }
  FJDStart = value;
  Mark();
}

void TRCSCalculator::SetFixedStar(const TFixedStar& s) {
  FStar.Assign(s);
  if (FBody == bcFixedStar) FNeedRecalculation = true;
}

void TRCSCalculator::SetNeedRecalculation(bool value) {
  FNeedRecalculation = value;
  if (value && FOnNeedRecalculation) FOnNeedRecalculation(*this);
}

void TRCSCalculator::SetCriticalAlt(Real value) {
  FCriticalAlt = value;
  Mark();
}

void TRCSCalculator::SetAltitudeMode(TAltitudeMode value) {
  FAltitudeMode = value;
  Mark();
}

Real TRCSCalculator::ThresholdAltitude(Real pressureMbar, Real temperatureC) const {
  const bool sunOrMoon = FBody == bcSun || FBody == bcMoon;
  const Real limb = sunOrMoon ? -kSemidiameter : 0.0;
  switch (FAltitudeMode) {
    case amHorizonDip:
      return limb - BennettRefraction(pressureMbar, temperatureC, 0.0) -
             FObserverData.GetHorizonDip();
    case amCriticalAlt:
      return FCriticalAlt - BennettRefraction(pressureMbar, temperatureC, FCriticalAlt);
    case amAlmanac:
      // The limb's semidiameter is added to the searched altitude (LimbAltitude). A level
      // horizon at the observer, as the almanacs reckon at any height: the height enters
      // the topocentric place only (amHorizonDip is the sea horizon).
      return -kAlmanacRefraction;
    case amHorizon:
    default:
      return limb - RT.RefA(0.0);
  }
}

// The true topocentric altitude as SunHorizontal, MoonHorizontal and PlanetHorizontal
// give it, from the interpolated geocentric place and frame.
Real TRCSCalculator::BodyAltitude(int theoryIndex, Real jdUT, Real* distance) {
  if (!FTrack || FTrack->GetTheoryIndex() != theoryIndex)
    FTrack = std::make_unique<TApparentPlaceTrack>(FContext, theoryIndex);
  const TObserverFrame frame = FFrames.At(jdUT);
  const TSpherical geocentric = FTrack->At(frame.JDTD);
  Real ra = 0, dec = 0, azimuth = 0, altitude = 0;
  TopocentricPlace(frame, geocentric.Lon, geocentric.Lat, geocentric.Dist, ra, dec);
  EquatorialToHorizontal(FContext, frame, ra, dec, azimuth, altitude);
  if (distance) *distance = geocentric.Dist;
  return altitude;
}

Real TRCSCalculator::LimbAltitude(int theoryIndex, Real jdUT) {
  Real distance = 0;
  const Real altitude = BodyAltitude(theoryIndex, jdUT, &distance);
  // The semidiameter of the instant from the distance of the instant: the Moon's changes
  // by up to a fifth of an arcminute within a day.
  const Real radius = theoryIndex == tiSun ? kSunRadiusAU : theoryIndex == tiMoon ? kMoonRadiusAU : 0.0;
  return radius > 0 && distance > 0 ? altitude + std::asin(radius / distance) : altitude;
}

Real TRCSCalculator::StarAltitude(Real jdUT) {
  const TObserverFrame frame = SetupDefaultObserverFrame(
      FContext, FObserverData.GetGeoLatitude(), FObserverData.GetGeoLongitude(), jdUT);
  Real azimuth = 0, altitude = 0;
  EquatorialToHorizontal(FContext, frame, FStar.GetRA(), FStar.GetDEC(), azimuth, altitude);
  return altitude;
}

TRiseSetEvents TRCSCalculator::RiseSet(Real jdStart, Real h0, const TSearchLimit& limit) {
  if (FBody == bcFixedStar) {
    return RiseSetSearch([this](Real t) { return StarAltitude(t); }, h0, jdStart, 12,
                         2.0 * kHour, true, limit);
  }
  const int index = BodyToTheoryIndex(FBody);
  if (index < tiMercury || index > tiMoon) return {};
  if (FAltitudeMode == amAlmanac)
    return RiseSetSearch([this, index](Real t) { return LimbAltitude(index, t); }, h0,
                         jdStart, 24, kHour, false, limit);
  return RiseSetSearch([this, index](Real t) { return BodyAltitude(index, t); }, h0,
                       jdStart, 24, kHour, false, limit);
}

TCulmination TRCSCalculator::Culmination(Real jdStart, const TSearchLimit& limit) {
  if (FBody == bcFixedStar) {
    return CulminationSearch([this](Real t) { return StarAltitude(t); }, jdStart, kMinute,
                             0.00025, limit);
  }
  const int index = BodyToTheoryIndex(FBody);
  if (index < tiMercury || index > tiMoon) return {};
  return CulminationSearch([this, index](Real t) { return BodyAltitude(index, t); },
                           jdStart, kSecond, kSecond, limit);
}

void TRCSCalculator::Calculate() {
  if (FOnStartCalculation) FOnStartCalculation(*this);
  // Frames anew for each calculation: the program's Delta T model may have changed.
  SetFrameObserver();
  const TObserverFrame frame = SetupObserverFrame(
      FContext, FObserverData.GetGeoLatitude(), FObserverData.GetGeoLongitude(),
      FObserverData.GetGeoElevation(), FObserverData.GetTemperature(),
      FObserverData.GetPressure(), FJDStart);
  FRCount = FCCount = FSCount = 0;
  FDeltaR = FDeltaC = FDeltaS = 0;
  const Real h0 = ThresholdAltitude(frame.Pressure, frame.Temperature);

  if (FBody == bcFixedStar) FStar.Calculate(FJDStart);
  const TRiseSetEvents events = RiseSet(FJDStart, h0);
  const TCulmination culmination = Culmination(FJDStart);
  if (events.RiseFound) {
    FRCount = 1;
    FJDR.SetJD(events.JDRise);
  }
  if (culmination.Found) {
    FCCount = 1;
    FJDC.SetJD(culmination.JD);
  }
  if (events.SetFound) {
    FSCount = 1;
    FJDS.SetJD(events.JDSet);
  }

  // Second occurrences inside the same 24 hours, searched from just after the first one
  // while at least an hour of the window remains: the hourly samples cannot resolve two
  // crossings of one kind within less. (Testing for an hour after the window's start
  // instead would drop an event at the end of a window whose first one came early, e.g.
  // a sunset at 23:59:53 UT after one at 0:00:52 UT, and no other window reports it.)
  // Only an occurrence inside the window counts, so these searches stop once they can
  // find nothing more there (TSearchLimit); the counts and deltas are those of searches
  // run to their full length.
  const auto qualifies = [this](int count, Real jd) {
    return count == 1 && FJDStart + 1.0 - jd > kHour;
  };
  const auto windowLimit = [this](bool wantRise) {
    TSearchLimit limit;
    limit.FActive = true;
    limit.FWantRise = wantRise;
    limit.FWindowEnd = FJDStart + 1.0;
    return limit;
  };
  if (qualifies(FRCount, events.JDRise)) {
    const TRiseSetEvents again = RiseSet(events.JDRise + kPastEvent, h0, windowLimit(true));
    if (again.RiseFound && again.JDRise - FJDStart < 1.0) {
      FRCount = 2;
      FDeltaR = again.JDRise - events.JDRise;
    }
  }
  if (qualifies(FSCount, events.JDSet)) {
    const TRiseSetEvents again = RiseSet(events.JDSet + kPastEvent, h0, windowLimit(false));
    if (again.SetFound && again.JDSet - FJDStart < 1.0) {
      FSCount = 2;
      FDeltaS = again.JDSet - events.JDSet;
    }
  }
  if (qualifies(FCCount, culmination.JD)) {
    const TCulmination again = Culmination(culmination.JD + kPastEvent, windowLimit(false));
    if (again.Found && again.JD - FJDStart < 1.0) {
      FCCount = 2;
      FDeltaC = again.JD - culmination.JD;
    }
  }

  FNeedRecalculation = false;
  if (FOnStopCalculation) FOnStopCalculation(*this);
}

}  // namespace qv
