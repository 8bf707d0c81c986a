#include "output/GridText.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tables/CellGrid.h"

namespace qv {

namespace {

constexpr int kSeparatorWidth = 2;

// The widest line of a cell.
int CellWidth(const std::string& text) {
  int width = 0;
  for (const std::string& line : TCellGrid::SplitLines(text))
    width = std::max(width, TCellGrid::CharCount(line));
  return width;
}

// A cell that is hidden under another cell's merge.
bool IsCovered(const TCellGrid& grid, int col, int row) {
  const TMergedRange* m = grid.MergedRangeAt(col, row);
  return m && (m->Col != col || m->Row != row);
}

// Columns the cell at (col, row) spans in its row (1 without a merge).
int ColumnSpan(const TCellGrid& grid, int col, int row) {
  const TMergedRange* m = grid.MergedRangeAt(col, row);
  return m && m->Col == col && m->Row == row ? std::min(m->ColSpan, grid.GetColCount() - col) : 1;
}

std::vector<int> ColumnWidths(const TCellGrid& grid) {
  std::vector<int> widths(static_cast<size_t>(grid.GetColCount()), 0);
  // Single-column cells first, then the merged captions take what they still need.
  for (int row = 0; row < grid.GetRowCount(); ++row)
    for (int col = 0; col < grid.GetColCount(); ++col)
      if (!IsCovered(grid, col, row) && ColumnSpan(grid, col, row) == 1)
        widths[static_cast<size_t>(col)] =
            std::max(widths[static_cast<size_t>(col)], CellWidth(grid.GetCell(col, row)));
  for (int row = 0; row < grid.GetRowCount(); ++row)
    for (int col = 0; col < grid.GetColCount(); ++col) {
      const int span = ColumnSpan(grid, col, row);
      if (IsCovered(grid, col, row) || span == 1) continue;
      int room = (span - 1) * kSeparatorWidth;
      for (int c = col; c < col + span; ++c) room += widths[static_cast<size_t>(c)];
      const int need = CellWidth(grid.GetCell(col, row));
      if (need > room) widths[static_cast<size_t>(col + span - 1)] += need - room;
    }
  return widths;
}

std::string Padded(const std::string& text, int width, bool right) {
  const int pad = std::max(0, width - TCellGrid::CharCount(text));
  return right ? std::string(static_cast<size_t>(pad), ' ') + text
               : text + std::string(static_cast<size_t>(pad), ' ');
}

void WriteRow(const TCellGrid& grid, int row, const std::vector<int>& widths, std::ostream& out) {
  struct TPiece {
    std::vector<std::string> Lines;
    int Width;
    bool Right;
  };
  std::vector<TPiece> pieces;
  size_t height = 1;
  for (int col = 0; col < grid.GetColCount();) {
    const int span = IsCovered(grid, col, row) ? 1 : ColumnSpan(grid, col, row);
    int width = (span - 1) * kSeparatorWidth;
    for (int c = col; c < col + span; ++c) width += widths[static_cast<size_t>(c)];
    TPiece piece{{}, width, grid.GetAlignment(col, row) == taRightJustify};
    if (!IsCovered(grid, col, row)) piece.Lines = TCellGrid::SplitLines(grid.GetCell(col, row));
    height = std::max(height, piece.Lines.size());
    pieces.push_back(std::move(piece));
    col += span;
  }
  for (size_t line = 0; line < height; ++line) {
    std::string text;
    for (size_t k = 0; k < pieces.size(); ++k) {
      const TPiece& p = pieces[k];
      if (k > 0) text += std::string(kSeparatorWidth, ' ');
      text += Padded(line < p.Lines.size() ? p.Lines[line] : std::string(), p.Width, p.Right);
    }
    text.erase(text.find_last_not_of(' ') + 1);
    out << text << '\n';
  }
}

}  // namespace

void WriteGridText(const TCellGrid& grid, std::ostream& out, const TExportProgress& progress) {
  const std::vector<int> widths = ColumnWidths(grid);
  for (int row = 0; row < grid.GetRowCount(); ++row) {
    ReportExportRow(progress, row, grid.GetRowCount());
    WriteRow(grid, row, widths, out);
  }
}

}  // namespace qv
