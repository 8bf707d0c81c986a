/*
 * Checks the report layout rules by example, each test building its inputs in place and comparing
 * against expected values. The cases cover the template chosen for table settings, the text rules
 * for cells, the information lines above a table and how they split into two blocks, header texts,
 * merges and column widths of a small grid, and how rows are split into pages. ReportGrid and
 * Panels supply the shared fixtures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ephemeris/BodyCodes.h"
#include "output/ReportLayout.h"
#include "time/DegAngle.h"

namespace qv {
namespace {

// Only TableType, Body and TimeFmt are set on default settings, so any difference in the result
// comes from these three fields.
TEST(ReportLayoutTest, TemplateByTableTypeAndSettings) {
  struct TCase {
    TTableType Type;
    std::uint8_t Body;
    TTimeFmt Fmt;
    int Template;
    TCellTextRule Rule;
    bool Landscape;
  };
  // The same table type can change template with the body (periapsis of the Moon gives template 2,
  // of Mars template 1) or with the time format (tfDate and tfJD give fewer columns than tfBoth).
  const TCase cases[] = {
      {ttEquinoxesAndSolstices, bcSun, tfBoth, 2, ctrA, true},
      {ttEquinoxesAndSolstices, bcSun, tfDate, 1, ctrA, false},
      {ttPeriapsisAndApoapsis, bcMoon, tfBoth, 2, ctrB, true},
      {ttPeriapsisAndApoapsis, bcMoon, tfJD, 1, ctrD, false},
      {ttPeriapsisAndApoapsis, bcMars, tfBoth, 1, ctrD, false},
      {ttConjunctionsAndElongations, bcVenus, tfBoth, 3, ctrA, true},
      {ttConjunctionsAndElongations, bcVenus, tfDate, 4, ctrA, true},
      {ttConjunctionsAndOppositions, bcJupiter, tfBoth, 2, ctrA, true},
      {ttConjunctionsAndOppositions, bcSaturn, tfDate, 4, ctrA, true},
      {ttConjunctionsAndOppositions, bcNeptune, tfBoth, 1, ctrA, false},
      {ttLunarPhases, bcMoon, tfBoth, 1, ctrA, false},
      {tt5MCSE, bcSun, tfBoth, 2, ctrC, true},
      {tt5MCLE, bcMoon, tfBoth, 2, ctrC, true},
      {ttLE, bcMoon, tfBoth, 2, ctrC, true},
      {ttSE, bcSun, tfBoth, 5, ctrC, false},
      {ttGT, bcMercury, tfBoth, 5, ctrA, false},
      {ttTT, bcVenus, tfBoth, 5, ctrA, false},
      {ttRCS, bcSun, tfBoth, 1, ctrA, false},
  };
  for (const TCase& c : cases) {
    TTableSettings s;
    s.TableType = c.Type;
    s.Body = c.Body;
    s.TimeFmt = c.Fmt;
    const TReportTemplate t = ChooseReportTemplate(s);
    // The type and the body number in the message name the failing row; int{} makes the byte-sized
    // body print as a number instead of a character.
    EXPECT_EQ(t.Number, c.Template) << c.Type << " " << int{c.Body};
    EXPECT_EQ(t.Rule, c.Rule) << c.Type << " " << int{c.Body};
    EXPECT_EQ(t.Landscape, c.Landscape) << c.Type;
  }
}

TEST(ReportLayoutTest, CellTextRules) {
  struct TCase {
    TCellTextRule Rule;
    const char* Text;
    const char* Printed;
  };
  // Rule A joins the lines of a two-line cell with two blanks and pads it with one blank on each
  // side, drops the station direction in parentheses, and leaves a three-line cell's breaks alone.
  // Rule B joins lines in pairs, so four lines print as two. Rule C joins. Rule D returns the text
  // unchanged.
  const TCase cases[] = {
      {ctrA, "Station (direct -> retrograde)", " Station  "},
      {ctrA, "Station (retrograde -> direct)", " Station  "},
      {ctrA, "2000-03-20  07:35\r\n2451623.81", " 2000-03-20  07:35  2451623.81 "},
      {ctrA, "a\r\nb\r\nc", " a\r\nb\r\nc "},
      {ctrB, "12.5", " 12.5 "},
      {ctrB, "2000-01-03\r\n2451547.5", " 2000-01-03  2451547.5 "},
      {ctrB, "d1\r\nj1\r\nd2\r\nj2", " d1  j1 \r\n d2  j2 "},
      {ctrC, "P\r\n0.5", " P  0.5 "},
      {ctrC, "T", " T "},
      {ctrD, "2000-01-03\r\n2451547.5", "2000-01-03\r\n2451547.5"},
  };
  for (const TCase& c : cases) EXPECT_EQ(ApplyCellTextRule(c.Rule, c.Text), c.Printed) << c.Text;
}

TStatusPanels Panels() {
  // The panels read by the expected lines: [0] body, [1] time range, [2] time zone, [3] Delta T
  // source, [4] equinox, [6] eclipse filter.
  return {"Moon", "1900.00 - 2000.00", "UT+1:00", "JPL HORIZONS / internal", "of date", "Berlin", "[P,T]", "S", ""};
}

TEST(ReportLayoutTest, InfoLinesByTableType) {
  TTableSettings s;
  s.TableType = ttEquinoxesAndSolstices;
  std::vector<std::string> lines = ReportInfoLines(s, Panels());
  EXPECT_EQ(lines, (std::vector<std::string>{"Time range: 1900.00 - 2000.00", "Times in UT+1:00"}));
  // Two lines both go into the first block, joined by CR LF.
  EXPECT_EQ(SplitInfoLines(lines).first, "Time range: 1900.00 - 2000.00\r\nTimes in UT+1:00");
  // An empty second block comes back as a bare CR LF, not as an empty string.
  EXPECT_EQ(SplitInfoLines(lines).second, "\r\n");

  // Four lines: three in the first block, one in the second.
  s.TableType = ttPeriapsisAndApoapsis;
  lines = ReportInfoLines(s, Panels());
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Body: Moon");
  EXPECT_EQ(lines[3], "Equinox: of date");
  EXPECT_EQ(SplitInfoLines(lines).second, "Equinox: of date");

  // Local eclipses in UT with the filter on.
  s.TableType = ttSE;
  s.TimeScale = kTimeScaleUT;
  s.EclipseFilter.IsFiltered = true;
  // A negative longitude prints as east: -13.4° gives 13° 24' E, and 52.5° gives 52° 30' N.
  s.Location.SetPlace("Berlin (Germany)");
  s.Location.SetGeoLatitude(DegToRad(Extended{52.5}));
  s.Location.SetGeoLongitude(-DegToRad(Extended{13.4}));
  lines = ReportInfoLines(s, Panels());
  EXPECT_EQ(lines, (std::vector<std::string>{"Time range: 1900.00 - 2000.00", "Times in UT+1:00",
                                             "Location: Berlin (Germany) (52° 30' N, 13° 24' E)", "Filter: [P,T]",
                                             "delta T determination: JPL HORIZONS / internal"}));
  // With five lines the second block holds the last two.
  EXPECT_EQ(SplitInfoLines(lines).second, "Filter: [P,T]\r\ndelta T determination: JPL HORIZONS / internal");

  s.TableType = ttRCS;
  s.TimeScale = kTimeScaleTD;
  s.AzimuthMode = amNorth;
  lines = ReportInfoLines(s, Panels());
  EXPECT_EQ(lines.front(), "Body: Moon");
  EXPECT_EQ(lines[lines.size() - 2], "Azimuth measurement: from north");
  // The rise and set convention in force, and the daylight-saving mark explained.
  s.RCSMode = amAlmanac;
  s.Location.SetGeoElevation(665);
  TStatusPanels panels = Panels();
  // A trailing "*" on the zone panel adds the daylight-saving explanation to the times line.
  panels[2] = "UT+1h *";
  lines = ReportInfoLines(s, panels);
  // The elevation set on the location shows up as the dip in the rise and set line.
  EXPECT_EQ(lines.back(), "Rise and set: almanac convention: upper limb 34' below the horizon, dip for 665 m");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Times in UT+1h (* daylight saving time)"), lines.end());
}

// Two header rows (a caption over both rows, a group over two columns, a column
// whose second row repeats its caption) and two data rows.
TCellGrid ReportGrid() {
  TCellGrid g;
  g.SetColCount(4);
  g.SetRowCount(4);
  g.SetFixedRows(2);
  g.SetCell(0, 0, "Year");
  // MergeCells takes column, row, column span and row span, so "Year" covers both header rows.
  g.MergeCells(0, 0, 1, 2);
  g.SetCell(1, 0, "A much wider group caption");
  g.MergeCells(1, 0, 2, 1);
  g.SetCell(1, 1, "Date");
  g.SetCell(2, 1, "JD");
  g.SetCell(3, 0, "Sign");
  g.SetCell(3, 1, "Sign");
  g.SetCell(0, 2, "2000");
  g.SetCell(1, 2, "2000-03-20\r\n07:35");
  g.SetCell(2, 2, "2451623.81");
  g.SetCell(0, 3, "2001");
  return g;
}

TEST(ReportLayoutTest, TableHeadersTextsAndWidths) {
  const TCellGrid grid = ReportGrid();
  const TReportTable table(grid, ctrD);
  EXPECT_EQ(table.DataRows(), 2);
  // A cell covered by a merge that starts above it has no text of its own.
  EXPECT_EQ(table.HeaderText(0, 1), "");  // under the merge
  EXPECT_EQ(table.HeaderText(3, 1), "");  // repeats the caption above
  EXPECT_EQ(table.HeaderText(1, 1), "Date");
  ASSERT_NE(table.HeaderMerge(1, 0), nullptr);
  EXPECT_EQ(table.HeaderMerge(1, 0)->ColSpan, 2);
  // The data cell holds two lines joined by CR LF, so rule D leaves its row two lines high.
  EXPECT_EQ(table.DataLines(0), 2);
  EXPECT_EQ(table.DataLines(1), 1);

  // The measure gives 7 points for each character, and the last argument adds 4 points to each
  // column. "Year", "2000" and "Sign" are 4 characters each: 7 * 4 + 4 = 32.
  const auto widths = ReportColumnWidths(table, [](const std::string& s) { return 7.0 * TCellGrid::CharCount(s); }, 4);
  // "2000-03-20" (10), "2451623.81" (10), and the group caption (26 characters)
  // needs 186 over both columns: the second one takes the rest.
  EXPECT_DOUBLE_EQ(widths[0], 7 * 4 + 4);
  EXPECT_DOUBLE_EQ(widths[1], 7 * 10 + 4);
  EXPECT_DOUBLE_EQ(widths[1] + widths[2], 7 * 26 + 4);
  EXPECT_DOUBLE_EQ(widths[3], 7 * 4 + 4);

  // Rule A puts the two lines on one.
  const TReportTable ruled(grid, ctrA);
  // Under rule A the two-line date becomes one line, so row 0 is one line high.
  EXPECT_EQ(ruled.DataText(1, 0), " 2000-03-20  07:35 ");
  EXPECT_EQ(ruled.DataLines(0), 1);
}

TEST(ReportLayoutTest, RowsGoOnPagesWhole) {
  // Ten rows of 10: 35 on the first page (3 rows), 50 on the others (5 rows).
  std::vector<double> heights(10, 10);
  // The first page takes rows up to 35 points high, later pages up to 50.
  auto pages = PaginateRows(heights, 35, 50);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].FirstRow, 0);
  EXPECT_EQ(pages[0].EndRow, 3);
  EXPECT_EQ(pages[1].FirstRow, 3);
  EXPECT_EQ(pages[1].EndRow, 8);
  EXPECT_EQ(pages[2].EndRow, 10);
  // A row that would be cut goes to the next page; one taller than a page stands alone.
  heights = {20, 20, 20, 120, 10};
  pages = PaginateRows(heights, 50, 50);
  // At 50 points: rows 0 and 1 fill 40, and row 2 would make 60, so it opens page 2. Row 3 (120)
  // would not fit after it and is too tall for any page, so it stands alone on page 3. Row 4 goes
  // to page 4.
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_EQ(pages[0].EndRow, 2);
  EXPECT_EQ(pages[1].EndRow, 3);
  EXPECT_EQ(pages[2].FirstRow, 3);
  EXPECT_EQ(pages[2].EndRow, 4);
  EXPECT_EQ(pages[3].EndRow, 5);
  // No rows: one page with the headers.
  pages = PaginateRows({}, 50, 50);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].EndRow, 0);
  // The footer text is the page number and the page count with " / " between them.
  EXPECT_EQ(PageFooterText(3, 12), "3 / 12");
}

}  // namespace
}  // namespace qv
