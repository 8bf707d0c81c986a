#pragma once
// The Table_04 row of one apside or node passage, shared by the planets' and the
// Moon's searches.
#include <cstdint>
#include <vector>

#include "catalogue/CatalogueRecord.h"
#include "ephemeris/Spherical.h"
#include "time/Numeric.h"

namespace qv {

// One passage: 'P' perihelion/perigee, 'A' aphelion/apogee, 'N' ascending node,
// 'D' descending node; instant TD.
struct TApsideEvent {
  char FType;
  Real FJD;
};

// The row of events[index]: body, type, instant, l and b of date and of J2000 (radians
// in, stored units out), the distance already in its stored unit, and on "P" and "N"
// rows dJD, the days to the next passage of the same kind in `events` (sorted by
// time; dJD stays empty when there is none).
TCatalogueRecord ApsideRecord(std::uint8_t body, const std::vector<TApsideEvent>& events,
                              std::size_t index, const TSpherical& ofDate,
                              const TSpherical& j2000, double storedDistance);

}  // namespace qv
