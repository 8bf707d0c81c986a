/*
 * Derives the Sun's geocentric place by reversing the Earth's heliocentric J2000 vector, taken one
 * AU light time earlier, then precessing it to date unless a J2000 result is asked for.
 * SunPosition carries all the option logic. SunApparentEquatorial fixes the options for the
 * apparent equatorial place, and SunHorizontal reduces that place to the observer's topocentric
 * place and horizon. The context's obliquity cache is left at the epoch used, and the ecliptic
 * conversion relies on it.
 */
#include "ephemeris/Sun.h"

#include <cmath>

#include "ephemeris/ArcsecondUnits.h"
#include "ephemeris/BodyCodes.h"
#include "ephemeris/CoordinateRotation.h"
#include "ephemeris/Nutation.h"
#include "ephemeris/Obliquity.h"
#include "ephemeris/PlanetTheory.h"
#include "ephemeris/Precession.h"
#include "ephemeris/TimeArguments.h"
#include "ephemeris/TopocentricPlace.h"
#include "ephemeris/HorizontalCoordinates.h"

namespace qv {

void SunPosition(TEphemerisContext& ctx, Real jdTD, const TPositionOptions& options,
                 TRectangular& rect, TSpherical& spherical) {
  // The same earlier instant t also serves for precession and nutation, so every step works at one
  // epoch.
  const Real t = jdTD - kLightTimeOneAU;

  TRectangular e;
  if (options.FEarth) {
    e = EarthHeliocentricJ2000(ctx, t, options.FFullLunarOffset);
  } else {
    // Without FEarth the Earth-Moon barycentre stands in for the Earth; only its rectangular
    // vector e is used here.
    Real L, B, R;
    PlanetHeliocentricJ2000(ctx, tiEMB, t, L, B, R, e);
  }

  // Nutation belongs to the true equator of date only; a J2000 result stays mean J2000.
  const bool ofDate = !options.FJ2000;
  const bool nutate = ofDate && options.FNutation;
  if (ofDate) {
    e = Precess(ctx, e, kPrecessFromJ2000, t);  // leaves the obliquity of t cached
  } else {
    // Caches the J2000 obliquity so that the ecliptic form of a J2000 result uses the mean J2000
    // frame.
    MeanObliquity(ctx, kJ2000);
  }
  // The Sun seen from the Earth is the Earth's heliocentric vector reversed.
  const TRectangular sun{-e.x, -e.y, -e.z};

  if (!options.FEcliptic) {
    rect = nutate ? NutateVector(ctx, sun, t) : sun;
    const Real r = std::sqrt(rect.x * rect.x + rect.y * rect.y + rect.z * rect.z);
    // atan2 gives right ascension in (-pi, pi], not reduced to [0, 2 pi).
    spherical = {std::atan2(rect.y, rect.x), std::asin(rect.z / r), r};
    return;
  }
  EquatorialToEcliptic(ctx, sun, spherical);
  // On the ecliptic, nutation moves only the longitude, by dPsi, after the conversion.
  if (nutate) {
    Real dPsi, dEps;
    Nutation(ctx, t, dPsi, dEps);
    spherical.Lon += dPsi;
  }
  rect = SphericalToRect(spherical);
}

void SunApparentEquatorial(TEphemerisContext& ctx, Real jdTD, TRectangular& rect,
                           TSpherical& spherical) {
  TPositionOptions options;
  options.FEarth = true;
  options.FJ2000 = false;
  options.FNutation = true;
  options.FEcliptic = false;
  SunPosition(ctx, jdTD, options, rect, spherical);
}

THorizontalPlace SunHorizontal(TEphemerisContext& ctx, const TObserverFrame& frame) {
  TRectangular rect;
  TSpherical geocentric;
  SunApparentEquatorial(ctx, frame.JDTD, rect, geocentric);
  THorizontalPlace place;
  TopocentricPlace(frame, geocentric.Lon, geocentric.Lat, geocentric.Dist, place.RA, place.Dec);
  EquatorialToHorizontal(ctx, frame, place.RA, place.Dec, place.Azimuth, place.Altitude);
  place.Dist = geocentric.Dist;
  return place;
}

Real SunMeanLongitude(Real jd) {
  const Real T = JulianCenturies(jd);
  // Example: at J2000 T = 0, giving 280.46646 deg, about 4.8950 rad, already inside [0, 2 pi).
  return NormalizePositive((280.46646 + 36000.76983 * T + 0.0003032 * T * T) * kRadPerDeg);
}

}  // namespace qv
