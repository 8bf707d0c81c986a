#pragma once
// The printed report of a table, as far as it does not depend on fonts and devices:
// the page layout (template) by table type, the rules that shape a cell's text for
// print, the information lines of the title band, the column widths from measured
// texts and the split of the rows into pages. The desktop program draws the pages
// from this with its own painter; the headless parts are tested here.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tables/CellGrid.h"
#include "tables/StatusLine.h"
#include "tables/TableSettings.h"

namespace qv {

// How a cell's text is shaped for print (see ApplyCellTextRule).
enum TCellTextRule { ctrA, ctrB, ctrC, ctrD };

// One of the five page layouts: 2, 3 and 4 are A4 landscape, 1 and 5 A4 portrait.
// The text size and the split of wide tables over pages are the page layout's
// (ReportPageLayout.h), which keeps this orientation when the table fits across.
struct TReportTemplate {
  int Number = 1;
  TCellTextRule Rule = ctrA;
  bool Landscape = false;
  double FontPoints = 8;  // the grid's text size before any fitting
};

// The layout and cell-text rule of a table type with its settings.
TReportTemplate ChooseReportTemplate(const TTableSettings& settings);

// A: "(direct -> retrograde)" and "(retrograde -> direct)" removed, a text with exactly
// one line break on one line (two blanks for the break), then a blank on either side.
// B: one line break: two blanks; three line breaks (two stacked two-line values):
// each value on one line joined by two blanks, the two values on two lines; a blank
// at each end of every line. C: one line break becomes two blanks, a blank on either
// side. D: the text as it is. Line breaks are "\r\n".
std::string ApplyCellTextRule(TCellTextRule rule, const std::string& text);

// The information lines of the title band from the settings and the status panels:
// body, time range, time scale, equinox, location, filter, Delta T sources and
// azimuth measurement, each where the table type has it.
std::vector<std::string> ReportInfoLines(const TTableSettings& settings, const TStatusPanels& panels);

// The two information blocks: with fewer than four lines all of them in the first
// and a single line break in the second, else the first three and the rest. Lines
// are joined by "\r\n".
std::pair<std::string, std::string> SplitInfoLines(const std::vector<std::string>& lines);

// The table of the report: the grid's header rows (merged cells kept; a cell of the
// second header row that repeats the caption above it is empty) and its data rows
// through the cell-text rule.
class TReportTable {
 public:
  TReportTable(const TCellGrid& grid, TCellTextRule rule);

  int ColCount() const { return FGrid.GetColCount(); }
  int HeaderRows() const { return FHeaderRows; }
  int DataRows() const { return FGrid.GetRowCount() - FHeaderRows; }
  const TCellGrid& Grid() const { return FGrid; }

  // Header cell text, "" for a cell hidden under a merge.
  std::string HeaderText(int col, int row) const;
  // The merge a header cell starts (nullptr when none or when it is hidden).
  const TMergedRange* HeaderMerge(int col, int row) const;
  // Data cell text after the rule; row 0 is the first data row.
  std::string DataText(int col, int row) const;
  TCellAlignment DataAlignment(int col, int row) const;
  // Lines of the tallest cell of a data row.
  int DataLines(int row) const;

 private:
  const TCellGrid& FGrid;
  TCellTextRule FRule;
  int FHeaderRows;
};

// Width of every column: the widest line of its header cells and data cells (the
// longest line by characters is measured, so `measure` runs once per column and
// header cell) plus `padding`; a merged header caption wider than its columns widens
// the last of them. Units are those of `measure`.
std::vector<double> ReportColumnWidths(const TReportTable& table, const std::function<double(const std::string&)>& measure,
                                       double padding);

// Data rows [FirstRow, EndRow) of one page.
struct TReportPage {
  int FirstRow = 0;
  int EndRow = 0;
};

// Splits rows of the given heights into pages: the first page has `firstPageRoom`
// for rows, the others `pageRoom` (the header rows are drawn on every page and are
// not counted here). No row is cut: a row that does not fit starts the next page, and
// a row taller than a whole page gets a page of its own. No rows: one empty page.
std::vector<TReportPage> PaginateRows(const std::vector<double>& rowHeights, double firstPageRoom, double pageRoom);

// The page footer: "3 / 12".
std::string PageFooterText(int page, int pageCount);

}  // namespace qv
