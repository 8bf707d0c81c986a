#pragma once
// Apsides and nodes of the Moon: extremes of the true geocentric distance (perigee "P",
// apogee "A") and crossings of the geocentric ecliptic latitude of date (ascending
// node "N", descending node "D").
#include <vector>

#include "catalogue/CatalogueRecord.h"
#include "ephemeris/EphemerisContext.h"

namespace qv {

// Mean perigee (k integer) or apogee (k + 0.5) of Meeus, Astronomical Algorithms,
// eq. 50.1, TD.
Real MeanLunarApside(Real k);
// Mean passage through the ascending (k integer) or descending (k + 0.5) node of Meeus,
// ch. 51, TD.
Real MeanLunarNode(Real k);
// The true passage of Meeus, ch. 51: the mean one with its periodic terms, TD. Within
// minutes of the engine's passages: the estimate FindLunarNode starts from.
Real MeeusLunarNode(Real k);

// The true perigee (apogee) of cycle k: the smallest (largest) of the local extremes
// of the distance within 3 (2) days of the mean apside, so the side maxima near some
// apogees never replace the true one. Returns the instant (TD); throws
// std::runtime_error when no extreme lies in the window.
Real FindLunarApside(TEphemerisContext& ctx, long k, bool apogee);
// The true node passage of cycle k (root of the latitude within 2 days of Meeus's).
Real FindLunarNode(TEphemerisContext& ctx, long k, bool descending);

// Rows of Table_04 for the Moon (BODY 9) with instants in [jdFrom, jdTo), in time order:
// geocentric l, b of date and of J2000 (10^-4 deg), r (km at "P" and "A", 10^-7 AU at
// "N" and "D"), dJD = anomalistic month to the next perigee on "P" rows and draconic
// month to the next ascending node on "N" rows.
std::vector<TCatalogueRecord> LunarApsideRecords(TEphemerisContext& ctx, Real jdFrom,
                                                 Real jdTo);

}  // namespace qv
