#pragma once
// Spreadsheet writer of a table grid: an Office Open XML workbook (.xlsx) with one
// sheet holding every row of the grid, the two header rows first with their merged
// captions, the column widths, row colours, alignment and font colours of the grid. A
// cell whose whole text is a decimal number is written as a number with as many
// decimals as the text shows, so it reads back exactly as displayed; a date from 1900
// on ("2021-08-19  20:28", with or without seconds, the daylight-saving mark " *") is a
// date-time with a number format that shows the same text; an instant over its Julian
// day takes two columns, the date-time (text before 1900, which spreadsheets cannot
// hold as a date) and the Julian day as a number. Every other cell is text (UTF-8; a
// two-line cell keeps its line break and wraps). Cells are centred vertically; the
// sheet prints on A4 with the header rows on every page, as many pages wide as keep it at
// 60 % of its size or more.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "output/ExportProgress.h"
#include "tables/CellGrid.h"

namespace qv {

// The number a cell text stands for: an optional "-", digits, optionally "." and
// digits, nothing else (no blanks, exponent, "+" or leading zero before another
// digit, and no "-0" that a spreadsheet would show without its sign). `decimals`
// receives the number of digits after the point.
bool GridCellNumber(const std::string& text, double& value, int& decimals);

// A sheet name from a table title: characters a spreadsheet refuses ([]:*?/\) become
// blanks, at most 31 characters, "Table" when nothing is left.
std::string XlsxSheetName(const std::string& title);

// What a grid column holds, when the table knows it.
enum TXlsxColumnKind : char { xckText, xckInstant, xckAngle, xckTimeSpan };

// A local date and time as the grid shows it (the table's scale, zone and daylight
// saving), Gregorian.
struct TXlsxDateTime {
  int Year = 1900, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0;
};

// How the sheet prints: the title as page header, the orientation of the table type
// (a table wider than a portrait page prints in landscape anyway).
struct TXlsxPage {
  TXlsxPage() = default;
  TXlsxPage(std::string title, bool landscape) : Title(std::move(title)), Landscape(landscape) {}

  std::string Title;
  bool Landscape = false;
  // By grid column, when known (else every cell is typed by its text alone): instants
  // become date-time cells (date and time, local, as the grid shows them, also where
  // the grid shows the time of day only), angles numbers in degrees, time spans day
  // fractions with a duration format.
  std::vector<TXlsxColumnKind> ColumnKinds;
  // The local date and time of the instant in a cell (grid column, data row) rounded to
  // `unitSeconds` (1, 60 or 3600, as the grid rounds it); false when it has none.
  std::function<bool(int col, int row, int unitSeconds, TXlsxDateTime& when)> LocalInstant;
};

// The number of pages across a sheet of `widthPixels` prints on: one when it fits the
// printable width, else the fewest that keep the print at 60 % of its size or more.
int XlsxPagesAcross(double widthPixels, bool landscape);

// Writes the workbook to `file` (created or replaced as it is written); throws
// std::runtime_error with the reason when it cannot be written.
void WriteGridXlsx(const TCellGrid& grid, const std::string& title, const std::filesystem::path& file,
                   const TExportProgress& progress = {});

// Writes the workbook's bytes to `out` (through a temporary file of the system's
// temporary folder, removed afterwards).
void WriteGridXlsx(const TCellGrid& grid, const std::string& title, std::ostream& out);

// The same with the page setup of a table type (the title names the sheet as well).
void WriteGridXlsx(const TCellGrid& grid, const TXlsxPage& page, const std::filesystem::path& file,
                   const TExportProgress& progress = {});
void WriteGridXlsx(const TCellGrid& grid, const TXlsxPage& page, std::ostream& out);

}  // namespace qv
