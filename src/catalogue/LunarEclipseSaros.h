#pragma once
// Saros series of lunar eclipses in the standard numbering (van den Bergh 1955, as
// continued by Espenak & Meeus): the eclipses of lunations k and k + 223 (one saros)
// belong to the same series, the eclipse of lunation k + 358 (one inex) to the next.
#include "time/Numeric.h"

namespace qv {

// The Saros series of the lunar eclipse of a lunation (Meeus's lunation number of the
// new moon before the full moon). The decomposition k = k0 + 223 a + 358 b is unique
// up to (a - 358, b + 223); of the two candidates near the eclipse zone the one whose
// accumulated drift of the Moon's argument of latitude from the anchor eclipse,
// -0.478 deg per saros and +0.040 deg per inex, stays within a quarter turn is the
// physical one (a series lives about 75 saroses, 36 deg of drift).
// Anchor: the total eclipse of 2022 November 8 (lunation 282), Saros 136.
// Meaningful only for lunations that have an eclipse.
int LunarSarosNumber(long lunation);

}  // namespace qv
