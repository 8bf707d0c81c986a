#include "ephemeris/BarycentreOffset.h"

#include "ephemeris/CoordinateRotation.h"
#include "ephemeris/Moon.h"
#include "ephemeris/MoonTheory.h"
#include "ephemeris/Obliquity.h"
#include "ephemeris/Precession.h"

namespace qv {

TRectangular EarthFromBarycentreJ2000(TEphemerisContext& ctx, Real jdTD, bool fullTheory) {
  TRectangular moon;
  if (fullTheory) {
    TPositionOptions options;
    options.FJ2000 = true;
    options.FNutation = false;
    options.FEcliptic = false;
    TSpherical unused;
    MoonPosition(ctx, jdTD, options, moon, unused);
  } else {
    MeanObliquity(ctx, jdTD);
    const TRectangular ofDate = EclipticToEquatorial(ctx, SphericalToRect(LunarMainTerms(ctx, jdTD)));
    moon = Precess(ctx, ofDate, kPrecessToJ2000, jdTD);
  }
  return {-kMoonMassFraction * moon.x, -kMoonMassFraction * moon.y, -kMoonMassFraction * moon.z};
}

}  // namespace qv
