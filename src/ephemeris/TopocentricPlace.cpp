#include "ephemeris/TopocentricPlace.h"

#include <cmath>

#include "ephemeris/ArcsecondUnits.h"
#include "ephemeris/HorizontalCoordinates.h"
#include "ephemeris/SinCos.h"
#include "time/EarthFigure.h"

namespace qv {

namespace {
constexpr Real kSolarParallaxArcsec = 8.794;  // equatorial horizontal parallax at 1 AU
// The Earth's equatorial radius in AU of 149597870 km, written as half the equatorial
// diameter. The quotient kEarthEquatorialRadiusKm / 149597870 differs from it in the last
// bit, so the literal stays, and the assertion ties it to the figure.
constexpr Real kEarthRadiusAU = 8.527046541504902e-5 / 2;
static_assert(kEarthRadiusAU * 149597870.0 - kEarthEquatorialRadiusKm < 1e-9 &&
              kEarthEquatorialRadiusKm - kEarthRadiusAU * 149597870.0 < 1e-9);
}  // namespace

void TopocentricPlace(const TObserverFrame& frame, Real ra, Real dec, Real distAU,
                      Real& raTopo, Real& decTopo) {
  // Geocentric position of the observer (Meeus, ch. 11).
  const Real phi = frame.Latitude;
  Real sinPhi, cosPhi, sinU, cosU;
  SinCos(phi, sinPhi, cosPhi);
  const Real u = std::atan(kEarthAxisRatio * std::tan(phi));
  SinCos(u, sinU, cosU);
  const Real h = frame.Elevation / kEarthEquatorialRadiusMetres;
  const Real rhoSin = kEarthAxisRatio * sinU + h * sinPhi;
  const Real rhoCos = cosU + h * cosPhi;

  const Real sinPi = std::sin(kSolarParallaxArcsec * STR) / distAU;
  Real sinH, cosH, sinDec, cosDec;
  SinCos(frame.LST - ra, sinH, cosH);  // hour angle, not reduced
  SinCos(dec, sinDec, cosDec);
  const Real denom = cosDec - rhoCos * sinPi * cosH;
  const Real dAlpha = std::atan2(-rhoCos * sinPi * sinH, denom);
  decTopo = std::atan2((sinDec - rhoSin * sinPi) * std::cos(dAlpha), denom);
  raTopo = ra + dAlpha;
}

THorizontalPlace MoonTopocentricHorizontal(const TEphemerisContext& ctx, const TObserverFrame& frame,
                                           Real ra, Real dec, Real distAU) {
  const Real phi = frame.Latitude;
  Real alpha = ra;
  Real delta = dec;
  if (phi != 0) {
    const Real p = std::asin(kEarthRadiusAU / distAU) * (0.99883 + 0.00167 * std::cos(2 * phi));
    const Real phiGeocentric = phi - 0.1924 * kRadPerDeg * std::sin(2 * phi);
    const Real H = frame.LST - ra;
    const Real gamma = std::atan2(std::tan(phiGeocentric), std::cos(H));
    if (dec != kPi / 2) alpha = ra - p * std::cos(phiGeocentric) * std::sin(H) / std::cos(dec);
    delta = dec - p * std::sin(phiGeocentric) * std::sin(gamma - dec) / std::sin(gamma);
  }
  THorizontalPlace place;
  place.RA = alpha;
  place.Dec = delta;
  EquatorialToHorizontal(ctx, frame, alpha, delta, place.Azimuth, place.Altitude);
  // Distance from the observer on a spherical Earth of the equatorial radius.
  const Real z = place.Altitude - kPi / 2;
  const Real a = distAU * std::sin(z) * std::cos(place.Azimuth);
  const Real b = distAU * std::sin(z) * std::sin(place.Azimuth);
  const Real c = distAU * std::cos(z) - kEarthRadiusAU;
  place.Dist = std::sqrt(a * a + b * b + c * c);
  return place;
}

}  // namespace qv
