#include "ephemeris/ObserverFrame.h"

#include <cmath>

#include "ephemeris/EphemerisContext.h"
#include "ephemeris/SinCos.h"
#include "time/DeltaTModel.h"
#include "time/SiderealTime.h"

namespace qv {

TObserverFrame SetupObserverFrame(const TEphemerisContext& ctx, Real latitude, Real longitude,
                                  Real elevation, Real temperature, Real pressure, Real jdUT) {
  TObserverFrame f;
  f.Latitude = latitude;
  f.Longitude = longitude;
  f.Elevation = elevation;
  f.Temperature = temperature;
  f.Pressure = pressure;
  f.JD = jdUT;
  f.DeltaT = ctx.DeltaT().ComputeDeltaT(jdUT);
  f.JDTD = jdUT + f.DeltaT;
  SinCos(latitude, f.SinLat, f.CosLat);
  f.LST = GMST(jdUT) * kPi / 12 - longitude;  // longitude positive west
  return f;
}

TObserverFrame SetupDefaultObserverFrame(const TEphemerisContext& ctx, Real latitude,
                                         Real longitude, Real jdUT) {
  return SetupObserverFrame(ctx, latitude, longitude, 0.0, 15.0, 1010.0, jdUT);
}

}  // namespace qv
