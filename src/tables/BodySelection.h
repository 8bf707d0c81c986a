#pragma once
// The body-selection list of the table-type dialog and of the main window's command.
#include <cstdint>
#include <vector>

#include "ephemeris/BodyCodes.h"
#include "tables/TableTypes.h"

namespace qv {

// The allowed bodies in the order of the list: Sun, Mercury, Venus, Earth, Moon, Mars,
// Jupiter, Saturn, Uranus, Neptune, then Pluto (only the rise/set table allows it).
std::vector<std::uint8_t> BodySelectionList(const TBodySet& allowed);

// The main window's body selection serves the table types 1..3 and 9..11; the other
// types have one body (the seasons, the Moon's and the eclipse tables).
bool MainWindowBodySelectionAllowed(TTableType type);

}  // namespace qv
