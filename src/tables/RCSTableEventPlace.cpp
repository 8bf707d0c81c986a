#include "tables/RCSTableEventPlace.h"

#include <numbers>

#include "ephemeris/BodyCodes.h"
#include "ephemeris/Moon.h"
#include "ephemeris/ObserverFrame.h"
#include "ephemeris/PlanetApparent.h"
#include "ephemeris/Sun.h"

namespace qv {

TRCSEventPlace RCSEventPlace(TEphemerisContext& ctx, const TObserverData& location,
                             const TRefractionTable* refraction, TAzimuthMode azimuthMode,
                             std::uint8_t body, Extended jdUT) {
  const TObserverFrame frame = SetupObserverFrame(
      ctx, location.GetGeoLatitude(), location.GetGeoLongitude(), location.GetGeoElevation(),
      location.GetTemperature(), location.GetPressure(), jdUT);
  THorizontalPlace place;
  if (body == bcSun) {
    place = SunHorizontal(ctx, frame);
  } else if (body == bcMoon) {
    place = MoonHorizontal(ctx, frame);
  } else if (body <= bcPluto && body != bcEMB) {
    place = PlanetHorizontal(ctx, frame, BodyToTheoryIndex(body));
  } else {
    return {};
  }
  Extended azimuth = place.Azimuth;
  if (azimuthMode == amNorth) azimuth += std::numbers::pi_v<Extended>;
  const Extended altitude = refraction ? refraction->AfT(place.Altitude) : place.Altitude;
  return {static_cast<double>(RadToDeg(NormalizePositive(azimuth))),
          static_cast<double>(RadToDeg(altitude))};
}

}  // namespace qv
