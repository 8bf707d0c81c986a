/*
 * Computes the geocentric Moon from the lunar theory and reduces it to the place the caller asks
 * for. MoonPosition optionally precesses it to J2000, optionally adds nutation for results of
 * date, and gives it in either equatorial or ecliptic form. The apparent equatorial place feeds
 * the topocentric and horizontal place for an observer, and, together with the Sun's apparent
 * place, the phase angle and illuminated fraction.
 */
#include "ephemeris/Moon.h"

#include <cmath>

#include "ephemeris/CoordinateRotation.h"
#include "ephemeris/HorizontalCoordinates.h"
#include "ephemeris/MoonTheory.h"
#include "ephemeris/Nutation.h"
#include "ephemeris/Obliquity.h"
#include "ephemeris/Precession.h"
#include "ephemeris/SinCos.h"
#include "ephemeris/Sun.h"
#include "ephemeris/TopocentricPlace.h"

namespace qv {

void MoonPosition(TEphemerisContext& ctx, Real jdTD, const TPositionOptions& options,
                  TRectangular& rect, TSpherical& spherical) {
  // The theory leaves its vector in ctx.FMoon, so it must run before FVector is read.
  LunarTheoryOfDate(ctx, jdTD);
  TRectangular v = ctx.FMoon.FVector;  // mean equator and equinox of date

  // Nutation belongs to the true equator of date only; a J2000 result stays mean J2000.
  const bool nutate = !options.FJ2000 && options.FNutation;
  if (options.FJ2000) {
    v = Precess(ctx, v, kPrecessToJ2000, jdTD);  // leaves the obliquity of J2000 cached
  } else {
    // The obliquity of date must be cached for the ecliptic conversion below; after J2000
    // precession the J2000 obliquity is used instead.
    MeanObliquity(ctx, jdTD);
  }

  if (!options.FEcliptic) {
    rect = nutate ? NutateVector(ctx, v, jdTD) : v;
    // Distance is taken from the vector because the spherical result is rebuilt from rect.
    const Real r = std::sqrt(rect.x * rect.x + rect.y * rect.y + rect.z * rect.z);
    spherical = {std::atan2(rect.y, rect.x), std::asin(rect.z / r), r};
    return;
  }
  EquatorialToEcliptic(ctx, v, spherical);
  if (nutate) {
    Real dPsi, dEps;
    Nutation(ctx, jdTD, dPsi, dEps);
    spherical.Lon += dPsi;
  }
  // rect is rebuilt from spherical so that both outputs include the nutation in longitude.
  rect = SphericalToRect(spherical);
}

void MoonApparentEquatorial(TEphemerisContext& ctx, Real jdTD, TRectangular& rect,
                            TSpherical& spherical) {
  TPositionOptions options;
  options.FJ2000 = false;
  options.FNutation = true;
  options.FEcliptic = false;
  MoonPosition(ctx, jdTD, options, rect, spherical);
}

THorizontalPlace MoonHorizontal(TEphemerisContext& ctx, const TObserverFrame& frame) {
  TRectangular rect;
  TSpherical geocentric;
  MoonApparentEquatorial(ctx, frame.JDTD, rect, geocentric);
  THorizontalPlace place;
  TopocentricPlace(frame, geocentric.Lon, geocentric.Lat, geocentric.Dist, place.RA, place.Dec);
  EquatorialToHorizontal(ctx, frame, place.RA, place.Dec, place.Azimuth, place.Altitude);
  place.Dist = geocentric.Dist;
  return place;
}

void MoonPhase(TEphemerisContext& ctx, Real jdTD, Real& phaseAngle,
               Real& illuminatedFraction) {
  TRectangular rect;
  TSpherical sun, moon;
  SunApparentEquatorial(ctx, jdTD, rect, sun);
  // rect is only scratch space here and is overwritten by each call.
  MoonApparentEquatorial(ctx, jdTD, rect, moon);
  Real sinDec0, cosDec0, sinDec, cosDec, sinDRA, cosDRA;
  SinCos(sun.Lat, sinDec0, cosDec0);
  SinCos(moon.Lat, sinDec, cosDec);
  SinCos(sun.Lon - moon.Lon, sinDRA, cosDRA);
  Real cosPsi = sinDec0 * sinDec + cosDec0 * cosDec * cosDRA;
  cosPsi = std::fmin(1.0, std::fmax(-1.0, cosPsi));  // rounding must not leave acos' domain
  const Real psi = std::acos(cosPsi);  // elongation
  // With the Sun taken as 1 AU away, at full Moon psi is near pi and i is about 0, so k = 1. At
  // new Moon psi is near 0 and moon.Dist is about 0.0026 < 1, so i is about pi and k = 0.
  phaseAngle = std::atan2(std::sin(psi), moon.Dist - std::cos(psi));
  illuminatedFraction = (1 + std::cos(phaseAngle)) / 2;
}

}  // namespace qv
