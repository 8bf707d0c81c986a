#pragma once
// Lunar phases: the instants at which the apparent geocentric longitude of the Moon
// minus that of the Sun is 0, 90, 180 and 270 degrees (new moon, first quarter, full
// moon, last quarter; types 0..3).
#include <vector>

#include "catalogue/CatalogueRecord.h"
#include "ephemeris/EphemerisContext.h"

namespace qv {

struct TLunarPhaseEvent {
  int FType = 0;            // 0 new, 1 first quarter, 2 full, 3 last quarter
  long FLunation = 0;       // Meeus's lunation number (0 = new moon of 2000 January 6)
  Real FJD = 0;         // instant, TD
};

// Mean phase of Meeus, Astronomical Algorithms, eq. 49.1: k = lunation + type/4. TD.
Real MeanLunarPhase(Real k);

// The lunation number whose new moon is nearest to the instant jdTD (by the mean phase).
long LunationNear(Real jdTD);

// The true phase of one lunation (root of the longitude difference, 1e-7 day), searched
// from Meeus's true phase (MeeusLunarPhase), within 1.5 days of it. Throws
// std::runtime_error when no root is there.
TLunarPhaseEvent FindLunarPhase(TEphemerisContext& ctx, long lunation, int type);

// Apparent longitude of the Moon minus that of the Sun, radians in (-pi, pi]. The
// nutation in longitude cancels in the difference and is left out of both.
Real MoonSunElongationInLongitude(TEphemerisContext& ctx, Real jdTD);

// Rows of Table_06 for the lunations lunationFrom .. lunationTo - 1 whose phases fall in
// [jdFrom, jdTo): type, lunation, instant, the Moon's geocentric l, b (mean equinox of
// date, 10^-4 deg), its distance (km), and on new moons dJD = the synodic month to the
// next new moon (days).
std::vector<TCatalogueRecord> LunarPhaseRecords(TEphemerisContext& ctx, long lunationFrom,
                                                long lunationTo, Real jdFrom, Real jdTo);

}  // namespace qv
