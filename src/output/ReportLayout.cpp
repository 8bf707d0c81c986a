/*
 * Turns a table's grid and settings into what a paginated report needs. ChooseReportTemplate picks
 * a cell text rule per table type, and ApplyCellTextRule reshapes each data cell with it.
 * ReportInfoLines builds the caption lines from the status panels, and SplitInfoLines divides them
 * into two blocks. TReportTable separates the header rows from the data rows and hides repeated or
 * covered captions. ReportColumnWidths, PaginateRows and PageFooterText size the columns, break
 * the rows into pages and number them.
 */
#include "output/ReportLayout.h"

#include <algorithm>

#include "ephemeris/BodyCodes.h"
#include "time/DegAngle.h"
#include "time/PositionText.h"

namespace qv {

namespace {

constexpr const char* kBreak = "\r\n";

// The number of line breaks in a cell, counted from the lines SplitLines returns.
size_t CountBreaks(const std::string& text) { return TCellGrid::SplitLines(text).size() - 1; }

void RemoveAll(std::string& text, const std::string& part) {
  for (size_t at; (at = text.find(part)) != std::string::npos;) text.erase(at, part.size());
}

// Joins lines with two blanks, e.g. {"a","b"} gives "a  b".
std::string OneLine(const std::vector<std::string>& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) out += (i > 0 ? "  " : "") + lines[i];
  return out;
}

std::string Blanked(const std::string& text) { return " " + text + " "; }

bool TypeIn(TTableType type, std::initializer_list<TTableType> types) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

}  // namespace

// Chooses by table type, and for some types by time format or body. Moon periapsis and apoapsis
// tables with both time formats are the only case using ctrB; other periapsis tables keep their
// text (ctrD). A type not listed gets the default-constructed template.
TReportTemplate ChooseReportTemplate(const TTableSettings& s) {
  const bool both = s.TimeFmt == tfBoth;
  switch (s.TableType) {
    case ttEquinoxesAndSolstices: return both ? TReportTemplate{2, ctrA, true} : TReportTemplate{1, ctrA, false};
    case ttPeriapsisAndApoapsis:
      return s.Body == bcMoon && both ? TReportTemplate{2, ctrB, true} : TReportTemplate{1, ctrD, false};
    case ttConjunctionsAndElongations: return both ? TReportTemplate{3, ctrA, true} : TReportTemplate{4, ctrA, true};
    case ttConjunctionsAndOppositions:
      if (s.Body == bcMars || s.Body == bcJupiter || s.Body == bcSaturn)
        return both ? TReportTemplate{2, ctrA, true} : TReportTemplate{4, ctrA, true};
      return {1, ctrA, false};
    case ttLunarPhases: return {1, ctrA, false};
    case tt5MCSE:
    case tt5MCLE:
    case ttLE: return {2, ctrC, true};
    case ttSE: return {5, ctrC, false};
    case ttGT:
    case ttTT: return {5, ctrA, false};
    case ttRCS:
    case ttTwilight: return {1, ctrA, false};
  }
  return {};
}

// ctrA strips the retrograde annotations and joins a two-line cell into one line. ctrC joins
// without stripping. Both pad the result with a blank on each side, so {"a","b"} becomes " a  b ".
std::string ApplyCellTextRule(TCellTextRule rule, const std::string& text) {
  switch (rule) {
    case ctrA: {
      std::string t = text;
      RemoveAll(t, "(direct -> retrograde)");
      RemoveAll(t, "(retrograde -> direct)");
      if (CountBreaks(t) == 1) t = OneLine(TCellGrid::SplitLines(t));
      return Blanked(t);
    }
    case ctrB: {
      const std::vector<std::string> lines = TCellGrid::SplitLines(text);
      if (lines.size() == 4)
        return Blanked(lines[0] + "  " + lines[1]) + kBreak + Blanked(lines[2] + "  " + lines[3]);
      return Blanked(lines.size() == 2 ? OneLine(lines) : text);
    }
    case ctrC: return Blanked(CountBreaks(text) == 1 ? OneLine(TCellGrid::SplitLines(text)) : text);
    case ctrD: return text;
  }
  return text;
}

namespace {

// "40° 25'  N" -> "40° 25' N": one blank between the parts of a position.
std::string EvenlySpaced(const std::string& text) {
  std::string out;
  for (char c : text) {
    // Collapses runs of blanks and drops leading blanks; the loop below drops trailing ones.
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

std::vector<std::string> ReportInfoLines(const TTableSettings& s, const TStatusPanels& panels) {
  const TTableType type = s.TableType;
  std::vector<std::string> lines;
  // Each line is added only for the table types that use that panel; panels are read by fixed
  // index, from 0 to 6.
  if (TypeIn(type, {ttPeriapsisAndApoapsis, ttConjunctionsAndElongations, ttConjunctionsAndOppositions, ttGT, ttTT,
                    ttRCS}))
    lines.push_back("Body: " + panels[0]);
  lines.push_back("Time range: " + panels[1]);
  std::string times = panels[2];
  const std::string mark = kDSTMark;
  // A trailing daylight-saving mark is spelled out, but only when the text is longer than the mark
  // itself.
  if (times.size() > mark.size() && times.compare(times.size() - mark.size(), mark.size(), mark) == 0)
    times.replace(times.size() - mark.size(), mark.size(), " (* daylight saving time)");
  lines.push_back("Times in " + times);
  if (TypeIn(type, {ttPeriapsisAndApoapsis, ttConjunctionsAndElongations, ttConjunctionsAndOppositions, ttLunarPhases}))
    lines.push_back("Equinox: " + panels[4]);
  if (IsLocalTableType(type)) {
    const TObserverData& o = s.Location;
    lines.push_back("Location: " + o.GetPlace() + " (" + EvenlySpaced(LatitudeTextShort(RadToDegAngle(o.GetGeoLatitude()))) +
                    ", " + EvenlySpaced(LongitudeTextShort(RadToDegAngle(o.GetGeoLongitude()))) + ")");
  }
  if (TypeIn(type, {ttSE, ttLE}) && s.EclipseFilter.IsFiltered) lines.push_back("Filter: " + panels[6]);
  if (s.TimeScale == kTimeScaleUT) lines.push_back("delta T determination: " + panels[3]);
  if (type == ttRCS)
    lines.push_back(s.AzimuthMode == amNorth ? "Azimuth measurement: from north" : "Azimuth measurement: from south");
  if (type == ttRCS) lines.push_back("Rise and set: " + RiseSetConventionText(s));
  return lines;
}

std::pair<std::string, std::string> SplitInfoLines(const std::vector<std::string>& lines) {
  // The first three lines go to the first block and any others to the second, each block joined by
  // "\r\n". Five lines give 3 + 2; with fewer than four lines, all go to the first block and the
  // second is a lone break.
  const size_t first = lines.size() < 4 ? lines.size() : 3;
  std::pair<std::string, std::string> info;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string& block = i < first ? info.first : info.second;
    block += (block.empty() ? "" : kBreak) + lines[i];
  }
  if (lines.size() < 4) info.second = kBreak;
  return info;
}

TReportTable::TReportTable(const TCellGrid& grid, TCellTextRule rule)
    : FGrid(grid), FRule(rule), FHeaderRows(std::clamp(grid.GetFixedRows(), 0, grid.GetRowCount())) {}

// Returns a merge only at its top-left cell, so each merged caption is handled once.
const TMergedRange* TReportTable::HeaderMerge(int col, int row) const {
  const TMergedRange* m = FGrid.MergedRangeAt(col, row);
  return m && m->Col == col && m->Row == row ? m : nullptr;
}

std::string TReportTable::HeaderText(int col, int row) const {
  const TMergedRange* m = FGrid.MergedRangeAt(col, row);
  // Cells covered by a merge but not anchoring it print nothing.
  if (m && (m->Col != col || m->Row != row)) return {};
  const std::string& text = FGrid.GetCell(col, row);
  // A caption that repeats the unmerged cell above it is blanked, so a caption spanning both
  // header rows prints once.
  if (row > 0 && !FGrid.MergedRangeAt(col, row - 1) && text == FGrid.GetCell(col, row - 1)) return {};
  return text;
}

std::string TReportTable::DataText(int col, int row) const {
  // `row` counts data rows; the header rows are skipped by offset.
  return ApplyCellTextRule(FRule, FGrid.GetCell(col, row + FHeaderRows));
}

TCellAlignment TReportTable::DataAlignment(int col, int row) const {
  return FGrid.GetAlignment(col, row + FHeaderRows);
}

// The most lines any cell of the row has after the text rule, at least 1.
int TReportTable::DataLines(int row) const {
  size_t lines = 1;
  for (int col = 0; col < ColCount(); ++col)
    lines = std::max(lines, TCellGrid::SplitLines(DataText(col, row)).size());
  return static_cast<int>(lines);
}

std::vector<double> ReportColumnWidths(const TReportTable& table,
                                       const std::function<double(const std::string&)>& measure, double padding) {
  const int cols = table.ColCount();
  std::vector<double> widths(static_cast<size_t>(cols), 0);
  auto widest = [&measure](const std::string& text) {
    double width = 0;
    for (const std::string& line : TCellGrid::SplitLines(text)) width = std::max(width, measure(line));
    return width;
  };
  for (int col = 0; col < cols; ++col) {
    std::string longest;
    int longestChars = -1;
    for (int row = 0; row < table.DataRows(); ++row)
      for (const std::string& line : TCellGrid::SplitLines(table.DataText(col, row)))
        if (const int chars = TCellGrid::CharCount(line); chars > longestChars) {
          longestChars = chars;
          longest = line;
        }
    double width = longestChars >= 0 ? measure(longest) : 0;
    for (int row = 0; row < table.HeaderRows(); ++row) {
      const TMergedRange* m = table.HeaderMerge(col, row);
      // Captions spanning several columns are left to the second pass.
      if (!m || m->ColSpan == 1) width = std::max(width, widest(table.HeaderText(col, row)));
    }
    widths[static_cast<size_t>(col)] = width + padding;
  }
  // Merged captions take what they still need from the last of their columns.
  for (int row = 0; row < table.HeaderRows(); ++row)
    for (int col = 0; col < cols; ++col) {
      const TMergedRange* m = table.HeaderMerge(col, row);
      if (!m || m->ColSpan == 1) continue;
      // The span is clipped at the last column. For example, columns of 40 and 50 under a caption
      // needing 120 make the last column 80.
      const int last = std::min(col + m->ColSpan, cols) - 1;
      double room = 0;
      for (int c = col; c <= last; ++c) room += widths[static_cast<size_t>(c)];
      const double need = widest(table.HeaderText(col, row)) + padding;
      if (need > room) widths[static_cast<size_t>(last)] += need - room;
    }
  return widths;
}

// Greedy filling: a row that does not fit the remaining room starts a new page, unless the current
// page is still empty, so an oversized row sits alone. For heights 10, 10, 10 with first room 25
// and page room 100, the pages are rows [0,2) and [2,3).
std::vector<TReportPage> PaginateRows(const std::vector<double>& rowHeights, double firstPageRoom, double pageRoom) {
  std::vector<TReportPage> pages;
  TReportPage page;
  double room = firstPageRoom;
  double used = 0;
  const int rows = static_cast<int>(rowHeights.size());
  for (int row = 0; row < rows; ++row) {
    const double height = rowHeights[static_cast<size_t>(row)];
    if (used + height > room && page.EndRow > page.FirstRow) {
      pages.push_back(page);
      page = {row, row};
      room = pageRoom;
      used = 0;
    }
    used += height;
    page.EndRow = row + 1;
  }
  // The last page is always pushed; with no rows it is the default-constructed page.
  pages.push_back(page);
  return pages;
}

// Page 3 of 7 reads "3 / 7".
std::string PageFooterText(int page, int pageCount) {
  return std::to_string(page) + " / " + std::to_string(pageCount);
}

}  // namespace qv
