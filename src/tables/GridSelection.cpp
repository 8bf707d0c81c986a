#include "tables/GridSelection.h"

#include <algorithm>

namespace qv {

namespace {

// The cell's lines joined by single blanks.
std::string OneLine(const std::string& text) {
  const std::vector<std::string> lines = TCellGrid::SplitLines(text);
  std::string line = lines.front();
  for (size_t i = 1; i < lines.size(); ++i) line += " " + lines[i];
  return line;
}

// The text a cell contributes: a merge shows its text in its top-left cell only.
std::string CellText(const TCellGrid& grid, int col, int row) {
  const TMergedRange* merge = grid.MergedRangeAt(col, row);
  if (merge && (merge->Col != col || merge->Row != row)) return {};
  return OneLine(grid.GetCell(col, row));
}

}  // namespace

std::string GridSelectionText(const TCellGrid& grid, int firstCol, int firstRow, int lastCol,
                              int lastRow) {
  firstCol = std::max(firstCol, 0);
  firstRow = std::max(firstRow, 0);
  lastCol = std::min(lastCol, grid.GetColCount() - 1);
  lastRow = std::min(lastRow, grid.GetRowCount() - 1);
  std::string text;
  if (firstCol > lastCol) return text;
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int col = firstCol; col <= lastCol; ++col) {
      if (col > firstCol) text += '\t';
      text += CellText(grid, col, row);
    }
    text += '\n';
  }
  return text;
}

}  // namespace qv
