#pragma once
// The map of a solar eclipse from its Besselian elements: the central line, the
// northern and southern limits of the umbral (antumbral) path, the northern and
// southern limits of the penumbra, the curves on which the eclipse begins or ends at
// sunrise or sunset, and the point of greatest eclipse.
#include "eclipses/BesselSE.h"
#include "maps/EclipseMap.h"

namespace qv {

// Samples the curves at `intervals` equal steps from the penumbra's first touch of the
// Earth to its last, and finds the ends of each curve (where it leaves the Earth or the
// sunlit hemisphere) by bisection. Instants become UT with the Delta T of the elements.
TEclipseMap SolarEclipseMap(const TBesselianElements& elements, int intervals = 400);

// "total", "annular", "hybrid" or "partial" from the first letter of a solar type code.
const char* SolarTypeWord(const std::string& typeCode);

}  // namespace qv
