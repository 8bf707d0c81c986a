#include "ephemeris/TopocentricPlace.h"

#include <cmath>

#include "ephemeris/ArcsecondUnits.h"
#include "ephemeris/HorizontalCoordinates.h"
#include "ephemeris/SinCos.h"

namespace qv {

namespace {
constexpr Extended kPolarToEquatorialRadius = 0.99664719L;  // 1 - f, f = 1/298.257
constexpr Extended kEarthEquatorialRadiusMetres = 6378140.0L;
constexpr Extended kSolarParallaxArcsec = 8.794L;  // equatorial horizontal parallax at 1 AU
// Half the Earth's equatorial diameter, AU.
constexpr Extended kEarthRadiusAU = 8.527046541504902e-5L / 2;
}  // namespace

void TopocentricPlace(const TObserverFrame& frame, Extended ra, Extended dec, Extended distAU,
                      Extended& raTopo, Extended& decTopo) {
  // Geocentric position of the observer (Meeus, ch. 11).
  const Extended phi = frame.Latitude;
  Extended sinPhi, cosPhi, sinU, cosU;
  SinCos(phi, sinPhi, cosPhi);
  const Extended u = std::atan(kPolarToEquatorialRadius * std::tan(phi));
  SinCos(u, sinU, cosU);
  const Extended h = frame.Elevation / kEarthEquatorialRadiusMetres;
  const Extended rhoSin = kPolarToEquatorialRadius * sinU + h * sinPhi;
  const Extended rhoCos = cosU + h * cosPhi;

  const Extended sinPi = std::sin(kSolarParallaxArcsec * STR) / distAU;
  Extended sinH, cosH, sinDec, cosDec;
  SinCos(frame.LST - ra, sinH, cosH);  // hour angle, not reduced
  SinCos(dec, sinDec, cosDec);
  const Extended denom = cosDec - rhoCos * sinPi * cosH;
  const Extended dAlpha = std::atan2(-rhoCos * sinPi * sinH, denom);
  decTopo = std::atan2((sinDec - rhoSin * sinPi) * std::cos(dAlpha), denom);
  raTopo = ra + dAlpha;
}

THorizontalPlace MoonTopocentricHorizontal(const TEphemerisContext& ctx, const TObserverFrame& frame,
                                           Extended ra, Extended dec, Extended distAU) {
  const Extended phi = frame.Latitude;
  Extended alpha = ra;
  Extended delta = dec;
  if (phi != 0) {
    const Extended p = std::asin(kEarthRadiusAU / distAU) * (0.99883L + 0.00167L * std::cos(2 * phi));
    const Extended phiGeocentric = phi - 0.1924L * kRadPerDeg * std::sin(2 * phi);
    const Extended H = frame.LST - ra;
    const Extended gamma = std::atan2(std::tan(phiGeocentric), std::cos(H));
    if (dec != kPi / 2) alpha = ra - p * std::cos(phiGeocentric) * std::sin(H) / std::cos(dec);
    delta = dec - p * std::sin(phiGeocentric) * std::sin(gamma - dec) / std::sin(gamma);
  }
  THorizontalPlace place;
  place.RA = alpha;
  place.Dec = delta;
  EquatorialToHorizontal(ctx, frame, alpha, delta, place.Azimuth, place.Altitude);
  // Distance from the observer on a spherical Earth of the equatorial radius.
  const Extended z = place.Altitude - kPi / 2;
  const Extended a = distAU * std::sin(z) * std::cos(place.Azimuth);
  const Extended b = distAU * std::sin(z) * std::sin(place.Azimuth);
  const Extended c = distAU * std::cos(z) - kEarthRadiusAU;
  place.Dist = std::sqrt(a * a + b * b + c * c);
  return place;
}

}  // namespace qv
