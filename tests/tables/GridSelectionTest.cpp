/*
 * Checks GridSelectionText: the chosen rectangle becomes tab-separated cells with a newline after
 * each row, a merged cell's text appears only at its top-left, line breaks inside a cell become
 * spaces, and out-of-grid bounds are clamped.
 */
#include <gtest/gtest.h>

#include "tables/GridSelection.h"

namespace qv {
namespace {

// A header like a table's: "Year" over both header rows, "Spring" over two columns.
TCellGrid HeaderGrid() {
  TCellGrid grid;
  grid.SetColCount(3);
  grid.SetRowCount(4);
  grid.SetCell(0, 0, "Year");
  grid.MergeCells(0, 0, 1, 2);
  grid.SetCell(1, 0, "Spring");
  grid.MergeCells(1, 0, 2, 1);
  grid.SetCell(1, 1, "Date");
  grid.SetCell(2, 1, "Length\r\n[d]");
  grid.SetCell(0, 2, "1990");
  grid.SetCell(1, 2, "1990-03-20\r\n2447971.5");
  grid.SetCell(2, 2, "92.75");
  grid.SetCell(0, 3, "1991");
  // A lone \n and a lone \r each turn into one space, giving "a b c".
  grid.SetCell(1, 3, "a\nb\rc");
  return grid;
}

TEST(GridSelectionTest, TabsNewlinesMergesAndLineBreaks) {
  const TCellGrid grid = HeaderGrid();
  EXPECT_EQ(GridSelectionText(grid, 0, 0, 2, 3),
            "Year\tSpring\t\n"
            "\tDate\tLength [d]\n"
            "1990\t1990-03-20 2447971.5\t92.75\n"
            "1991\ta b c\t\n");
}

TEST(GridSelectionTest, BoundsAreClampedToTheGrid) {
  const TCellGrid grid = HeaderGrid();
  EXPECT_EQ(GridSelectionText(grid, -3, 3, 9, 9), "1991\ta b c\t\n");
  EXPECT_EQ(GridSelectionText(grid, 2, 1, 2, 1), "Length [d]\n");
  // Starting past the last column or row gives an empty string.
  EXPECT_EQ(GridSelectionText(grid, 5, 0, 9, 3), "");
  EXPECT_EQ(GridSelectionText(grid, 0, 4, 2, 9), "");
}

}  // namespace
}  // namespace qv
