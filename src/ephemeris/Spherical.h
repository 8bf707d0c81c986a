#pragma once
// A position in spherical coordinates.
#include "time/Numeric.h"

namespace qv {

// Spherical position: Lon = longitude or right ascension (radians), Lat = latitude or
// declination (radians), Dist = distance (AU).
struct TSpherical {
  Real Lon = 0;
  Real Lat = 0;
  Real Dist = 0;
};

}  // namespace qv
