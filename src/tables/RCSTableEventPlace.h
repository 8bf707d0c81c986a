#pragma once
// Azimuth and altitude of a body at an event of the rise/culmination/set table.
#include <cstdint>

#include "ephemeris/EphemerisContext.h"
#include "ephemeris/Refraction.h"
#include "observer/ObserverData.h"
#include "tables/EphemerisTypes.h"
#include "time/Numeric.h"

namespace qv {

struct TRCSEventPlace {
  double Azimuth = 0;   // degrees in [0, 360): from the south (amSouth) or north (amNorth)
  double Altitude = 0;  // degrees: apparent with a refraction table, else true
};

// Topocentric azimuth and altitude of a body for the observer `location` (its latitude,
// longitude, elevation, temperature and pressure) at a Julian day in UT.
//   body: 10 Sun (SunHorizontal), 9 Moon (MoonHorizontal), 0..8 Mercury..Pluto
//     (PlanetHorizontal with the body's theory index; 2, the barycentre, has no place
//     and gives zeros);
//   refraction: the apparent altitude is taken from this table (AfT); null gives the
//     true altitude;
//   azimuthMode: amNorth counts the azimuth from the north (navigation).
// Valid over the engine's range -2999..3000; accuracy that of the theories (arcseconds
// for the Sun and the Moon against JPL Horizons).
TRCSEventPlace RCSEventPlace(TEphemerisContext& ctx, const TObserverData& location,
                             const TRefractionTable* refraction, TAzimuthMode azimuthMode,
                             std::uint8_t body, Extended jdUT);

}  // namespace qv
