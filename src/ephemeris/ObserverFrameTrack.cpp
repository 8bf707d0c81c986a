/*
 * At looks up the day frames of the 0:00 UT instants before and after jdUT through DayFrame.
 * DayFrame keeps the last four in a ring and sets one up in full only on a miss. SetObserver must
 * run before either, since DayFrame dereferences the stored context.
 */
#include "ephemeris/ObserverFrameTrack.h"

#include <cmath>

#include "ephemeris/SiderealTime.h"

namespace qv {

void TObserverFrameTrack::SetObserver(const TEphemerisContext& ctx, Real latitude, Real longitude,
                                      Real elevation, Real temperature, Real pressure) {
  FContext = &ctx;
  FLatitude = latitude;
  FLongitude = longitude;
  FElevation = elevation;
  FTemperature = temperature;
  FPressure = pressure;
  // Clearing the flags stops frames of the previous observer from being returned.
  FHeld.fill(false);
}

const TObserverFrame& TObserverFrameTrack::DayFrame(Real dayStart) {
  for (int i = 0; i < kDaysKept; ++i)
    if (FHeld[i] && FDays[i].JD == dayStart) return FDays[i];
  const int slot = FNextSlot;
  FNextSlot = (FNextSlot + 1) % kDaysKept;
  FDays[slot] = SetupObserverFrame(*FContext, FLatitude, FLongitude, FElevation, FTemperature, FPressure,
                                   dayStart);
  FHeld[slot] = true;
  return FDays[slot];
}

TObserverFrame TObserverFrameTrack::At(Real jdUT) {
  // Example: jdUT 2451545.3 gives floor(2451544.8) + 0.5 = 2451544.5, the preceding 0:00 UT.
  const Real dayStart = std::floor(jdUT - 0.5) + 0.5;
  TObserverFrame frame = DayFrame(dayStart);  // a copy: the next look-up may replace it
  const Real deltaT0 = frame.DeltaT;
  const Real deltaT1 = DayFrame(dayStart + 1.0).DeltaT;
  frame.JD = jdUT;
  // The weight jdUT - dayStart lies in [0, 1), so 0:00 UT takes deltaT0 unchanged.
  frame.DeltaT = deltaT0 + (deltaT1 - deltaT0) * (jdUT - dayStart);
  frame.JDTD = jdUT + frame.DeltaT;
  // The sidereal time of the instant, with the day frame's own longitude convention.
  frame.LST += (GMST(jdUT) - GMST(dayStart)) * kPi / 12;
  return frame;
}

}  // namespace qv
