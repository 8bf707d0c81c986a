#include "catalogue/PlaceChord.h"

#include <cmath>

namespace qv {

void TPlaceChord::Add(Real jd, const TSpherical& place) {
  FEntries[FCount % 2] = {jd, place};
  ++FCount;
}

std::optional<TSpherical> TPlaceChord::At(Real jd, Real span) const {
  if (FCount < 2) return std::nullopt;
  const TEntry& a = FEntries[0];
  const TEntry& b = FEntries[1];
  if (a.FJD == b.FJD || !(std::fabs(a.FJD - jd) < span) || !(std::fabs(b.FJD - jd) < span))
    return std::nullopt;
  const Real u = (jd - a.FJD) / (b.FJD - a.FJD);
  TSpherical p;
  p.Lon = a.FPlace.Lon + u * NormalizeSigned(b.FPlace.Lon - a.FPlace.Lon);
  p.Lat = a.FPlace.Lat + u * (b.FPlace.Lat - a.FPlace.Lat);
  p.Dist = a.FPlace.Dist + u * (b.FPlace.Dist - a.FPlace.Dist);
  return p;
}

}  // namespace qv
