#pragma once
// Comma-separated-values writer of a table grid (RFC 4180): every row of the grid,
// the two header rows first, every column.
#include <iosfwd>
#include <string>

#include "output/ExportProgress.h"
#include "tables/CellGrid.h"

namespace qv {

// One CSV field: quoted (quotes doubled) when the text holds a comma, a quote, a
// carriage return or a line feed.
std::string CsvField(const std::string& text);

// Writes the grid: fields separated by ",", records ended by "\r\n". Cells hidden
// under a merged caption are empty; a two-line cell keeps its line break inside its
// quotes.
void WriteGridCsv(const TCellGrid& grid, std::ostream& out, const TExportProgress& progress = {});

}  // namespace qv
