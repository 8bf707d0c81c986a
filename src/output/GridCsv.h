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

// A cell's text without the blanks the grid pads its lines with (at the end of each
// line and in front of it); the line breaks stay as they are.
std::string CellTextWithoutPadding(const std::string& text);

// Writes the grid: fields separated by ",", records ended by "\r\n", each cell without
// its padding blanks (CellTextWithoutPadding). Cells hidden
// under a merged caption are empty; a two-line cell keeps its line break inside its
// quotes.
void WriteGridCsv(const TCellGrid& grid, std::ostream& out, const TExportProgress& progress = {});

}  // namespace qv
