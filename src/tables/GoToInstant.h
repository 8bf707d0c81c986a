#pragma once
// Which grid row an instant belongs to: the "Go to" command and a click into the chart
// move the grid to the row whose instant lies nearest. Each table type groups its
// columns under an instant column, which serves as the chart's x axis and as the
// column searched for the row.
#include <cstdint>
#include <optional>

#include "tables/TableTypes.h"

namespace qv {

class TTableEngine;

// The x column of the chart for y column `c`: the instant column of c's group. The
// rise/set table of Pluto has no such column and keeps `previousIDX`.
int DiagramXColumn(TTableType type, std::uint8_t body, int c, int previousIDX);

// The instant column searched when going to an instant with the grid's current column
// `currentCol`. Unlike the chart, the apsides table searches column 0 outside the
// group of columns 4..8 and every table without groups its column 0.
int GoToInstantColumn(TTableType type, std::uint8_t body, int currentCol);

// The grid row (data index + 2) to make current for instant `jd`, or no value when
// nothing is to happen: a rise/set table whose month range does not hold the calendar
// month of `jd`, a table without rows, or an instant column without values. Other
// tables go to the first data row below JDStart and to the last row above JDStop;
// inside, to the row of the nearest value (the first of equals). The seasons table's
// instant column holds years, compared as the Julian day of their 1 January.
std::optional<int> GotoInstantRow(const TTableEngine& engine, double jd, int currentCol);

}  // namespace qv
