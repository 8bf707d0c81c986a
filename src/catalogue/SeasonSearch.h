#pragma once
// Equinoxes and solstices: the instants at which the Sun's apparent geocentric ecliptic
// longitude of date (nutation and aberration included) is 0, 90, 180 and 270 degrees.
#include <vector>

#include "catalogue/CatalogueRecord.h"
#include "ephemeris/EphemerisContext.h"

namespace qv {

// Instants (TD) of one tropical year's seasons, starting with the spring equinox.
struct TSeasonInstants {
  Real FSpring = 0, FSummer = 0, FAutumn = 0, FWinter = 0;
};

// Apparent geocentric ecliptic longitude of the Sun, true equinox of date, radians
// (not reduced). jdTD: Julian day, TD.
Real SunApparentLongitude(TEphemerisContext& ctx, Real jdTD);

// The spring equinox (longitude 0) that falls in the astronomical calendar year `year`
// (Julian calendar before 1582 October 15) and the solstice and equinoxes that follow
// it; the winter solstice may fall in the next calendar year in the far past. Instants
// TD, found to 1e-7 day. Valid for the years -2999..3001 and beyond.
TSeasonInstants FindSeasons(TEphemerisContext& ctx, int year);
Real FindSpringEquinox(TEphemerisContext& ctx, int year);

// Rows of Table_05 for the years yearFrom..yearTo: instants, the durations of the four
// seasons and the length of the tropical year (spring equinox to the next), days.
std::vector<TCatalogueRecord> SeasonRecords(TEphemerisContext& ctx, int yearFrom, int yearTo);

}  // namespace qv
