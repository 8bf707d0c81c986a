#include "output/ReportPageLayout.h"

#include <algorithm>

namespace qv {

namespace {

// A band that would be less full than this when ending at a caption's edge may end
// inside the caption instead.
constexpr double kFillBeforeSplit = 0.6;

double Sum(const std::vector<double>& values, int first, int end) {
  double sum = 0;
  for (int i = first; i < end; ++i) sum += values[static_cast<size_t>(i)];
  return sum;
}

bool MayBreak(const std::vector<bool>& breakBefore, int col) {
  return breakBefore.empty() || static_cast<size_t>(col) >= breakBefore.size() || breakBefore[static_cast<size_t>(col)];
}

// Bands of the columns at a text size `scale` x the measured one, in a page `room` wide.
std::vector<TReportColumnBand> BandsAt(const TReportLayoutInput& in, double scale, double room) {
  return SplitColumnsIntoBands(in.ColumnWidths, room / scale, in.RepeatedColumns, in.BreakBefore);
}

}  // namespace

TReportSheet TReportPageLayout::Sheet(int index) const {
  const int bands = std::max<int>(1, static_cast<int>(Bands.size()));
  return {index / bands, index % bands};
}

std::vector<int> TReportPageLayout::PageColumns(int index, int repeatedColumns) const {
  std::vector<int> columns;
  for (int col = 0; col < repeatedColumns; ++col) columns.push_back(col);
  if (Bands.empty()) return columns;
  const TReportColumnBand& band = Bands[static_cast<size_t>(Sheet(index).Band)];
  for (int col = band.FirstCol; col < band.EndCol; ++col) columns.push_back(col);
  return columns;
}

std::string TReportPageLayout::FooterText(int index) const {
  std::string text = "page " + std::to_string(index + 1) + " of " + std::to_string(PageCount());
  if (Bands.size() > 1)
    text += ", columns " + std::to_string(Sheet(index).Band + 1) + " of " + std::to_string(Bands.size());
  return text;
}

std::vector<TReportColumnBand> SplitColumnsIntoBands(const std::vector<double>& widths, double room,
                                                     int repeatedColumns, const std::vector<bool>& breakBefore) {
  const int cols = static_cast<int>(widths.size());
  const int repeated = std::clamp(repeatedColumns, 0, cols);
  const double bandRoom = room - Sum(widths, 0, repeated);
  // Greedy bands; a band ends at a caption's edge when it is then at least `fill` full.
  auto split = [&](double fill) {
    std::vector<TReportColumnBand> bands;
    int first = repeated;
    while (first < cols) {
      // The furthest end that fits, and the furthest one that also ends at an allowed break.
      int end = first;
      int allowedEnd = first;
      double used = 0;
      while (end < cols && used + widths[static_cast<size_t>(end)] <= bandRoom) {
        used += widths[static_cast<size_t>(end)];
        ++end;
        if (end == cols || MayBreak(breakBefore, end)) allowedEnd = end;
      }
      if (allowedEnd > first && Sum(widths, first, allowedEnd) >= fill * bandRoom) end = allowedEnd;
      if (end == first) end = first + 1;  // wider than a band: a band of its own
      bands.push_back({first, end});
      first = end;
    }
    if (bands.empty()) bands.push_back({repeated, repeated});  // only repeated columns
    return bands;
  };
  // Captions over several columns stay whole, unless cutting them saves pages across
  // (then a caption is drawn over its columns on both pages).
  std::vector<TReportColumnBand> whole = split(0);
  std::vector<TReportColumnBand> filled = split(kFillBeforeSplit);
  return filled.size() < whole.size() ? filled : whole;
}

std::vector<bool> HeaderColumnBreaks(const TReportTable& table) {
  const int cols = table.ColCount();
  std::vector<bool> breaks(static_cast<size_t>(cols) + 1, true);
  for (int row = 0; row < table.HeaderRows(); ++row)
    for (int col = 0; col < cols; ++col)
      if (const TMergedRange* m = table.HeaderMerge(col, row))
        for (int inside = col + 1; inside < std::min(col + m->ColSpan, cols); ++inside)
          breaks[static_cast<size_t>(inside)] = false;
  return breaks;
}

TReportPageLayout LayOutReportPages(const TReportLayoutInput& in) {
  TReportPageLayout layout;
  const double minScale = kReportMinGridPoints / kReportGridPoints;
  struct TChoice {
    bool Landscape;
    double Scale;
  };
  const bool first = in.TemplateLandscape;
  auto width = [&in](bool landscape) { return landscape ? in.LandscapeWidth : in.PortraitWidth; };
  // One page across: the template's orientation at 8 pt, then the other one, then 7 pt.
  const TChoice tries[] = {{first, 1}, {!first, 1}, {first, minScale}, {!first, minScale}};
  bool chosen = false;
  for (const TChoice& t : tries) {
    if (BandsAt(in, t.Scale, width(t.Landscape)).size() == 1) {
      layout.Landscape = t.Landscape;
      layout.Scale = t.Scale;
      chosen = true;
      break;
    }
  }
  if (!chosen) {
    // Bands at 8 pt: the orientation that needs fewer of them (landscape on a tie).
    const size_t portrait = BandsAt(in, 1, in.PortraitWidth).size();
    const size_t landscape = BandsAt(in, 1, in.LandscapeWidth).size();
    layout.Landscape = landscape <= portrait;
    layout.Scale = 1;
  }
  layout.FontPoints = kReportGridPoints * layout.Scale;
  layout.Bands = BandsAt(in, layout.Scale, width(layout.Landscape));
  const double height = layout.Landscape ? in.LandscapeHeight : in.PortraitHeight;
  const double header = in.HeaderHeight * layout.Scale;
  std::vector<double> rows(in.RowHeights.size());
  std::transform(in.RowHeights.begin(), in.RowHeights.end(), rows.begin(),
                 [&layout](double h) { return h * layout.Scale; });
  layout.RowPages = PaginateRows(rows, height - in.TitleBandHeight - in.FooterHeight - header,
                                 height - in.FooterHeight - header);
  return layout;
}

}  // namespace qv
