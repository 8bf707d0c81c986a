#pragma once
// The columns and header of the rise/culmination/set table for each kind of body: the
// Sun; the Moon (with its phase and the Sun's altitude at its events); Mercury to
// Saturn (with the Sun's altitude and the magnitude at noon); Uranus, Neptune and Pluto
// (with the magnitude at noon).
#include <cstdint>
#include <vector>

#include "tables/Quantities.h"
#include "tables/RCSTableRange.h"

namespace qv {

class TTableEngine;

enum TRCSBodyFamily {
  rbfSun,           // 10
  rbfMoon,          // 9
  rbfBrightPlanet,  // Mercury, Venus, Mars, Jupiter, Saturn
  rbfFaintPlanet,   // Uranus, Neptune, Pluto
};

// What a column holds.
enum TRCSColumnRole {
  rcrDate,         // noon of the row's day
  rcrTime,         // instant of the event (UT)
  rcrPosition,     // the body's azimuth at rise and set, altitude at culmination
  rcrPhase,        // the Moon's illuminated fraction
  rcrSunAltitude,  // the Sun's apparent altitude at the event
  rcrSunAzimuth,   // the Sun's azimuth at the event (hidden column)
  rcrDelta,        // time from the latest rise to the set (days)
  rcrMagnitude,    // the planet's magnitude at 12:00 of the row's day
};

struct TRCSColumn {
  int ID;                  // grid column; 100 and above: hidden
  TQuantity Quantity;
  const char* Description;  // after the body name and " / " (ID 0: the whole text)
  int Precision;
  TRCSColumnRole Role;
  int Group;               // TRCSEventKind of its event group, or -1
  const char* Caption;     // row-1 caption in a group, else the caption over both rows
};

// Kind of a body code (any code not a planet or the Moon counts as the Sun).
TRCSBodyFamily RCSBodyFamily(std::uint8_t body);

// The columns of a family in grid order, hidden columns last.
const std::vector<TRCSColumn>& RCSColumns(TRCSBodyFamily family);

// Number of grid columns (the visible columns).
int RCSGridColumnCount(TRCSBodyFamily family);

// True for hidden columns (not in the grid, in the data table only).
inline bool IsHiddenRCSColumn(const TRCSColumn& column) { return column.ID >= 100; }

// Writes the two header rows for the body: "Date"; the groups "Rise", "Culmination",
// "Set" over their columns; "Set-Rise" (and "Magnitude"); angle captions with " [deg]"
// for decimal angles, "Set-Rise" with " [d]" for time spans in days.
void WriteRCSHeader(TTableEngine& engine, std::uint8_t body);

// Defines the columns of the body (description = body name + " / " + text, hidden
// columns invisible) and sets PlotableCols to its visible columns other than instants.
void DefineRCSColumns(TTableEngine& engine, std::uint8_t body);

}  // namespace qv
