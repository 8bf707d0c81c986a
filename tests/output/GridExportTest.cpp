#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>

#include "output/GridCsv.h"
#include "output/GridExport.h"
#include "output/GridXlsx.h"
#include "output/ZipEntries.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A table as the engine lays it out: a caption over both header rows, a group caption
// over two columns, a two-line instant, numbers and a label that looks like one.
TCellGrid SampleGrid() {
  TCellGrid g;
  g.SetColCount(4);
  g.SetRowCount(4);
  g.SetFixedRows(2);
  g.SetFixedCols(0);
  g.SetCell(0, 0, "Lunation");
  g.MergeCells(0, 0, 1, 2);
  g.SetCell(1, 0, "New Moon");
  g.MergeCells(1, 0, 2, 1);
  g.SetCell(1, 1, "Date / JD");
  g.SetCell(2, 1, "Distance [km]");
  g.SetCell(3, 0, "Elong.");
  g.MergeCells(3, 0, 1, 2);
  g.SetCell(0, 2, "-12");
  g.SetCell(1, 2, "2000-01-06  18:00:00\r\n2451550.25000");
  g.SetCell(2, 2, "384400.50");
  g.SetAlignment(2, 2, taRightJustify);
  g.SetCell(3, 2, "12° 05' 07''");
  g.SetCell(0, 3, "007");
  g.SetCell(1, 3, "<a&b>");
  g.SetRowColor(3, 0x00F0E0D0);
  g.SetColWidth(1, 150);
  return g;
}

class GridExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("qv_export_" + std::to_string(::getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  fs::path folder;
};

TEST(GridCellNumberTest, OnlyPlainDecimalsAreNumbers) {
  struct TCase {
    const char* Text;
    bool Number;
    double Value;
    int Decimals;
  };
  const TCase cases[] = {
      {"384400", true, 384400, 0},   {"-12.50", true, -12.5, 2},     {"2451550.25000", true, 2451550.25, 5},
      {"0.5", true, 0.5, 1},         {"007", false, 0, 0},           {"-0.0", false, 0, 0},
      {"1.", false, 0, 0},           {".5", false, 0, 0},            {"+3", false, 0, 0},
      {"1e5", false, 0, 0},          {" 12", false, 0, 0},           {"12° 05'", false, 0, 0},
      {"", false, 0, 0},             {"1234567890.123456", false, 0, 0}};
  for (const TCase& c : cases) {
    double value = 0;
    int decimals = -1;
    EXPECT_EQ(GridCellNumber(c.Text, value, decimals), c.Number) << c.Text;
    if (c.Number) {
      EXPECT_DOUBLE_EQ(value, c.Value) << c.Text;
      EXPECT_EQ(decimals, c.Decimals) << c.Text;
    }
  }
}

TEST(GridXlsxTest, SheetNamesAreWhatASpreadsheetAccepts) {
  EXPECT_EQ(XlsxSheetName("Seasons 1900/2000 [TD]"), "Seasons 1900 2000  TD");
  EXPECT_EQ(XlsxSheetName("  'quoted'  "), "quoted");
  EXPECT_EQ(XlsxSheetName("?*:"), "Table");
  EXPECT_EQ(XlsxSheetName("Local circumstances of solar eclipses"), "Local circumstances of solar ec");
  EXPECT_EQ(XlsxSheetName("Äquinoktien und Sonnenwenden 1900 bis 2000"), "Äquinoktien und Sonnenwenden 19");
}

TEST_F(GridExportTest, SpreadsheetKeepsMergesWidthsColoursAndNumbers) {
  const fs::path file = folder / "table.xlsx";
  ExportGrid(SampleGrid(), "Phases of the Moon", efXlsx, file);
  const auto zip = test::ReadZipEntries(file.string());
  ASSERT_TRUE(zip.count("xl/worksheets/sheet1.xml"));
  const std::string sheet = zip.at("xl/worksheets/sheet1.xml");
  // Both header rows with their merged captions; the instant column is two sheet
  // columns (date-time, Julian day), so the group caption spans three.
  for (const char* merge : {"<mergeCell ref=\"A1:A2\"/>", "<mergeCell ref=\"B1:D1\"/>", "<mergeCell ref=\"E1:E2\"/>"})
    EXPECT_NE(sheet.find(merge), std::string::npos) << merge;
  // Numbers as numbers, labels and angles as text (written in place: rows go out one
  // by one).
  EXPECT_TRUE(std::regex_search(sheet, std::regex("<c r=\"A3\" s=\"\\d+\"><v>-12</v></c>"))) << sheet;
  EXPECT_TRUE(std::regex_search(sheet, std::regex("<c r=\"C3\" s=\"\\d+\"><v>2451550.25</v></c>")));
  EXPECT_TRUE(std::regex_search(sheet, std::regex("<c r=\"D3\" s=\"\\d+\"><v>384400.5</v></c>")));
  EXPECT_TRUE(std::regex_search(sheet, std::regex("<c r=\"A4\" s=\"\\d+\" t=\"inlineStr\"><is><t>007</t>")));
  EXPECT_TRUE(std::regex_search(sheet, std::regex("<c r=\"E3\" s=\"\\d+\" t=\"inlineStr\"><is><t>12° 05' 07''</t>")));
  EXPECT_NE(sheet.find("&lt;a&amp;b&gt;"), std::string::npos);
  // The grid's pixel widths, the header rows frozen; the instant over its Julian day
  // no longer makes its row two lines high.
  EXPECT_TRUE(std::regex_search(sheet, std::regex("<col min=\"2\" max=\"2\" width=\"21\\.\\d+\" customWidth=\"1\"")));
  EXPECT_NE(sheet.find("<pane ySplit=\"2\" topLeftCell=\"A3\""), std::string::npos);
  EXPECT_FALSE(std::regex_search(sheet, std::regex("<row r=\"3\"[^>]* ht=")));
  // The row colour (0x00BBGGRR in the grid) as a solid fill, the shown decimals kept,
  // the date-time shown as the grid shows it.
  const std::string styles = zip.at("xl/styles.xml");
  EXPECT_NE(styles.find("<fgColor rgb=\"FFD0E0F0\"/>"), std::string::npos);
  EXPECT_NE(styles.find("formatCode=\"0.00\""), std::string::npos);
  EXPECT_NE(styles.find("formatCode=\"yyyy\\-mm\\-dd  hh:mm:ss\""), std::string::npos);
  EXPECT_NE(zip.at("xl/workbook.xml").find("<sheet name=\"Phases of the Moon\""), std::string::npos);
}

TEST_F(GridExportTest, EveryFormatIsWrittenAndReadsBack) {
  const TCellGrid grid = SampleGrid();
  for (TExportFormat format : {efXlsx, efHtml, efCsv, efText}) {
    const fs::path file = folder / (std::string("t.") + ExportExtension(format));
    ExportGrid(grid, "Phases", format, file);
    const std::string text = ReadAll(file);
    EXPECT_FALSE(text.empty()) << file;
    if (format == efXlsx) {
      EXPECT_EQ(text.substr(0, 2), "PK");
    }
    if (format == efHtml) {
      EXPECT_NE(text.find("<th colspan=\"2\">New Moon</th>"), std::string::npos);
    }
    if (format == efCsv) {
      std::ostringstream csv;
      WriteGridCsv(grid, csv);
      EXPECT_EQ(text, csv.str());
    }
    if (format == efText) {
      EXPECT_NE(text.find("2451550.25000"), std::string::npos);
    }
    // Nothing is left beside the file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    fs::remove(file);
  }
  TExportFormat format = efText;
  EXPECT_TRUE(ExportFormatOfFile("a/B.XLSX", format));
  EXPECT_EQ(format, efXlsx);
  EXPECT_TRUE(ExportFormatOfFile("b.htm", format));
  EXPECT_EQ(format, efHtml);
  EXPECT_FALSE(ExportFormatOfFile("c.xls", format));
}

// A stop asked for half-way through leaves the folder as it was in every format: the
// old file intact, no partial or temporary file beside it; the progress heard every
// row before the stop, in order.
TEST_F(GridExportTest, StoppedExportKeepsTheOldFile) {
  TCellGrid big = SampleGrid();
  big.SetRowCount(3000);
  for (int row = 2; row < big.GetRowCount(); ++row) big.SetCell(1, row, "row " + std::to_string(row));
  for (TExportFormat format : {efXlsx, efHtml, efCsv, efText}) {
    SCOPED_TRACE(ExportExtension(format));
    const fs::path file = folder / (std::string("old.") + ExportExtension(format));
    std::ofstream(file) << "old content";
    int heard = 0;
    EXPECT_THROW(ExportGrid(big, "t", format, file,
                            [&heard](int row, int rows) {
                              EXPECT_EQ(row, heard);
                              EXPECT_EQ(rows, 3000);
                              ++heard;
                              return row < 1500;
                            }),
                 EExportCancelled);
    EXPECT_EQ(heard, 1501);
    EXPECT_EQ(ReadAll(file), "old content");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    fs::remove(file);
  }
}

// Exports under a file-size limit of 4 kB (run in a child process): exit code 0 when
// the export failed with its message on standard error and left the folder as it was.
[[noreturn]] void ExportUnderSizeLimit(const TCellGrid& grid, TExportFormat format, const fs::path& file) {
  const rlimit limit{4096, 4096};
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    ExportGrid(grid, "t", format, file);
  } catch (const EExportError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    const fs::path folder = file.parent_path();
    const bool clean = ReadAll(file) == "old content" &&
                       std::distance(fs::directory_iterator(folder), fs::directory_iterator()) == 1;
    std::exit(clean ? 0 : 1);
  }
  std::exit(2);
}

// A write that fails half-way (the file-size limit stands for a full disk) names the
// file and the reason, removes what it wrote and keeps the file it was to replace.
TEST_F(GridExportTest, FailedWriteSaysWhyAndKeepsTheOldFile) {
  const fs::path file = folder / "old.csv";
  std::ofstream(file) << "old content";
  TCellGrid big = SampleGrid();
  big.SetRowCount(3000);
  for (int row = 2; row < big.GetRowCount(); ++row) big.SetCell(1, row, "row " + std::to_string(row));
  for (TExportFormat format : {efCsv, efXlsx}) {
    EXPECT_EXIT(ExportUnderSizeLimit(big, format, file), ::testing::ExitedWithCode(0),
                "Cannot write .*old\\.csv: .*(File too large|error)");
  }
  // A folder that does not exist; a folder without write permission.
  try {
    ExportGrid(SampleGrid(), "t", efText, folder / "missing" / "t.txt");
    ADD_FAILURE() << "no error";
  } catch (const EExportError& e) {
    EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos) << e.what();
  }
  if (::geteuid() != 0) {
    fs::create_directory(folder / "ro");
    fs::permissions(folder / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(ExportGrid(SampleGrid(), "t", efHtml, folder / "ro" / "t.html"), EExportError);
    EXPECT_FALSE(fs::exists(folder / "ro" / "t.html"));
    fs::permissions(folder / "ro", fs::perms::owner_all);
  }
}

TEST(GridExportDeviceTest, FullDiskIsReported) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  for (TExportFormat format : {efText, efXlsx}) {
    try {
      ExportGrid(SampleGrid(), "t", format, "/dev/full");
      ADD_FAILURE() << "no error";
    } catch (const EExportError& e) {
      EXPECT_NE(std::string(e.what()).find("Cannot write /dev/full: "), std::string::npos) << e.what();
    }
  }
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

// A place name with a control character (from a document or the command line): every
// part of the workbook stays well-formed XML, which allows none in the text.
TEST_F(GridExportTest, ControlCharactersDoNotBreakTheWorkbook) {
  TCellGrid grid = SampleGrid();
  grid.SetCell(1, 3, std::string("Ber\x01lin"));
  const fs::path file = folder / "control.xlsx";
  ExportGrid(grid, std::string("Rise and set, Ber\x01lin"), efXlsx, file);
  for (const auto& [name, content] : test::ReadZipEntries(file.string())) {
    const bool clean = std::none_of(content.begin(), content.end(), [](char c) {
      return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r';
    });
    EXPECT_TRUE(clean) << name;
  }
  EXPECT_NE(test::ReadZipEntries(file.string())["docProps/core.xml"].find("Rise and set, Berlin"), std::string::npos);
}

}  // namespace
}  // namespace qv
