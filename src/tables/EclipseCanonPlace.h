#pragma once
// The place columns of the two eclipse canons: the catalogued longitude moved to the
// program's Delta T, and the "latitude, longitude" texts of the grid.
#include <string>

#include "time/Numeric.h"

namespace qv {

// Longitude (degrees, west positive) of a catalogued place of greatest eclipse, moved by
// the Earth's rotation over the difference between the catalogue's Delta T and the
// program's: lon + 360 (catalogueDeltaTSeconds / 86400 - programDeltaTDays), reduced
// to (-180, 180].
double CanonLongitude(double catalogueLonDeg, double catalogueDeltaTSeconds,
                      Extended programDeltaTDays);

// "37.0 N, 87.7 W": latitude and longitude (degrees, north and west positive) with one
// decimal each (solar canon).
std::string CanonPlaceTextTenths(double latDeg, double lonDeg);

// "12 S, 130 E": the same rounded to whole degrees (lunar canon).
std::string CanonPlaceTextDegrees(double latDeg, double lonDeg);

}  // namespace qv
