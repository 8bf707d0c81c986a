#pragma once
// Observer frames at many nearby instants, without the Delta T model's cost at each.
#include <array>

#include "ephemeris/ObserverFrame.h"
#include "time/Numeric.h"

namespace qv {

// Frames of one observer (SetupObserverFrame) at any instant: the frames of the
// surrounding 0:00 UT instants are set up in full, and Delta T is interpolated linearly
// between them; the sidereal time is that of the instant.
//
// Why: evaluating the Delta T model (a calendar conversion and a table or polynomial)
// costs more than the rest of a frame, and a rise/set search sets up over a hundred
// frames a day. Delta T changes by less than 0.1 s a day at any epoch of the program
// (-2999..3000), so the interpolated value differs from the model's by far less than a
// millisecond, which moves no body measurably.
class TObserverFrameTrack {
 public:
  // The context whose Delta T model the frames take, latitude, longitude (radians,
  // longitude positive west), elevation (m), temperature (deg C), pressure (mbar): as
  // SetupObserverFrame. Forgets the frames kept; the context must outlive the track's use.
  void SetObserver(const TEphemerisContext& ctx, Real latitude, Real longitude, Real elevation,
                   Real temperature, Real pressure);

  // The observer's frame at a Julian day UT.
  TObserverFrame At(Real jdUT);

 private:
  const TObserverFrame& DayFrame(Real dayStart);

  const TEphemerisContext* FContext = nullptr;
  Real FLatitude = 0, FLongitude = 0, FElevation = 0, FTemperature = 0, FPressure = 0;
  static constexpr int kDaysKept = 4;
  std::array<TObserverFrame, kDaysKept> FDays{};
  std::array<bool, kDaysKept> FHeld{};
  int FNextSlot = 0;
};

}  // namespace qv
