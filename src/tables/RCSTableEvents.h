#pragma once
// The event store of the rise/culmination/set table: the scratch table Table_15 of the
// catalogue connection (a temporary table, so the catalogue file is never written).
#include <cstdint>
#include <functional>

#include "ephemeris/RCSCalculator.h"
#include "tables/CatalogueQuery.h"
#include "time/Numeric.h"

namespace qv {

// Event pass. Empties Table_15 ("DELETE FROM Table_15"), then runs the calculator for
// `runs` consecutive 24-hour windows starting at j0, j0 + 1, ... (Julian days, UT) and
// appends through "SELECT * FROM Table_15 ORDER BY JD" one row per event, in the order
// rise, culmination, set: JD (UT), Body, Event (TRCSEventKind), and Year and Month (UT,
// astronomical year) of the first occurrence in the window; a second occurrence in the
// same window gets a row of its own with JD = first + delta and the first one's month.
// The calculator must be set up (body, observer, altitude mode) by the caller.
// `dayDone` is called after each window (progress). ERCSError when a window start lies
// outside 625673.5..2816787.5; ECatalogueError when Table_15 is missing.
void CollectRCSEvents(TCatalogueQuery& query, TRCSCalculator& calculator, Extended j0,
                      int runs, const std::function<void()>& dayDone);

// Delta pass. Walks "SELECT * FROM Table_15 WHERE BODY = <body> ORDER BY JD" keeping the
// latest rise, and writes into every set row with an earlier rise Delta = set JD - rise
// JD (days, the time above the horizon); a set without an earlier rise keeps Delta empty.
void WriteRCSDeltas(TCatalogueQuery& query, std::uint8_t body);

}  // namespace qv
