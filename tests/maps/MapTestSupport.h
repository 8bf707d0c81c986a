#pragma once
// Small helpers of the map tests: distances on the sphere and loading elements.
#include <cmath>
#include <numbers>

#include "eclipses/BesselSE.h"
#include "eclipses/CatalogueFieldReader.h"
#include "time/DeltaTModel.h"

namespace qv::test {

constexpr double kMeanEarthRadiusKm = 6371.0;
// Rotation of the Earth in degrees per second of time.
constexpr double kRotationDegPerSecond = 0.00417807;

inline double GreatCircleKm(double lat1, double lon1, double lat2, double lon2) {
  const double r = std::numbers::pi / 180.0;
  const double s = std::sin((lat2 - lat1) * r / 2), t = std::sin((lon2 - lon1) * r / 2);
  const double h = s * s + std::cos(lat1 * r) * std::cos(lat2 * r) * t * t;
  return 2 * kMeanEarthRadiusKm * std::asin(std::sqrt(std::min(1.0, h)));
}

// The point `km` from (lat, lon) towards (lat2, lon2) (negative: away from it), on a
// locally flat Earth: good for steps of a few kilometres.
inline void StepTowards(double lat, double lon, double lat2, double lon2, double km, double& outLat,
                        double& outLon) {
  const double r = std::numbers::pi / 180.0;
  const double dy = lat2 - lat, dx = std::remainder(lon2 - lon, 360.0) * std::cos(lat * r);
  const double len = std::hypot(dx, dy);
  const double deg = km / (kMeanEarthRadiusKm * r);
  outLat = lat + deg * dy / len;
  outLon = lon + deg * dx / len / std::cos(lat * r);
}

inline TBesselianElements LoadElements(const TCatalogueFieldReader& record) {
  TBesselianElements e;
  e.ReadFromDataSet(record, BuiltInDeltaTModel());
  return e;
}

}  // namespace qv::test
