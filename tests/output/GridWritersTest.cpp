#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "output/GridCsv.h"
#include "output/GridHtml.h"
#include "output/GridText.h"

namespace qv {
namespace {

// A small table as the engine lays it out: a caption over both header rows, a group
// caption over two columns, a two-line instant and a right-aligned number.
class GridWritersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g.SetColCount(3);
    g.SetRowCount(4);
    g.SetFixedRows(2);
    g.SetFixedCols(0);
    g.SetCell(0, 0, "Lunation");
    g.MergeCells(0, 0, 1, 2);
    g.SetCell(1, 0, "New Moon, \"mean\"");
    g.MergeCells(1, 0, 2, 1);
    g.SetCell(1, 1, "Date / JD");
    g.SetCell(2, 1, "Distance [km]");
    g.SetCell(0, 2, "0");
    g.SetCell(1, 2, "2000-01-06  18:00:00\r\n2451550.25000");
    g.SetCell(2, 2, "384400");
    g.SetAlignment(2, 2, taRightJustify);
    g.SetRowColor(2, 0x00FFFFFF);
    g.SetCell(0, 3, "1");
    g.SetCell(1, 3, "<a&b>");
    g.SetRowColor(3, 0x00F0E0D0);
  }
  TCellGrid g;
};

TEST_F(GridWritersTest, TextPadsColumnsAndBreaksLines) {
  std::ostringstream out;
  WriteGridText(g, out);
  EXPECT_EQ(out.str(),
            "Lunation  New Moon, \"mean\"\n"
            "          Date / JD             Distance [km]\n"
            "0         2000-01-06  18:00:00         384400\n"
            "          2451550.25000\n"
            "1         <a&b>\n");
}

TEST_F(GridWritersTest, WideGroupCaptionWidensTheLastColumnOfItsGroup) {
  g.SetCell(1, 0, "A group caption much wider than its columns");
  g.SetCell(1, 2, "x");
  std::ostringstream out;
  WriteGridText(g, out);
  std::istringstream lines(out.str());
  std::string caption, header, row;
  std::getline(lines, caption);
  std::getline(lines, header);
  std::getline(lines, row);
  EXPECT_EQ(caption, "Lunation  A group caption much wider than its columns");
  // The right-aligned distance ends where the caption ends.
  EXPECT_EQ(row.size(), caption.size());
  EXPECT_EQ(row.substr(row.size() - 8), "  384400");
}

TEST_F(GridWritersTest, CsvQuotesWhatNeedsQuoting) {
  std::ostringstream out;
  WriteGridCsv(g, out);
  EXPECT_EQ(out.str(),
            "Lunation,\"New Moon, \"\"mean\"\"\",\r\n"
            ",Date / JD,Distance [km]\r\n"
            "0,\"2000-01-06  18:00:00\r\n2451550.25000\",384400\r\n"
            "1,<a&b>,\r\n");
  EXPECT_EQ(CsvField("plain"), "plain");
  EXPECT_EQ(CsvField("a\rb"), "\"a\rb\"");
}

TEST(GridWritersCsv, CellsLoseTheGridsPaddingBlanksButKeepTheirLineBreaks) {
  const struct {
    const char* Cell;
    const char* Field;
  } cases[] = {
      {"--- ", "---"},                                  // a contact the eclipse does not have
      {"293\xC2\xB0 02' ", "293\xC2\xB0 02'"},            // an angle to the minute
      {"  12:21", "12:21"},
      {"Precession\rto J2000", "Precession\rto J2000"},  // a caption's break stays as it is
      {"2000-03-20  06:00 \r\n2451623.75000 ", "2000-03-20  06:00\r\n2451623.75000"},
      {"   ", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CellTextWithoutPadding(c.Cell), c.Field) << c.Cell;
}

TEST_F(GridWritersTest, HtmlKeepsMergesColoursAndEscapes) {
  std::ostringstream out;
  WriteGridHtml(g, "Phases <of> the Moon", out);
  const std::string html = out.str();
  EXPECT_NE(html.find("<title>Phases &lt;of&gt; the Moon</title>"), std::string::npos);
  EXPECT_NE(html.find("<tr><th rowspan=\"2\">Lunation</th><th colspan=\"2\">New Moon, &quot;mean&quot;</th></tr>"),
            std::string::npos);
  EXPECT_NE(html.find("<tr><th>Date / JD</th><th>Distance [km]</th></tr>"), std::string::npos);
  EXPECT_NE(html.find("<td>2000-01-06  18:00:00<br>2451550.25000</td>"), std::string::npos);
  EXPECT_NE(html.find("<td style=\"text-align: right\">384400</td>"), std::string::npos);
  EXPECT_NE(html.find("<tr style=\"background: #D0E0F0\"><td>1</td><td>&lt;a&amp;b&gt;</td>"),
            std::string::npos);
  EXPECT_EQ(HtmlColor(0xFF000018), "");  // a system colour has no fixed value
  EXPECT_EQ(HtmlColor(0x000000FF), "#FF0000");
}

TEST(GridWritersEmpty, HeaderOnlyGrid) {
  TCellGrid g;
  g.SetColCount(2);
  g.SetRowCount(2);
  g.SetFixedRows(2);
  g.SetCell(0, 0, "Year");
  std::ostringstream text, csv, html;
  WriteGridText(g, text);
  WriteGridCsv(g, csv);
  WriteGridHtml(g, "t", html);
  EXPECT_EQ(text.str(), "Year\n\n");
  EXPECT_EQ(csv.str(), "Year,\r\n,\r\n");
  EXPECT_EQ(html.str().find("<tbody>"), std::string::npos);
}

}  // namespace
}  // namespace qv
