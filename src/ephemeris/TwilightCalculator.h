#pragma once
// Twilight and dark sky of one night for one observer: sunset and sunrise, the civil,
// nautical and astronomical dusk and dawn, the Sun's lowest point, moonrise and moonset,
// and the times that are dark (the Sun 18 deg or more below the horizon) with the Moon
// below the horizon.
#include <array>
#include <memory>
#include <vector>

#include "ephemeris/ApparentPlaceTrack.h"
#include "ephemeris/EphemerisContext.h"
#include "ephemeris/ObserverFrameTrack.h"
#include "observer/ObserverData.h"
#include "time/Numeric.h"

namespace qv {

// The Sun's events of a night in the order they come: sunset, the three dusks, the
// three dawns, sunrise.
enum TTwilightEvent {
  tweSunset,
  tweCivilDusk,
  tweNauticalDusk,
  tweAstronomicalDusk,
  tweAstronomicalDawn,
  tweNauticalDawn,
  tweCivilDawn,
  tweSunrise,
};
inline constexpr int kTwilightEventCount = 8;

// Whether an event occurs in a night, and where the Sun stays when it does not: above
// the event's altitude (a white night, the midnight sun) or below it (the polar night),
// through the evening for a set or dusk, through the morning for a dawn or rise.
enum TNightEventState {
  nesOccurs,
  nesAlwaysAbove,
  nesAlwaysBelow,
};

struct TNightEvent {
  TNightEventState State = nesAlwaysBelow;
  Real JD = 0;  // UT, when it occurs
  bool Occurs() const { return State == nesOccurs; }
};

struct TDarkWindow {
  Real Start = 0;  // UT
  Real Stop = 0;   // UT
};

struct TTwilightNight {
  Real Start = 0;  // UT: the observer's mean local noon before the night
  Real Stop = 0;   // UT: the mean local noon after it
  std::array<TNightEvent, kTwilightEventCount> Sun{};
  // The Sun's lowest point of the night (lower culmination) and its geometric altitude.
  Real SunLowest = 0;          // UT
  Real SunLowestAltitude = 0;  // radians
  // Every moonrise and moonset of the night, in order (none, one, rarely two).
  std::vector<Real> Moonrises, Moonsets;
  // Whether the Moon is above its horizon at the night's start.
  bool MoonUpAtStart = false;
  // Time with the Sun 18 deg or more below the horizon (days).
  Real AstronomicalNight = 0;
  // The dark windows without the Moon, in order, and their total length (days).
  std::vector<TDarkWindow> DarkWithoutMoon;
  Real DarkWithoutMoonLength = 0;
};

// The geometric altitudes of the Sun's centre that end the three twilights (radians):
// -6, -12 and -18 degrees, as the almanacs define them (no refraction).
inline constexpr std::array<Real, 3> kTwilightAltitudes = {-6.0 * 0.017453292519943295769,
                                                           -12.0 * 0.017453292519943295769,
                                                           -18.0 * 0.017453292519943295769};

// What the rise and set of a body reckon with: the true altitude of its centre (or its
// upper limb) at which it rises and sets, radians.
struct TRiseSetHorizon {
  Real Altitude = 0;
  bool UpperLimb = false;
};

// Computes nights with the engine context given at construction (it must outlive the
// object); not for use from several threads.
//
// Method: the Sun's and the Moon's true topocentric altitudes (the places of
// TApparentPlaceTrack, the observer's frames of TObserverFrameTrack, as the rise/set
// calculator takes them) are scanned for their extremes across the night; between two
// extremes an altitude is monotonic, so each crossing of an event's altitude is found
// once by Brent's method to 0.1 s, and no grazing crossing is lost to a sampling step.
class TTwilightCalculator {
 public:
  explicit TTwilightCalculator(TEphemerisContext& context);

  // The observer (place and height; its weather does not enter the twilights) and the
  // horizons of sunrise/sunset and moonrise/moonset.
  void SetObserver(const TObserverData& observer, TRiseSetHorizon sun, TRiseSetHorizon moon);

  // The night from the observer's mean local noon of a civil date to the next: `noonUT`
  // is that noon, Julian day UT.
  TTwilightNight Night(Real noonUT);

  // The mean local noon (UT) of the civil date that begins at `midnightUT` (0:00 UT of
  // the date): 12:00 UT moved by the observer's longitude.
  Real MeanLocalNoon(Real midnightUT) const;

  // The Moon's illuminated fraction (0..1) at an instant UT.
  Real MoonIlluminated(Real jdUT);

  // True topocentric altitude of the Sun's and the Moon's centre (radians) at an instant UT.
  Real SunAltitude(Real jdUT);
  Real MoonAltitude(Real jdUT);

 private:
  Real Altitude(TApparentPlaceTrack& track, Real jdUT, Real* distanceAU);

  TEphemerisContext& FContext;
  TObserverData FObserver;
  TRiseSetHorizon FSunHorizon, FMoonHorizon;
  TObserverFrameTrack FFrames;
  TApparentPlaceTrack FSunTrack;
  TApparentPlaceTrack FMoonTrack;
};

}  // namespace qv
