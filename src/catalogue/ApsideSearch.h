#pragma once
// Apsides and nodes of the planets Mercury..Neptune and of the Earth: extremes of the
// true heliocentric distance (perihelion "P", aphelion "A") and crossings of the
// heliocentric ecliptic latitude of date (ascending node "N", descending node "D"; not
// for the Earth). The Earth is the Earth, not the Earth-Moon barycentre.
#include <cstdint>
#include <vector>

#include "catalogue/CatalogueRecord.h"
#include "ephemeris/EphemerisContext.h"

namespace qv {

// True heliocentric distance (AU) of a body code (Mercury..Neptune, or 13 for the Earth)
// at jdTD: geometric, no light time.
Real HeliocentricDistance(TEphemerisContext& ctx, std::uint8_t body, Real jdTD);

// Heliocentric ecliptic latitude of date (radians) of a planet.
Real HeliocentricLatitudeOfDate(TEphemerisContext& ctx, std::uint8_t body, Real jdTD);

// Rows of Table_04 for one body (0, 1, 3..7 or 13) with instants in [jdFrom, jdTo), in
// time order: BODY, Type, JD, heliocentric l, b of date and of J2000 (10^-4 deg), r
// (10^-7 AU), and dJD = the anomalistic period to the next perihelion on "P" rows, the
// draconic period to the next ascending node on "N" rows (days). Side extremes within
// 0.3 revolution of a larger one are dropped (KeepOneExtremePerRevolution).
std::vector<TCatalogueRecord> ApsideRecords(TEphemerisContext& ctx, std::uint8_t body,
                                            Real jdFrom, Real jdTo);

}  // namespace qv
