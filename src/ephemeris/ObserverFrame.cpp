#include "ephemeris/ObserverFrame.h"

#include <cmath>

#include "ephemeris/SiderealTime.h"
#include "ephemeris/SinCos.h"
#include "time/DeltaT.h"

namespace qv {

TObserverFrame SetupObserverFrame(Real latitude, Real longitude, Real elevation,
                                  Real temperature, Real pressure, Real jdUT) {
  TObserverFrame f;
  f.Latitude = latitude;
  f.Longitude = longitude;
  f.Elevation = elevation;
  f.Temperature = temperature;
  f.Pressure = pressure;
  f.JD = jdUT;
  f.DeltaT = ComputeDeltaT(jdUT);
  f.JDTD = jdUT + f.DeltaT;
  SinCos(latitude, f.SinLat, f.CosLat);
  f.LST = GMST(jdUT) * kPi / 12 - longitude;  // longitude positive west
  return f;
}

TObserverFrame SetupDefaultObserverFrame(Real latitude, Real longitude, Real jdUT) {
  return SetupObserverFrame(latitude, longitude, 0.0, 15.0, 1010.0, jdUT);
}

}  // namespace qv
