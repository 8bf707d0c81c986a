#pragma once
// The Earth's place relative to the Earth-Moon barycentre.
#include "ephemeris/EphemerisContext.h"
#include "time/Rectangular.h"

namespace qv {

// The Moon's share of the Earth-Moon mass: M_Moon / (M_Earth + M_Moon).
inline constexpr Real kMoonMassFraction = 0.012150581918706896191;

// Vector from the Earth-Moon barycentre to the Earth's centre, mean equator and equinox of
// J2000, AU: minus the Moon's mass share of the geocentric Moon. At most 4,700 km, seen from
// the Sun about 6".
//   fullTheory = false: the Moon from the larger terms of the lunar theory (LunarMainTerms):
//     the offset within 0.2 km, 0.0003" in the Sun's direction, a tenth of the cost. Every
//     position of the Sun and the planets uses it.
//   fullTheory = true: the full lunar theory; for the Earth's distance extremes, whose
//     timing the Moon's monthly wobble of the distance dominates.
TRectangular EarthFromBarycentreJ2000(TEphemerisContext& ctx, Real jdTD, bool fullTheory = false);

}  // namespace qv
