#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "output/GridXlsx.h"
#include "output/XlsxReadBack.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Instants as the grid shows them: with their Julian days, before 1900, in daylight
// saving time, date only, with the hour only; decimal angles and time spans; a
// sexagesimal angle and a time of day that stay text.
TCellGrid InstantGrid() {
  TCellGrid g;
  g.SetColCount(5);
  g.SetRowCount(6);
  g.SetFixedRows(2);
  g.SetFixedCols(0);
  g.SetCell(0, 0, "New Moon");
  g.MergeCells(0, 0, 2, 1);
  g.SetCell(0, 1, "Date / JD");
  g.SetCell(1, 1, "Right asc. [deg]");
  g.SetCell(2, 0, "Date");
  g.MergeCells(2, 0, 1, 2);
  g.SetCell(3, 0, "Synodic\r\nperiod [d]");
  g.MergeCells(3, 0, 1, 2);
  g.SetCell(4, 0, "Remark");
  g.MergeCells(4, 0, 1, 2);
  g.SetCell(0, 2, "2000-01-06  18:14:44\r\n2451550.26023");
  g.SetCell(1, 2, "286.8680");
  g.SetCell(2, 2, "2003-05-31");
  g.SetCell(3, 2, "29.78446");
  g.SetCell(4, 2, "two\r\nlines");
  g.SetCell(0, 3, "1850-03-20  07:36\r\n2396838.817");
  g.SetCell(1, 3, "-0.5000");
  g.SetCell(2, 3, "2021-08-19  20:28 *");
  g.SetCell(3, 3, "365d 05:55:28");
  g.SetCell(0, 4, "2021-08-19 20h\r\n2459446.333");
  g.SetCell(1, 4, "12° 05' 07''");
  g.SetCell(2, 4, "07:17");
  g.SetCell(0, 5, "n.a.");
  return g;
}

class GridXlsxReadBackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::HavePythonModule("openpyxl")) GTEST_SKIP() << "python3 with openpyxl is missing: spreadsheet not read back";
    folder = fs::temp_directory_path() / ("qv_xlsx_read_" + std::to_string(::getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override {
    if (!folder.empty()) fs::remove_all(folder);
  }
  std::map<std::string, std::string> ReadBack(const TCellGrid& grid, const TXlsxPage& page) {
    const fs::path file = folder / "t.xlsx";
    WriteGridXlsx(grid, page, file);
    return test::KeyValues(test::RunPython(folder, "openpyxl", test::kXlsxReadBackScript, "'" + file.string() + "'"));
  }
  fs::path folder;
};

TEST_F(GridXlsxReadBackTest, InstantsAreDateTimesWithTheirJulianDaysBeside) {
  auto cells = ReadBack(InstantGrid(), {"New moon & full moon", true});
  ASSERT_TRUE(cells.count("A3")) << test::RunPython(folder, "openpyxl", "import openpyxl", "");
  // Sheet columns: A date-time, B JD, C right ascension, D date, E period, F remark.
  struct TCase {
    const char* Cell;
    const char* Shown;  // type|value|number format|vertical alignment
  };
  const TCase cases[] = {
      {"A1", "s|'New Moon'|General|center"},
      {"A2", "s|'Date / JD'|General|center"},
      {"B2", "s|'JD'|General|center"},
      {"D1", "s|'Date'|General|center"},
      {"A3", "date|datetime.datetime(2000, 1, 6, 18, 14, 44)|yyyy\\-mm\\-dd  hh:mm:ss|center"},
      {"B3", "n|2451550.26023|0.00000|center"},
      {"C3", "n|286.868|0.0000|center"},
      {"D3", "date|datetime.datetime(2003, 5, 31, 0, 0)|yyyy\\-mm\\-dd|center"},
      {"E3", "n|29.78446|0.00000|center"},
      {"F3", "s|'two\\nlines'|General|center"},
      // Before 1900 the date stays text; its Julian day is still a number.
      {"A4", "s|'1850-03-20  07:36'|General|center"},
      {"B4", "n|2396838.817|0.000|center"},
      {"C4", "n|-0.5|0.0000|center"},
      {"D4", "date|datetime.datetime(2021, 8, 19, 20, 28)|yyyy\\-mm\\-dd  hh:mm\" *\"|center"},
      {"E4", "s|'365d 05:55:28'|General|center"},
      {"A5", "date|datetime.datetime(2021, 8, 19, 20, 0)|yyyy\\-mm\\-dd hh\\h|center"},
      {"C5", "s|\"12° 05' 07''\"|General|center"},
      {"D5", "s|'07:17'|General|center"},
      {"A6", "s|'n.a.'|General|center"},
  };
  for (const TCase& c : cases) EXPECT_EQ(cells[c.Cell], c.Shown) << c.Cell;
  EXPECT_FALSE(cells.count("B6")) << cells["B6"];
  // The group caption spans the date-time and its Julian day; captions over both
  // header rows stay merged.
  EXPECT_EQ(cells["merges"], "A1:C1 D1:D2 E1:E2 F1:F2");
  // A row with a date over its Julian day is one line high now; a two-line text keeps
  // its height.
  EXPECT_EQ(cells["height3"], "30.0");
  EXPECT_EQ(cells["height4"], "None");
  // Page setup: orientation of the table type, one page wide, header rows repeated,
  // the title above and the page numbers below.
  EXPECT_EQ(cells["orientation"], "landscape");
  EXPECT_EQ(cells["paper"], "9");
  EXPECT_EQ(cells["fit"], "True|1|0");
  EXPECT_EQ(cells["title_rows"], "$1:$2");
  EXPECT_EQ(cells["header"], "-,Bold|New moon && full moon");
  EXPECT_EQ(cells["footer"], "page &P of &N");
}

TEST_F(GridXlsxReadBackTest, PortraitTablesAndLargeGridsInRowOrder) {
  // Constant-memory writing takes the rows in order: a large grid reads back whole.
  TCellGrid grid = InstantGrid();
  grid.SetRowCount(2002);
  for (int row = 2; row < grid.GetRowCount(); ++row) {
    grid.SetCell(0, row, "2000-01-06  18:14:44\r\n2451550.26023");
    grid.SetCell(1, row, std::to_string(row) + ".5000");
    grid.SetCell(2, row, "");
    grid.SetCell(3, row, "");
    grid.SetCell(4, row, "");
  }
  auto cells = ReadBack(grid, {"Seasons", false});
  EXPECT_EQ(cells["orientation"], "portrait");
  EXPECT_EQ(cells["C2002"], "n|2001.5|0.0000|center");
  EXPECT_EQ(cells["B2002"], "n|2451550.26023|0.00000|center");
  EXPECT_EQ(cells["merges"], "A1:C1 D1:D2 E1:E2 F1:F2");
}

}  // namespace
}  // namespace qv
