#pragma once
// The text grid of a table: cells with two fixed header rows, merged header cells,
// row colours, per-cell alignment and row heights. The table engine writes it; the
// desktop window renders it and the exports read it. Grid row r + 2 holds data row r.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

enum TCellAlignment { taLeftJustify, taRightJustify, taCenter };

// Colours as 0x00BBGGRR; a top byte 0xFF names a system colour.
using TColor = std::uint32_t;

struct TGridColors {
  TColor Background = 0x00FFFFFF;
  TColor Font = 0x00000000;
  TColor HeaderFont = 0x00000000;
  TColor HeaderColor = 0x00C0C0C0;
  TColor ActiveRowColor = 0x00FFFFFF;
  TColor SelectionColor = 0x00FF0000;
  TColor SelectionTextColor = 0x00000000;
};

// A rectangle of cells shown as one; the text is that of the top-left cell.
struct TMergedRange {
  int Col = 0;
  int Row = 0;
  int ColSpan = 1;
  int RowSpan = 1;
  bool Contains(int col, int row) const {
    return col >= Col && col < Col + ColSpan && row >= Row && row < Row + RowSpan;
  }
};

class TCellGrid {
 public:
  // Text metric of the headless sizing (pixels): average character width and line
  // height of the grid font; the desktop grid may measure with its own font.
  static constexpr int kCharWidth = 7;
  static constexpr int kLineHeight = 16;
  static constexpr int kDefaultColWidth = 64;
  // No colour of its own (a real colour or system colour never has all bits set).
  static constexpr TColor kNoColor = 0xFFFFFFFF;

  TCellGrid();

  // Empties every cell, merge, colour, alignment and row height (sizes stay).
  void Clear();

  int GetColCount() const { return FColCount; }
  void SetColCount(int count);
  int GetRowCount() const { return FRowCount; }
  void SetRowCount(int count);
  int GetFixedRows() const { return FFixedRows; }
  void SetFixedRows(int count) { FFixedRows = count; }
  int GetFixedCols() const { return FFixedCols; }
  void SetFixedCols(int count) { FFixedCols = count; }

  // Cell text; reading outside the grid gives an empty text, writing outside throws
  // std::out_of_range.
  const std::string& GetCell(int col, int row) const;
  void SetCell(int col, int row, const std::string& text);

  // Merges colSpan x rowSpan cells from (col, row); a merge that overlaps an earlier
  // one replaces it.
  void MergeCells(int col, int row, int colSpan, int rowSpan);
  const std::vector<TMergedRange>& GetMergedRanges() const { return FMerged; }
  // The merge that covers a cell, or nullptr.
  const TMergedRange* MergedRangeAt(int col, int row) const;

  // Background colour of a whole row; kNoColor when none was set.
  TColor GetRowColor(int row) const;
  void SetRowColor(int row, TColor color);

  // Font colour of one cell; kNoColor: the grid's font colour.
  TColor GetFontColor(int col, int row) const;
  void SetFontColor(int col, int row, TColor color);

  TCellAlignment GetAlignment(int col, int row) const;
  void SetAlignment(int col, int row, TCellAlignment alignment);

  int GetDefaultRowHeight() const { return FDefaultRowHeight; }
  void SetDefaultRowHeight(int height) { FDefaultRowHeight = height; }
  // Height of one row: its own height when set, else the default.
  int GetRowHeight(int row) const;
  void SetRowHeight(int row, int height);
  int GetColWidth(int col) const;
  void SetColWidth(int col, int width);

  const TGridColors& GetColors() const { return FColors; }
  void SetColors(const TGridColors& colors) { FColors = colors; }

  // The lines of a cell text: "\r\n", "\n" and a lone "\r" each break a line; an
  // empty text is one empty line.
  static std::vector<std::string> SplitLines(const std::string& text);
  // Characters of a UTF-8 line (continuation bytes do not count): its display width.
  static int CharCount(const std::string& line);

  // Every row as high as its tallest cell (lines x kLineHeight + 3), never lower
  // than the default height.
  void AutoSizeCells();
  // Every column as wide as its widest line (characters x kCharWidth) plus padding;
  // merged cells do not widen a column. `eachRows` (when given) runs after every
  // kAutoSizeRowsPerStep rows: a long table is measured while the window stays
  // responsive, and the callback may stop the measuring by raising.
  void AutoSizeColumns(int padding, const std::function<void()>& eachRows = {});
  static constexpr int kAutoSizeRowsPerStep = 2000;
  // Characters of the widest line of a cell text (as SplitLines and CharCount count
  // them, without making the lines).
  static int WidestLine(const std::string& text);

 private:
  struct TCell {
    std::string Text;
    TCellAlignment Alignment = taLeftJustify;
    TColor FontColor = kNoColor;
  };
  TCell* CellAt(int col, int row);
  const TCell* CellAt(int col, int row) const;

  int FColCount = 5;
  int FRowCount = 5;
  int FFixedRows = 1;
  int FFixedCols = 1;
  int FDefaultRowHeight = 24;
  std::vector<std::vector<TCell>> FRows;  // [row][col]
  std::vector<TMergedRange> FMerged;
  std::vector<TColor> FRowColors;
  std::vector<int> FRowHeights;  // 0: default
  std::vector<int> FColWidths;
  TGridColors FColors;
};

}  // namespace qv
