#pragma once
// Phenomena of the planets seen from the Earth, one catalogue row per synodic cycle:
//  - Mars..Neptune (Table_10): conjunction with the Sun and opposition in geocentric
//    apparent ecliptic longitude of date, furthest from and nearest to the Earth
//    (extremes of the true geocentric distance), the stations before and after the
//    opposition (apparent longitude stationary);
//  - Mercury and Venus (Table_11): superior and inferior conjunction, furthest and
//    nearest, greatest eastern and western elongation (extremes of the angular
//    distance from the Sun), the stations before and after the inferior conjunction.
#include <cstdint>
#include <optional>
#include <vector>

#include "catalogue/CatalogueRecord.h"
#include "ephemeris/EphemerisContext.h"

namespace qv {

// Kinds of the phenomena found by FindPlanetPhenomena.
enum TPhenomenonKind {
  pkConjunction,         // outer planet: with the Sun; inner planet: superior conjunction
  pkInferiorConjunction, // inner planets only
  pkOpposition,          // outer planets only
  pkFurthest,            // geocentric distance maximum
  pkNearest,             // geocentric distance minimum
  pkEasternElongation,   // greatest elongation, planet east of the Sun
  pkWesternElongation,
  pkStation              // apparent longitude stationary
};

struct TPhenomenon {
  TPhenomenonKind FKind;
  Real FJD;         // TD
  Real FValue = 0;  // distance (AU) or elongation (radians) at extremes, else 0
  // The apparent geocentric ecliptic place at FJD (mean equinox of date), when the search
  // has it from its own values; else the records compute it.
  std::optional<TSpherical> FPlace = std::nullopt;
};

// Apparent geocentric ecliptic longitude of the planet minus that of the Sun (radians,
// (-pi, pi]; the nutation cancels and is left out of both). `planet`, when given, receives
// the planet's apparent ecliptic place (mean equinox of date) the difference came from.
Real PlanetSunLongitudeDifference(TEphemerisContext& ctx, std::uint8_t body, Real jdTD,
                                  TSpherical* planet = nullptr);
// Elongation: apparent angular distance of the planet from the Sun, radians.
Real PlanetElongation(TEphemerisContext& ctx, std::uint8_t body, Real jdTD);
// True (geometric) distance of the planet from the Earth, AU.
Real PlanetGeocentricDistance(TEphemerisContext& ctx, std::uint8_t body, Real jdTD);
// Rate of the apparent geocentric ecliptic longitude of date, radians per day.
Real PlanetLongitudeRate(TEphemerisContext& ctx, std::uint8_t body, Real jdTD);

// Every phenomenon of one planet (body 0, 1, 3..7) in [jdFrom, jdTo), in time order.
// The events are bracketed on a scan of the geometric heliocentric places (cheap) and
// refined on the apparent places above to 1e-7 day.
std::vector<TPhenomenon> FindPlanetPhenomena(TEphemerisContext& ctx, std::uint8_t body,
                                             Real jdFrom, Real jdTo);

// Rows of Table_10 (Mars..Neptune) or Table_11 (Mercury, Venus) for the cycles whose
// conjunction (superior conjunction) falls in [jdFrom, jdTo).
std::vector<TCatalogueRecord> PlanetPhenomenaRecords(TEphemerisContext& ctx, std::uint8_t body,
                                                     Real jdFrom, Real jdTo);

}  // namespace qv
