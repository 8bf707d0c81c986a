#pragma once
// The text of a block of grid cells as the copy command puts it on the clipboard: one
// line per row with the cells separated by tabs, so that spreadsheets take it cell by
// cell.
#include <string>

#include "tables/CellGrid.h"

namespace qv {

// Cells firstCol..lastCol of rows firstRow..lastRow (clamped to the grid), each cell
// followed by '\t' except the last of a row, each row ended by '\n'. The line breaks of
// a two-line cell ("\r\n", "\n" or "\r") become one blank each so a cell stays one
// field. A merged cell's text appears once, in its top-left cell; the other cells of
// the merge are empty. Empty when the clamped block holds no cell.
std::string GridSelectionText(const TCellGrid& grid, int firstCol, int firstRow, int lastCol,
                              int lastRow);

}  // namespace qv
