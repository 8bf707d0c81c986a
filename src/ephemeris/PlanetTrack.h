#pragma once
// A planet's (or the Earth-Moon barycentre's) geometric heliocentric place, mean ecliptic and
// equinox J2000, as Chebyshev segments of its own theory: for scans that only bracket
// events, where the full series would be summed at every step.
#include "ephemeris/ChebyshevSegments.h"
#include "ephemeris/EphemerisContext.h"

namespace qv {

// Rectangular ecliptic J2000 coordinates (AU) of PlanetHeliocentricJ2000 for theoryIndex
// 0..8, within 1e-8 AU of the theory over -3000..3000 (segment lengths and degrees chosen per body for it).
// The context must outlive the result. The barycentre's segments (theory index 0) are kept
// in the context and shared by every track of it fitted under the same corrections.
TChebyshevSegments HeliocentricEclipticTrack(TEphemerisContext& ctx, int theoryIndex);

}  // namespace qv
