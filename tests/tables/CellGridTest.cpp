#include <gtest/gtest.h>

#include <stdexcept>

#include "tables/CellGrid.h"

namespace qv {
namespace {

TEST(CellGrid, CellsMergesAndClear) {
  TCellGrid g;
  g.SetColCount(4);
  g.SetRowCount(3);
  g.SetCell(3, 2, "x");
  EXPECT_EQ(g.GetCell(3, 2), "x");
  EXPECT_EQ(g.GetCell(4, 2), "");  // outside reads as empty
  EXPECT_THROW(g.SetCell(4, 0, "y"), std::out_of_range);
  g.MergeCells(0, 0, 1, 2);
  g.MergeCells(1, 0, 3, 1);
  ASSERT_NE(g.MergedRangeAt(0, 1), nullptr);
  EXPECT_EQ(g.MergedRangeAt(3, 0)->Col, 1);
  EXPECT_EQ(g.MergedRangeAt(3, 1), nullptr);
  g.MergeCells(2, 0, 2, 2);  // replaces the overlapping group
  EXPECT_EQ(g.MergedRangeAt(1, 0), nullptr);
  EXPECT_EQ(g.GetMergedRanges().size(), 2u);
  g.SetRowColor(2, 0x00F0F0F0);
  g.SetAlignment(1, 2, taRightJustify);
  g.SetFontColor(1, 2, 0x00808080);
  g.SetRowHeight(2, 60);
  g.Clear();
  EXPECT_EQ(g.GetCell(3, 2), "");
  EXPECT_TRUE(g.GetMergedRanges().empty());
  EXPECT_EQ(g.GetRowColor(2), TCellGrid::kNoColor);
  EXPECT_EQ(g.GetAlignment(1, 2), taLeftJustify);
  EXPECT_EQ(g.GetFontColor(1, 2), TCellGrid::kNoColor);
  EXPECT_EQ(g.GetRowHeight(2), g.GetDefaultRowHeight());
}

TEST(CellGrid, GrowingKeepsCells) {
  TCellGrid g;
  g.SetColCount(2);
  g.SetRowCount(3);
  g.SetCell(1, 2, "kept");
  g.SetRowCount(2000);
  g.SetColCount(5);
  EXPECT_EQ(g.GetCell(1, 2), "kept");
  g.SetCell(4, 1999, "last");
  EXPECT_EQ(g.GetCell(4, 1999), "last");
}

TEST(CellGrid, AutoSizeByLinesAndCharacters) {
  TCellGrid g;
  g.SetColCount(2);
  g.SetRowCount(3);
  g.SetDefaultRowHeight(19);
  g.SetCell(0, 0, "Length of\rtropical year\r(SE-SE)");
  g.MergeCells(0, 0, 1, 2);
  g.SetCell(1, 0, "Spring equinox");
  g.SetCell(1, 2, "2000-03-20  07:35\r\n2451623.81597");
  g.AutoSizeCells();
  EXPECT_EQ(g.GetRowHeight(0), 19);  // the merged caption sizes no single row
  EXPECT_EQ(g.GetRowHeight(2), 2 * TCellGrid::kLineHeight + 3);
  g.AutoSizeColumns(4);
  EXPECT_EQ(g.GetColWidth(0), 13 * TCellGrid::kCharWidth + 4);  // "tropical year"
  EXPECT_EQ(g.GetColWidth(1), 17 * TCellGrid::kCharWidth + 4);
}

TEST(CellGrid, MeasuringLongTablesStepsAndCanBeStopped) {
  TCellGrid g;
  g.SetColCount(2);
  g.SetRowCount(2 * TCellGrid::kAutoSizeRowsPerStep + 5);
  g.SetCell(1, 7, "\xC3\xA9t\xC3\xA9\r\nwinter solstice\rx");  // "été", 15 characters wide
  int steps = 0;
  g.AutoSizeColumns(0, [&steps] { ++steps; });
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(g.GetColWidth(1), 15 * TCellGrid::kCharWidth);
  EXPECT_EQ(TCellGrid::WidestLine("\xC3\xA9t\xC3\xA9"), 3);
  EXPECT_EQ(TCellGrid::WidestLine(""), 0);
  // A step that raises (the user's Cancel) stops the measuring; the widths stay.
  g.SetColWidth(1, 99);
  EXPECT_THROW(g.AutoSizeColumns(0, [] { throw std::runtime_error("stop"); }), std::runtime_error);
  EXPECT_EQ(g.GetColWidth(1), 99);
}

}  // namespace
}  // namespace qv
