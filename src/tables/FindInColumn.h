#pragma once
// The "Find" and "Find again" commands: search a plottable column of the current table
// for an extreme and remember it as the engine's find column, so the search can be
// repeated from the row the grid went to.
#include <array>

#include "tables/SimpleDataSeries.h"

namespace qv {

class TTableEngine;

// Captions of the search types stMin..stLocExt, in that order, as the dialog lists
// them.
const std::array<const char*, 6>& FindTypeCaptions();

// Searches column `col` (stMin..stLocExt) from data row 0, or with fromCurrentRow from
// `currentDataRow` (clamped into the column); the column becomes the engine's find
// column. A column that is not plottable, or a table without rows, does nothing and
// gives false. True with the data row found in `foundDataRow`.
//
// A local extreme needs a neighbour on each side, so it is never the start row itself:
// a search from the row found before moves on to the next one.
bool FindInColumn(TTableEngine& engine, int col, TSearchType type, bool fromCurrentRow,
                  int currentDataRow, int& foundDataRow);

// Repeats the last search of the find column from `currentDataRow` (clamped into the
// column); false without a find column that can search again. The whole-column types
// (minimum, maximum, extreme) find the same row again.
bool FindAgainInColumn(TTableEngine& engine, int currentDataRow, int& foundDataRow);

}  // namespace qv
