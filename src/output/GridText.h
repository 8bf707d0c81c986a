#pragma once
// Plain-text writer of a table grid: every row of the grid (the two header rows, then
// the data rows) as lines of padded columns, the way the grid shows it.
#include <iosfwd>

#include "output/ExportProgress.h"
#include "tables/CellGrid.h"

namespace qv {

// Writes the grid as text. Columns are as wide as their widest line and separated by
// two blanks; right-aligned cells are padded on the left. A cell of several lines
// makes its row as many text lines. A caption merged over several columns spans
// their width (the last column widens when it needs room); a caption merged over both
// header rows is written in the first and leaves the second empty. Lines end with
// "\n"; trailing blanks are dropped.
void WriteGridText(const TCellGrid& grid, std::ostream& out, const TExportProgress& progress = {});

}  // namespace qv
