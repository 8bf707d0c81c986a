#pragma once
// A position in spherical coordinates.
#include "time/Numeric.h"

namespace qv {

// Spherical position: Lon = longitude or right ascension (radians), Lat = latitude or
// declination (radians), Dist = distance (AU).
struct TSpherical {
  Extended Lon = 0;
  Extended Lat = 0;
  Extended Dist = 0;
};

}  // namespace qv
