#include "tables/EclipseCanonPlace.h"

#include <cmath>
#include <cstdlib>

#include "tables/ValueFormats.h"

namespace qv {

double CanonLongitude(double catalogueLonDeg, double catalogueDeltaTSeconds,
                      Extended programDeltaTDays) {
  const Extended lon =
      catalogueLonDeg + 360.0L * (catalogueDeltaTSeconds / 86400.0L - programDeltaTDays);
  // A corrected longitude beyond the antimeridian names the same place from the other side.
  return static_cast<double>(RadToDeg(NormalizeSigned(DegToRad(lon))));
}

std::string CanonPlaceTextTenths(double latDeg, double lonDeg) {
  return FormatFloat(std::fabs(latDeg), 1) + (latDeg >= 0 ? " N" : " S") + ", " +
         FormatFloat(std::fabs(lonDeg), 1) + (lonDeg >= 0 ? " W" : " E");
}

std::string CanonPlaceTextDegrees(double latDeg, double lonDeg) {
  const long lat = std::lround(latDeg);
  const long lon = std::lround(lonDeg);
  return std::to_string(std::labs(lat)) + (lat < 0 ? " S" : " N") + ", " +
         std::to_string(std::labs(lon)) + (lon < 0 ? " E" : " W");
}

}  // namespace qv
