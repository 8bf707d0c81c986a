#pragma once
// The grid cells of one contact (instant and altitude) in the local-circumstance
// tables of solar and lunar eclipses.
#include "tables/CellGrid.h"

namespace qv {

class TTableEngine;

// Writes the contact of data row `row` (grid row row + 2) whose instant is in column
// `instantCol` and whose altitude (degrees) is in the column after it: the instant by
// FormatInstant with `decimals` decimals and the altitude text, or "---" in both for a
// contact that does not occur (instant not above JD 1), whose two values are then
// marked not available. Both cells take `font` while
// the altitude is >= 0 and table colour 4 (below the horizon) otherwise.
void WriteLocalContactCells(TTableEngine& engine, int row, int instantCol, int decimals,
                            TColor font);

}  // namespace qv
