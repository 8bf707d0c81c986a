#pragma once
// Greatest eclipse of a solar eclipse from its Besselian elements, and what the canons
// of Espenak & Meeus list for it: gamma, magnitude, the point of greatest eclipse with
// the Sun's altitude and azimuth there, the width of the central path and the duration
// of the central phase, and the type with its path suffixes. Methods: Explanatory
// Supplement to the Astronomical Almanac (1961), ch. 9; Meeus, "Elements of Solar
// Eclipses 1951-2200" (1989), with the Earth's flattening through rho1 = sqrt(1 - e^2
// cos^2 d).
#include <optional>

#include "catalogue/BesselianFit.h"
#include "time/Numeric.h"

namespace qv {

struct TSolarEclipseGreatest {
  Real FHours = 0;      // greatest eclipse, hours from the elements' JD0 (TD)
  Real FGamma = 0;      // least distance of the axis from the Earth's centre, Earth
                            // equatorial radii, positive when the axis passes north
  Real FMagnitude = 0;  // central: ratio of the apparent diameters of Moon and Sun;
                            // otherwise fraction of the Sun's diameter covered
  bool FCentral = false;    // the shadow axis meets the Earth at greatest eclipse
  char FKind = 'P';         // 'P', 'A', 'T', 'H' (from the central line; see below)
  char FPathSuffix = ' ';   // 'n', 's', '+', '-', '2', '3' or ' '
  // Point of greatest eclipse: geodetic latitude (radians, north positive) and longitude
  // (radians, west positive, with the given Delta T); the Sun's geometric altitude and
  // azimuth (radians; azimuth from the north through the east).
  Real FLatitude = 0, FLongitude = 0, FSunAltitude = 0, FSunAzimuth = 0;
  // Central eclipses: path width (km; empty when a limit of the path does not exist)
  // and duration of the central phase on the central line (seconds).
  std::optional<Real> FPathWidthKm;
  std::optional<Real> FCentralSeconds;
};

// Greatest eclipse and the canon's values. deltaTSeconds (Delta T at that instant)
// places the point of greatest eclipse in geographic longitude. Types: 'T' total or 'A'
// annular along the whole central line; 'H' when the sign of the umbral radius at the
// surface changes along it (suffix '2': begins total, ends annular; '3' the reverse);
// non-central umbral eclipses (axis misses the Earth, umbra touches it) are 'T' or 'A'
// with '+' (axis north of the Earth: no northern limit) or '-'; central ones whose
// northern (southern) limit misses the Earth get 'n' ('s'). Returns nothing when there
// is no eclipse within the elements' span.
std::optional<TSolarEclipseGreatest> SolarEclipseAtGreatest(const TBesselianFit& fit,
                                                            Real deltaTSeconds);

}  // namespace qv
