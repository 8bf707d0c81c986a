#pragma once
// The map of a lunar eclipse: for each contact (P1, U1, U2, U3, U4, P4) the curve on
// which the Moon stands on the horizon, the point where it stands in the zenith at
// greatest eclipse, and a grid that counts at how many contacts the Moon is up.
#include "eclipses/LunarEclipses.h"
#include "maps/EclipseMap.h"

namespace qv {

class TEphemerisContext;

// The contacts of the eclipse as the local table computes them (symmetric about greatest
// eclipse with the catalogued durations); their names "P1", "U1", "U2", "U3", "U4", "P4".
struct TLunarContact {
  const char* Name = "";
  double JDTD = 0;
};
std::vector<TLunarContact> LunarContacts(const TLunarEclipse& eclipse);

// Horizon curves in bearing steps of horizonStepDeg from the sub-lunar point, each point
// placed where the Moon's topocentric altitude (the local table's reduction, no
// refraction) is zero; the grid in steps of gridStepDeg.
TEclipseMap LunarEclipseMap(const TLunarEclipse& eclipse, const TEphemerisContext& ctx,
                            double horizonStepDeg = 2.0, double gridStepDeg = 2.0);

// "total", "partial" or "penumbral" from the first letter of a lunar type code.
const char* LunarTypeWord(const std::string& typeCode);

}  // namespace qv
