#pragma once
// Rows of catalogue tables Table_08 (canon of solar eclipses) and Table_12 (their
// Besselian elements) from the solar eclipse canon.
#include <string>
#include <vector>

#include "catalogue/CatalogueRecord.h"
#include "catalogue/SolarEclipseCanon.h"
#include "ephemeris/EphemerisContext.h"

namespace qv {

// The Table_08 row of one canon entry, in the stored units of the table: magnitude and
// gamma x 10^4, place of greatest eclipse in tenths of a degree (west and north
// positive), the Sun's altitude and azimuth in whole degrees, the path width in whole
// kilometres ("-" when the path has no limit on one side or is not central; empty for a
// partial eclipse) and the central duration as "04m12s" ("-" for a non-central
// eclipse; empty for a partial one). deltaT in whole seconds.
TCatalogueRecord SolarCanonRecord(const TSolarCanonEntry& entry);

// The Table_12 row: the polynomial elements around the whole TD hour T0 nearest greatest
// eclipse (JD0 = that instant), degrees for d and M, Earth radii otherwise.
TCatalogueRecord SolarElementsRecord(const TSolarCanonEntry& entry);

// The path width and central duration texts of Table_08 (see SolarCanonRecord).
std::string PathWidthText(const TSolarCanonEntry& entry);
std::string CentralDurationText(const TSolarCanonEntry& entry);

// Rows of Table_08 (when `canon`) and Table_12 (when `elements`) for the eclipses of the
// years yearFrom..yearTo (astronomical, within -1999..3000), in date order, canon rows
// first.
std::vector<TCatalogueRecord> SolarEclipseRecords(TEphemerisContext& ctx, int yearFrom,
                                                  int yearTo, bool canon, bool elements);

// The same rows from canon entries already computed.
std::vector<TCatalogueRecord> SolarEclipseRecords(const std::vector<TSolarCanonEntry>& entries,
                                                  bool canon, bool elements);

}  // namespace qv
