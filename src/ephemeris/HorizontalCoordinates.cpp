#include "ephemeris/HorizontalCoordinates.h"

#include <cmath>

namespace qv {

void EquatorialToHorizontal(const TEphemerisContext& ctx, const TObserverFrame& frame, Extended ra,
                            Extended dec, Extended& azimuth, Extended& altitude) {
  const Extended H = frame.LST - ra;  // hour angle
  const Extended cosH = std::cos(H);
  altitude = std::asin(std::sin(dec) * frame.SinLat + std::cos(dec) * cosH * frame.CosLat);
  Extended a = std::atan2(std::sin(H), cosH * frame.SinLat - std::tan(dec) * frame.CosLat);
  if (ctx.FAzimuthFromNorth) a += kPi;
  azimuth = NormalizePositive(a);
}

}  // namespace qv
