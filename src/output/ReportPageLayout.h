#pragma once
// Which rows and columns of a report go on which printed page. A table wider than the
// page at the grid's text size is not shrunk until it cannot be read: its columns
// continue on the following pages (bands of columns), each page repeating the first
// column (usually the instant) and both header rows. Pages run band by band within
// each block of rows, numbered "page 3 of 12, columns 2 of 3". Everything here is in
// points and independent of fonts and devices: the caller measures the texts at
// kReportGridPoints.
#include <string>
#include <vector>

#include "output/ReportLayout.h"

namespace qv {

// The text size of the grid, and the least it may be made to fit one page across.
inline constexpr double kReportGridPoints = 8;
inline constexpr double kReportMinGridPoints = 7;

// Columns [FirstCol, EndCol) of one band; the repeated columns come before them.
struct TReportColumnBand {
  int FirstCol = 0;
  int EndCol = 0;
};

// What the layout is made from; widths and heights measured at kReportGridPoints.
struct TReportLayoutInput {
  std::vector<double> ColumnWidths;
  std::vector<double> RowHeights;
  double HeaderHeight = 0;
  // May a band begin before column c (size: columns + 1)? False inside a caption that
  // spans several columns; empty: everywhere.
  std::vector<bool> BreakBefore;
  int RepeatedColumns = 1;
  // The room for the table on a page (points), and what the title band takes from the
  // first page and the footer from every page.
  double PortraitWidth = 0, PortraitHeight = 0;
  double LandscapeWidth = 0, LandscapeHeight = 0;
  double TitleBandHeight = 0, FooterHeight = 0;
  bool TemplateLandscape = false;
};

// One printed page: a block of rows in one band of columns.
struct TReportSheet {
  int RowPage = 0;
  int Band = 0;
};

struct TReportPageLayout {
  double FontPoints = kReportGridPoints;
  double Scale = 1;  // FontPoints / kReportGridPoints: multiplies the measured sizes
  bool Landscape = false;
  std::vector<TReportColumnBand> Bands;
  std::vector<TReportPage> RowPages;

  int PageCount() const { return static_cast<int>(RowPages.size() * Bands.size()); }
  // Page `index` (from 0): the row block and band.
  TReportSheet Sheet(int index) const;
  // The grid columns drawn on a page, in order: the repeated ones, then its band.
  std::vector<int> PageColumns(int index, int repeatedColumns) const;
  // "page 3 of 12", with ", columns 2 of 3" when the columns take more than one band.
  std::string FooterText(int index) const;
};

// Splits the columns after the repeated ones into bands of at most `room` (the
// repeated columns' width included), breaking only where BreakBefore allows; when
// breaking also inside captions (where a band would otherwise be less than 60 % full)
// needs fewer bands, that split. A column wider than a band gets a band of its own.
std::vector<TReportColumnBand> SplitColumnsIntoBands(const std::vector<double>& widths, double room,
                                                     int repeatedColumns, const std::vector<bool>& breakBefore);

// Breaks allowed by the header: not inside a caption over several columns.
std::vector<bool> HeaderColumnBreaks(const TReportTable& table);

// The layout: the template's orientation when the table fits one page across in it,
// else the other one when it fits there; with 8 pt when it fits, 7 pt when only that
// fits; otherwise 8 pt in bands, landscape unless portrait needs no more bands.
TReportPageLayout LayOutReportPages(const TReportLayoutInput& input);

}  // namespace qv
