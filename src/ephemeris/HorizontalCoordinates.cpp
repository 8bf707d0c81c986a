#include "ephemeris/HorizontalCoordinates.h"

#include <cmath>

#include "ephemeris/SinCos.h"

namespace qv {

void EquatorialToHorizontal(const TEphemerisContext& ctx, const TObserverFrame& frame, Real ra,
                            Real dec, Real& azimuth, Real& altitude) {
  const Real H = frame.LST - ra;  // hour angle
  Real sinH, cosH, sinDec, cosDec;
  SinCos(H, sinH, cosH);  // H is not reduced: LST grows by 2 pi a day
  SinCos(dec, sinDec, cosDec);
  altitude = std::asin(sinDec * frame.SinLat + cosDec * cosH * frame.CosLat);
  Real a = std::atan2(sinH, cosH * frame.SinLat - std::tan(dec) * frame.CosLat);
  if (ctx.FAzimuthFromNorth) a += kPi;
  azimuth = NormalizePositive(a);
}

}  // namespace qv
