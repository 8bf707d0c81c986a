#pragma once
// An observer at an instant, ready for horizontal reductions.
#include "time/Numeric.h"

namespace qv {

class TEphemerisContext;

struct TObserverFrame {
  Real Latitude = 0;     // geographic latitude phi, radians
  Real Longitude = 0;    // geographic longitude lambda, radians, positive WEST
  Real Elevation = 0;    // metres above sea level
  Real Temperature = 0;  // degrees Celsius
  Real Pressure = 0;     // mbar
  Real JD = 0;           // the instant, UT
  Real JDTD = 0;         // JD + DeltaT
  Real DeltaT = 0;       // Delta T at JD, days
  Real LST = 0;          // local sidereal time, radians, not reduced: GMST(JD) pi/12 - lambda
  Real SinLat = 0;
  Real CosLat = 1;
};

// Sets up an observer frame.
//   latitude, longitude: radians (longitude positive west); elevation: metres;
//   temperature: degrees Celsius; pressure: mbar; jdUT: Julian day, UT.
// Delta T comes from the context's Delta T model.
TObserverFrame SetupObserverFrame(const TEphemerisContext& ctx, Real latitude, Real longitude,
                                  Real elevation, Real temperature, Real pressure, Real jdUT);

// The same with the standard atmosphere of the engine: 1010 mbar, 15 deg C, elevation 0.
TObserverFrame SetupDefaultObserverFrame(const TEphemerisContext& ctx, Real latitude,
                                         Real longitude, Real jdUT);

}  // namespace qv
