#pragma once
// The true lunar phases of Meeus, Astronomical Algorithms (2nd ed.), ch. 49: the mean phase
// with the periodic terms in the Sun's and the Moon's mean anomalies, the Moon's argument of
// latitude and its node (the planetary terms, up to two minutes together, are left out).
// Within seven minutes of the engine's phases over the catalogue's years: the first estimate
// of the searches that refine them on the engine's own Moon and Sun.
#include "time/Numeric.h"

namespace qv {

// Phase `type` (0 new moon, 1 first quarter, 2 full moon, 3 last quarter) of Meeus's
// lunation number `lunation` (0 = new moon of 2000 January 6), JDE.
Real MeeusLunarPhase(long lunation, int type);

}  // namespace qv
