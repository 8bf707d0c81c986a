#pragma once
// Steps shared by the eclipse and transit table generators: the stored value of one
// cell, the switch to Universal Time of the local tables, and the Sun's or Moon's
// apparent altitude.
#include <cstdint>

#include "tables/TableTypes.h"
#include "time/Numeric.h"

namespace qv {

class TTableEngine;

// The planet of a transit table (ttGT, ttTT) for the current body: Mercury or Venus
// stays, any other body gives Mercury.
std::uint8_t TransitBody(std::uint8_t currentBody);
// Contract step 1 of the transit tables: AllowedBodies {Mercury, Venus} and the body
// of TransitBody. Returns the body.
std::uint8_t SelectTransitBody(TTableEngine& engine, TTableType type);

// Stored value `row` of column `id` (the column must exist and hold the row).
double ColumnValue(const TTableEngine& engine, int id, int row);

// Marks value `row` of column `id` as not available: a contact or phase the eclipse does
// not have, so that charts, searches and exports see no value where the grid shows
// "---" (its stored number is only a placeholder).
void MarkNotAvailable(TTableEngine& engine, int id, int row);

// The local tables are shown in UT: time scale 1, and the working date takes the time
// shift and the daylight-saving flag that the time-shift rule gives for UT at once, so
// the first table after a switch from TD already shows the chosen local time.
void ForceUniversalTime(TTableEngine& engine);

// Altitude (degrees) as the table shows it: with refraction on, the apparent altitude
// of the true altitude `trueAltDeg` by the engine's refraction table (TRefractionTable::
// AfT, Hohenkerk-Sinclair integral for the observer's weather); otherwise unchanged.
double TableAltitude(TTableEngine& engine, Extended trueAltDeg);

}  // namespace qv
