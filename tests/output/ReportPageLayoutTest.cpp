#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <utility>
#include <vector>

#include "output/ReportPageLayout.h"

namespace qv {
namespace {

// A4 less 12 mm margins, in points.
constexpr double kPortraitWidth = 527, kPortraitHeight = 774;
constexpr double kLandscapeWidth = 774, kLandscapeHeight = 527;

TReportLayoutInput Input(std::vector<double> widths, int rows, bool templateLandscape) {
  TReportLayoutInput in;
  in.ColumnWidths = std::move(widths);
  in.RowHeights.assign(static_cast<size_t>(rows), 12);
  in.HeaderHeight = 30;
  in.PortraitWidth = kPortraitWidth;
  in.PortraitHeight = kPortraitHeight;
  in.LandscapeWidth = kLandscapeWidth;
  in.LandscapeHeight = kLandscapeHeight;
  in.TitleBandHeight = 80;
  in.FooterHeight = 16;
  in.TemplateLandscape = templateLandscape;
  return in;
}

// A table like the phenomena of Venus with both time formats: 35 columns, about
// 1900 points wide at 8 pt, 400 rows.
TEST(ReportPageLayoutTest, WideTableContinuesItsColumnsOnFollowingPages) {
  std::vector<double> widths(35);
  for (size_t c = 0; c < widths.size(); ++c) widths[c] = c % 5 == 0 ? 80 : 48;
  TReportLayoutInput in = Input(widths, 400, true);
  // A caption over columns 1..4 and one over 30..34: no band starts inside them.
  in.BreakBefore.assign(36, true);
  for (int c : {2, 3, 4, 31, 32, 33, 34}) in.BreakBefore[static_cast<size_t>(c)] = false;
  const TReportPageLayout layout = LayOutReportPages(in);

  EXPECT_GE(layout.FontPoints, kReportMinGridPoints);
  EXPECT_DOUBLE_EQ(layout.FontPoints, kReportGridPoints);
  EXPECT_TRUE(layout.Landscape);
  ASSERT_GT(layout.Bands.size(), 1u);
  ASSERT_GT(layout.RowPages.size(), 1u);
  EXPECT_EQ(layout.PageCount(), static_cast<int>(layout.Bands.size() * layout.RowPages.size()));

  // Every cell on exactly one page, the first column on every page; every page within
  // the width, no band starting inside a caption.
  std::map<std::pair<int, int>, int> seen;  // (column, row) -> pages
  for (int page = 0; page < layout.PageCount(); ++page) {
    const std::vector<int> columns = layout.PageColumns(page, 1);
    ASSERT_FALSE(columns.empty());
    EXPECT_EQ(columns.front(), 0) << "page " << page;
    double width = 0;
    for (int c : columns) width += widths[static_cast<size_t>(c)];
    EXPECT_LE(width * layout.Scale, kLandscapeWidth) << "page " << page;
    EXPECT_TRUE(in.BreakBefore[static_cast<size_t>(columns[1])]) << "page " << page;
    const TReportPage rows = layout.RowPages[static_cast<size_t>(layout.Sheet(page).RowPage)];
    for (int c : columns)
      for (int r = rows.FirstRow; r < rows.EndRow; ++r) ++seen[{c, r}];
  }
  for (int c = 0; c < 35; ++c)
    for (int r = 0; r < 400; ++r)
      EXPECT_EQ((seen[{c, r}]), c == 0 ? static_cast<int>(layout.Bands.size()) : 1) << c << "/" << r;

  // Pages run through the bands of one block of rows before the next block.
  EXPECT_EQ(layout.Sheet(0).RowPage, 0);
  EXPECT_EQ(layout.Sheet(1).RowPage, 0);
  EXPECT_EQ(layout.Sheet(1).Band, 1);
  const int bands = static_cast<int>(layout.Bands.size());
  EXPECT_EQ(layout.FooterText(bands + 1),
            "page " + std::to_string(bands + 2) + " of " + std::to_string(layout.PageCount()) + ", columns 2 of " +
                std::to_string(bands));
}

TEST(ReportPageLayoutTest, OrientationAndTextSizeSoThatTablesFitAcross) {
  // Fits portrait at 8 pt: the portrait template stays, one page across.
  TReportPageLayout layout = LayOutReportPages(Input(std::vector<double>(8, 60), 10, false));
  EXPECT_FALSE(layout.Landscape);
  EXPECT_DOUBLE_EQ(layout.FontPoints, 8);
  EXPECT_EQ(layout.Bands.size(), 1u);
  EXPECT_EQ(layout.FooterText(0), "page 1 of 1");
  // Too wide for portrait, fits landscape: a portrait template turns.
  layout = LayOutReportPages(Input(std::vector<double>(10, 70), 10, false));
  EXPECT_TRUE(layout.Landscape);
  EXPECT_DOUBLE_EQ(layout.FontPoints, 8);
  EXPECT_EQ(layout.Bands.size(), 1u);
  // Fits landscape only at 7 pt (810 points at 8 pt): 7 pt, never smaller.
  layout = LayOutReportPages(Input(std::vector<double>(9, 90), 10, true));
  EXPECT_TRUE(layout.Landscape);
  EXPECT_DOUBLE_EQ(layout.FontPoints, 7);
  EXPECT_EQ(layout.Bands.size(), 1u);
  // A column wider than the page gets a band of its own.
  const auto bands = SplitColumnsIntoBands({50, 100, 900, 100}, 500, 1, {});
  ASSERT_EQ(bands.size(), 3u);
  EXPECT_EQ(bands[1].FirstCol, 2);
  EXPECT_EQ(bands[1].EndCol, 3);
}

TEST(ReportPageLayoutTest, HeaderCaptionsOverSeveralColumnsStayWhole) {
  TCellGrid g;
  g.SetColCount(6);
  g.SetRowCount(3);
  g.SetFixedRows(2);
  g.SetCell(0, 0, "Date");
  g.MergeCells(0, 0, 1, 2);
  g.SetCell(1, 0, "Rise");
  g.MergeCells(1, 0, 2, 1);
  g.SetCell(3, 0, "Set");
  g.MergeCells(3, 0, 3, 1);
  const TReportTable table(g, ctrA);
  EXPECT_EQ(HeaderColumnBreaks(table), (std::vector<bool>{true, true, false, true, false, false, true}));
}

}  // namespace
}  // namespace qv
