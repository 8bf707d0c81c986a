#include "ephemeris/HorizontalCoordinates.h"

#include <cmath>

#include "ephemeris/SinCos.h"

namespace qv {

void EquatorialToHorizontal(const TEphemerisContext& ctx, const TObserverFrame& frame, Extended ra,
                            Extended dec, Extended& azimuth, Extended& altitude) {
  const Extended H = frame.LST - ra;  // hour angle
  Extended sinH, cosH, sinDec, cosDec;
  SinCos(H, sinH, cosH);  // H is not reduced: LST grows by 2 pi a day
  SinCos(dec, sinDec, cosDec);
  altitude = std::asin(sinDec * frame.SinLat + cosDec * cosH * frame.CosLat);
  Extended a = std::atan2(sinH, cosH * frame.SinLat - std::tan(dec) * frame.CosLat);
  if (ctx.FAzimuthFromNorth) a += kPi;
  azimuth = NormalizePositive(a);
}

}  // namespace qv
