#include "tables/CellGrid.h"

#include <algorithm>
#include <stdexcept>

namespace qv {

namespace {

const std::string kEmpty;

}  // namespace

std::vector<std::string> TCellGrid::SplitLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

int TCellGrid::CharCount(const std::string& line) {
  return static_cast<int>(std::count_if(line.begin(), line.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

TCellGrid::TCellGrid() {
  SetColCount(FColCount);
  SetRowCount(FRowCount);
}

void TCellGrid::Clear() {
  for (auto& row : FRows) std::fill(row.begin(), row.end(), TCell{});
  FMerged.clear();
  std::fill(FRowColors.begin(), FRowColors.end(), kNoColor);
  std::fill(FRowHeights.begin(), FRowHeights.end(), 0);
}

void TCellGrid::SetColCount(int count) {
  if (count < 0) throw std::invalid_argument("Column count must not be negative.");
  FColCount = count;
  for (auto& row : FRows) row.resize(static_cast<size_t>(count));
  FColWidths.resize(static_cast<size_t>(count), kDefaultColWidth);
}

void TCellGrid::SetRowCount(int count) {
  if (count < 0) throw std::invalid_argument("Row count must not be negative.");
  FRowCount = count;
  FRows.resize(static_cast<size_t>(count), std::vector<TCell>(static_cast<size_t>(FColCount)));
  FRowColors.resize(static_cast<size_t>(count), kNoColor);
  FRowHeights.resize(static_cast<size_t>(count), 0);
}

TCellGrid::TCell* TCellGrid::CellAt(int col, int row) {
  if (col < 0 || col >= FColCount || row < 0 || row >= FRowCount) return nullptr;
  return &FRows[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

const TCellGrid::TCell* TCellGrid::CellAt(int col, int row) const {
  return const_cast<TCellGrid*>(this)->CellAt(col, row);
}

const std::string& TCellGrid::GetCell(int col, int row) const {
  const TCell* cell = CellAt(col, row);
  return cell ? cell->Text : kEmpty;
}

void TCellGrid::SetCell(int col, int row, const std::string& text) {
  TCell* cell = CellAt(col, row);
  if (!cell)
    throw std::out_of_range("Grid cell (" + std::to_string(col) + ", " + std::to_string(row) +
                            ") out of range.");
  cell->Text = text;
}

void TCellGrid::MergeCells(int col, int row, int colSpan, int rowSpan) {
  if (colSpan < 1 || rowSpan < 1) throw std::invalid_argument("Merge span must be at least 1.");
  const TMergedRange range{col, row, colSpan, rowSpan};
  // A new merge replaces any earlier one it overlaps.
  std::erase_if(FMerged, [&](const TMergedRange& m) {
    return m.Col < col + colSpan && col < m.Col + m.ColSpan && m.Row < row + rowSpan &&
           row < m.Row + m.RowSpan;
  });
  if (colSpan > 1 || rowSpan > 1) FMerged.push_back(range);
}

const TMergedRange* TCellGrid::MergedRangeAt(int col, int row) const {
  for (const TMergedRange& m : FMerged)
    if (m.Contains(col, row)) return &m;
  return nullptr;
}

TColor TCellGrid::GetRowColor(int row) const {
  if (row < 0 || row >= FRowCount) return kNoColor;
  return FRowColors[static_cast<size_t>(row)];
}

void TCellGrid::SetRowColor(int row, TColor color) {
  if (row < 0 || row >= FRowCount)
    throw std::out_of_range("Grid row (" + std::to_string(row) + ") out of range.");
  FRowColors[static_cast<size_t>(row)] = color;
}

TColor TCellGrid::GetFontColor(int col, int row) const {
  const TCell* cell = CellAt(col, row);
  return cell ? cell->FontColor : kNoColor;
}

void TCellGrid::SetFontColor(int col, int row, TColor color) {
  TCell* cell = CellAt(col, row);
  if (!cell)
    throw std::out_of_range("Grid cell (" + std::to_string(col) + ", " + std::to_string(row) +
                            ") out of range.");
  cell->FontColor = color;
}

TCellAlignment TCellGrid::GetAlignment(int col, int row) const {
  const TCell* cell = CellAt(col, row);
  return cell ? cell->Alignment : taLeftJustify;
}

void TCellGrid::SetAlignment(int col, int row, TCellAlignment alignment) {
  TCell* cell = CellAt(col, row);
  if (!cell)
    throw std::out_of_range("Grid cell (" + std::to_string(col) + ", " + std::to_string(row) +
                            ") out of range.");
  cell->Alignment = alignment;
}

int TCellGrid::GetRowHeight(int row) const {
  if (row < 0 || row >= FRowCount || FRowHeights[static_cast<size_t>(row)] == 0)
    return FDefaultRowHeight;
  return FRowHeights[static_cast<size_t>(row)];
}

void TCellGrid::SetRowHeight(int row, int height) {
  if (row < 0 || row >= FRowCount)
    throw std::out_of_range("Grid row (" + std::to_string(row) + ") out of range.");
  FRowHeights[static_cast<size_t>(row)] = std::max(height, 0);
}

int TCellGrid::GetColWidth(int col) const {
  if (col < 0 || col >= FColCount) return kDefaultColWidth;
  return FColWidths[static_cast<size_t>(col)];
}

void TCellGrid::SetColWidth(int col, int width) {
  if (col < 0 || col >= FColCount)
    throw std::out_of_range("Grid column (" + std::to_string(col) + ") out of range.");
  FColWidths[static_cast<size_t>(col)] = std::max(width, 0);
}

void TCellGrid::AutoSizeCells() {
  for (int r = 0; r < FRowCount; ++r) {
    size_t lines = 1;
    for (int c = 0; c < FColCount; ++c) {
      const TMergedRange* m = MergedRangeAt(c, r);
      if (m && m->RowSpan > 1) continue;  // a two-row caption sizes no single row
      lines = std::max(lines, SplitLines(GetCell(c, r)).size());
    }
    const int height = static_cast<int>(lines) * kLineHeight + 3;
    FRowHeights[static_cast<size_t>(r)] = std::max(height, FDefaultRowHeight);
  }
}

int TCellGrid::WidestLine(const std::string& text) {
  int widest = 0;
  int current = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      widest = std::max(widest, current);
      current = 0;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++current;
    }
  }
  return std::max(widest, current);
}

void TCellGrid::AutoSizeColumns(int padding, const std::function<void()>& eachRows) {
  std::vector<int> chars(static_cast<size_t>(FColCount), 0);
  // Merged captions live in the header rows only; rows below the last merged row need
  // no look-up per cell.
  int lastMergedRow = -1;
  for (const TMergedRange& m : FMerged) lastMergedRow = std::max(lastMergedRow, m.Row + m.RowSpan - 1);
  for (int r = 0; r < FRowCount; ++r) {
    const std::vector<TCell>& row = FRows[static_cast<size_t>(r)];
    for (int c = 0; c < FColCount; ++c) {
      if (r <= lastMergedRow) {
        const TMergedRange* m = MergedRangeAt(c, r);
        if (m && m->ColSpan > 1) continue;
      }
      int& widest = chars[static_cast<size_t>(c)];
      widest = std::max(widest, WidestLine(row[static_cast<size_t>(c)].Text));
    }
    if (eachRows && (r + 1) % kAutoSizeRowsPerStep == 0) eachRows();
  }
  for (int c = 0; c < FColCount; ++c)
    FColWidths[static_cast<size_t>(c)] = chars[static_cast<size_t>(c)] * kCharWidth + padding;
}

}  // namespace qv
