#pragma once
// An observer at an instant, ready for horizontal reductions.
#include "time/Numeric.h"

namespace qv {

struct TObserverFrame {
  Extended Latitude = 0;     // geographic latitude phi, radians
  Extended Longitude = 0;    // geographic longitude lambda, radians, positive WEST
  Extended Elevation = 0;    // metres above sea level
  Extended Temperature = 0;  // degrees Celsius
  Extended Pressure = 0;     // mbar
  Extended JD = 0;           // the instant, UT
  Extended JDTD = 0;         // JD + DeltaT
  Extended DeltaT = 0;       // Delta T at JD, days
  Extended LST = 0;          // local sidereal time, radians, not reduced: GMST(JD) pi/12 - lambda
  Extended SinLat = 0;
  Extended CosLat = 1;
};

// Sets up an observer frame.
//   latitude, longitude: radians (longitude positive west); elevation: metres;
//   temperature: degrees Celsius; pressure: mbar; jdUT: Julian day, UT.
// Delta T comes from the program's Delta T model (ComputeDeltaT).
TObserverFrame SetupObserverFrame(Extended latitude, Extended longitude, Extended elevation,
                                  Extended temperature, Extended pressure, Extended jdUT);

// The same with the standard atmosphere of the engine: 1010 mbar, 15 deg C, elevation 0.
TObserverFrame SetupDefaultObserverFrame(Extended latitude, Extended longitude, Extended jdUT);

}  // namespace qv
