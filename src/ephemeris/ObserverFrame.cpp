#include "ephemeris/ObserverFrame.h"

#include <cmath>

#include "ephemeris/SiderealTime.h"
#include "ephemeris/SinCos.h"
#include "time/DeltaT.h"

namespace qv {

TObserverFrame SetupObserverFrame(Extended latitude, Extended longitude, Extended elevation,
                                  Extended temperature, Extended pressure, Extended jdUT) {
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

TObserverFrame SetupDefaultObserverFrame(Extended latitude, Extended longitude, Extended jdUT) {
  return SetupObserverFrame(latitude, longitude, 0.0L, 15.0L, 1010.0L, jdUT);
}

}  // namespace qv
