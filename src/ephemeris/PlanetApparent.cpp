#include "ephemeris/PlanetApparent.h"

#include <cmath>

#include "ephemeris/CoordinateRotation.h"
#include "ephemeris/HorizontalCoordinates.h"
#include "ephemeris/Nutation.h"
#include "ephemeris/Obliquity.h"
#include "ephemeris/PlanetTheory.h"
#include "ephemeris/Precession.h"
#include "ephemeris/Sun.h"
#include "ephemeris/TimeArguments.h"
#include "ephemeris/TopocentricPlace.h"
#include "time/Rectangular.h"

namespace qv {

namespace {

// Speed of light in AU per day (the light time for one AU is 1 / 173.1446327 day).
constexpr Real kLightSpeedAUPerDay = 173.1446327;
// Sun's gravitational light delay, 2 G M_sun / c^2 in AU (Explanatory Supplement 1992, 3.315).
constexpr Real kSolarDelayAU = 1.97e-8;
// Interval over which the Earth's velocity is taken for the aberration, days: the Sun's
// light time, so the earlier Earth is the one the Sun of the same instant is computed from
// (the context keeps it for the Sun).
constexpr Real kVelocityStep = kLightTimeOneAU;

TRectangular Difference(const TRectangular& a, const TRectangular& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// Heliocentric equatorial J2000 vector of a theory (Earth for index 0 when `earth`).
TRectangular HeliocentricJ2000(TEphemerisContext& ctx, int theoryIndex, Real jdTD, bool earth) {
  TPositionOptions o;
  o.FEarth = earth;
  o.FJ2000 = true;
  o.FNutation = false;
  o.FEcliptic = false;
  TRectangular v;
  TSpherical s;
  PlanetHeliocentric(ctx, theoryIndex, jdTD, o, v, s);
  return v;
}

// Light time (days) of a planet at heliocentric P seen from the Earth at heliocentric E,
// with the Sun's gravitational delay (Moshier; Explanatory Supplement 1992, 3.315).
Real LightTime(const TRectangular& P, const TRectangular& E) {
  const Real e = Length(E);
  const Real q = Length(P);
  const Real d = Length(Difference(P, E));
  return (d + kSolarDelayAU * std::log((e + d + q) / (e - d + q))) / kLightSpeedAUPerDay;
}

}  // namespace

void PlanetApparent(TEphemerisContext& ctx, int theoryIndex, Real jdTD,
                    const TPositionOptions& options, TRectangular& rect, TSpherical& spherical) {
  rect = TRectangular{};
  spherical = TSpherical{};
  if (theoryIndex < 1 || theoryIndex > 8) return;

  // All vectors are formed in the J2000 frame and the final geocentric vector is
  // precessed once to the equinox of jdTD, so the planet (taken light time earlier) and the
  // Earth share one frame.
  const bool apparent = ctx.FEarthApparent;
  const TRectangular E = HeliocentricJ2000(ctx, 0, jdTD, options.FEarth);
  TRectangular P = HeliocentricJ2000(ctx, theoryIndex, jdTD, options.FEarth);
  TRectangular G = Difference(P, E);
  if (apparent) {
    // Two light-time iterations: the planet at jdTD - tau0, then at jdTD - tau1 with tau1
    // from that place. The second place is carried along the chord from the first two
    // instead of evaluated: tau1 differs from tau0 by the planet's change of distance during
    // tau0 (below 2e-6 day), over which the chord is off by about 1e-11 AU.
    const Real tau0 = LightTime(P, E);
    const TRectangular P0 = HeliocentricJ2000(ctx, theoryIndex, jdTD - tau0, true);
    const Real tau = LightTime(P0, E);
    const Real f = (tau0 - tau) / tau0;
    P = {P0.x + f * (P.x - P0.x), P0.y + f * (P.y - P0.y), P0.z + f * (P.z - P0.z)};
    G = Difference(P, E);
    const TRectangular earlier = HeliocentricJ2000(ctx, 0, jdTD - kVelocityStep, options.FEarth);
    const TRectangular velocity = Difference(E, earlier);  // AU per kVelocityStep days
    G.x += tau * velocity.x / kVelocityStep;
    G.y += tau * velocity.y / kVelocityStep;
    G.z += tau * velocity.z / kVelocityStep;
  }

  const bool ofDate = !options.FJ2000;
  const bool nutate = ofDate && apparent && options.FNutation && ctx.FNutationEnabled;
  if (ofDate) G = Precess(ctx, G, kPrecessFromJ2000, jdTD);

  if (!options.FEcliptic) {
    MeanObliquity(ctx, jdTD);
    if (nutate) G = NutateVector(ctx, G, jdTD);
    rect = G;
    const Real r = Length(G);
    spherical.Lon = std::atan2(G.y, G.x);
    spherical.Lat = r > 0 ? std::asin(G.z / r) : 0;
    spherical.Dist = r;
    return;
  }
  Real dPsi = 0, dEps = 0;
  if (nutate) Nutation(ctx, jdTD, dPsi, dEps);
  MeanObliquity(ctx, ofDate ? jdTD : kJ2000);
  rect = EquatorialToEcliptic(ctx, G, spherical);
  if (nutate) {
    spherical.Lon += dPsi;
    rect = SphericalToRect(spherical);
  }
}

THorizontalPlace PlanetHorizontal(TEphemerisContext& ctx, const TObserverFrame& frame,
                                  int theoryIndex) {
  THorizontalPlace place;
  if (theoryIndex < 1 || theoryIndex > 8) return place;
  TPositionOptions options;  // Earth, equator and equinox of date, nutation, equatorial
  TRectangular rect;
  TSpherical geocentric;
  PlanetApparent(ctx, theoryIndex, frame.JDTD, options, rect, geocentric);
  TopocentricPlace(frame, geocentric.Lon, geocentric.Lat, geocentric.Dist, place.RA, place.Dec);
  EquatorialToHorizontal(ctx, frame, place.RA, place.Dec, place.Azimuth, place.Altitude);
  place.Dist = geocentric.Dist;
  return place;
}

}  // namespace qv
