#include "output/GridXlsx.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <ostream>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "files/TemporaryFiles.h"
#include "files/TextForXml.h"

namespace qv {

namespace {

// Pixel height of one text line in a spreadsheet row (15 points at 96 dpi).
constexpr int kXlsxLineHeight = 20;
constexpr size_t kMaxSheetName = 31;
// Width of a column of Julian days split off an instant column ("2451550.26023").
constexpr int kJDColumnPixels = 100;
// A page header holds at most 255 characters with its codes.
constexpr size_t kMaxHeaderTitle = 200;
constexpr uint8_t kPaperA4 = 9;
// The printable width of A4 at 96 pixels an inch with a spreadsheet's default margins
// (0.7 inch left and right): 210 mm - 35.6 mm portrait, 297 mm - 35.6 mm landscape.
constexpr double kPortraitPixels = (210.0 - 35.56) / 25.4 * 96.0;
constexpr double kLandscapePixels = (297.0 - 35.56) / 25.4 * 96.0;
constexpr double kLeastScale = 0.6;

// 0xRRGGBB of a grid colour 0x00BBGGRR; -1 for a system colour or none.
long XlsxColor(TColor color) {
  if ((color >> 24) != 0) return -1;
  return static_cast<long>(((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu));
}

// Spreadsheet cells break lines at "\n" only. Cells are written inline into the sheet's
// XML (constant-memory mode), which allows no control characters.
std::string XlsxText(const std::vector<std::string>& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += '\n';
    out += WithoutControlCharacters(lines[i]);
  }
  return out;
}

// The number format of a number shown with `decimals` decimals.
std::string DecimalsFormat(int decimals) {
  return decimals == 0 ? "0" : "0." + std::string(static_cast<size_t>(decimals), '0');
}

// The look of one cell; every distinct look is one format of the workbook.
struct TCellLook {
  bool Header = false;
  long Background = -1;
  long Font = -1;
  TCellAlignment Alignment = taLeftJustify;
  bool Wrap = false;
  std::string NumFormat;  // empty: text
  auto Key() const { return std::tie(Header, Background, Font, Alignment, Wrap, NumFormat); }
  bool operator<(const TCellLook& other) const { return Key() < other.Key(); }
};

class TXlsxFormats {
 public:
  explicit TXlsxFormats(lxw_workbook* book) : FBook(book) {}

  lxw_format* Of(const TCellLook& look) {
    auto found = FFormats.find(look);
    if (found != FFormats.end()) return found->second;
    lxw_format* format = workbook_add_format(FBook);
    if (look.Header) {
      format_set_bold(format);
      format_set_border(format, LXW_BORDER_THIN);
    }
    // One-line cells sit in the middle of two-line rows, as in the grid.
    format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
    if (look.Background >= 0) {
      format_set_pattern(format, LXW_PATTERN_SOLID);
      format_set_bg_color(format, static_cast<lxw_color_t>(look.Background));
    }
    if (look.Font >= 0 && look.Font != 0) format_set_font_color(format, static_cast<lxw_color_t>(look.Font));
    switch (look.Alignment) {
      case taRightJustify: format_set_align(format, LXW_ALIGN_RIGHT); break;
      case taCenter: format_set_align(format, LXW_ALIGN_CENTER); break;
      case taLeftJustify: format_set_align(format, LXW_ALIGN_LEFT); break;
    }
    if (look.Wrap) format_set_text_wrap(format);
    if (!look.NumFormat.empty()) format_set_num_format(format, look.NumFormat.c_str());
    FFormats.emplace(look, format);
    return format;
  }

 private:
  lxw_workbook* FBook;
  std::map<TCellLook, lxw_format*> FFormats;
};

void Check(lxw_error error, const std::filesystem::path& file) {
  if (error != LXW_NO_ERROR)
    throw std::runtime_error("Cannot write " + file.string() + ": " + lxw_strerror(error));
}

// A zip archive without a comment ends with its 22-byte end record "PK\5\6"...
bool EndsLikeACompleteZip(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
  if (size < 22) return false;
  char record[4] = {};
  in.seekg(size - 22);
  in.read(record, 4);
  return in && std::memcmp(record, "PK\x05\x06", 4) == 0;
}

bool IsCovered(const TMergedRange* m, int col, int row) { return m && (m->Col != col || m->Row != row); }

// A two-line instant cell: a date (or time) over its Julian day.
bool IsInstantWithJD(const std::vector<std::string>& lines) {
  double value = 0;
  int decimals = 0;
  return lines.size() == 2 && GridCellNumber(lines[1], value, decimals);
}

// How the grid's columns lie in the sheet: a column of instants with their Julian days
// becomes two, the date-time and the Julian day.
struct TSheetColumns {
  std::vector<int> First;       // sheet column of each grid column
  std::vector<bool> Split;      // followed by a column of Julian days
  int Last(int col) const { return First[static_cast<size_t>(col)] + (Split[static_cast<size_t>(col)] ? 1 : 0); }
};

TSheetColumns LayOutColumns(const TCellGrid& grid, int fixedRows) {
  TSheetColumns columns;
  const auto count = static_cast<size_t>(grid.GetColCount());
  columns.First.resize(count);
  columns.Split.assign(count, false);
  int next = 0;
  for (int col = 0; col < grid.GetColCount(); ++col) {
    for (int row = fixedRows; row < grid.GetRowCount() && !columns.Split[static_cast<size_t>(col)]; ++row)
      if (IsInstantWithJD(TCellGrid::SplitLines(grid.GetCell(col, row)))) columns.Split[static_cast<size_t>(col)] = true;
    columns.First[static_cast<size_t>(col)] = next;
    next = columns.Last(col) + 1;
  }
  return columns;
}

// A date with time as the grid shows it: "2021-08-19", "2021-08-19 20h",
// "2021-08-19  20:28", "2021-08-19  20:28:05", each optionally followed by the
// daylight-saving mark " *". The number format shows the same text.
bool ParseGridDateTime(const std::string& text, lxw_datetime& when, std::string& numFormat) {
  auto digits = [&](size_t at, size_t count, int& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (size_t i = at; i < at + count; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      value = value * 10 + (text[i] - '0');
    }
    return true;
  };
  int year = 0, month = 0, day = 0;
  if (!digits(0, 4, year) || text.size() < 10 || text[4] != '-' || !digits(5, 2, month) || text[7] != '-' ||
      !digits(8, 2, day))
    return false;
  // Spreadsheets hold dates from 1900 on (before that, the text stays).
  if (year < 1900 || month < 1 || month > 12 || day < 1 || day > 31) return false;
  when = lxw_datetime{year, month, day, 0, 0, 0.0};
  numFormat = "yyyy\\-mm\\-dd";
  size_t at = 10;
  const size_t blanks = text.find_first_not_of(' ', at);
  if (blanks != std::string::npos && blanks > at && text.compare(blanks, 1, "*") != 0) {
    const std::string separator = text.substr(at, blanks - at);
    int hour = 0, minute = 0, second = 0;
    if (!digits(blanks, 2, hour) || hour > 23) return false;
    at = blanks + 2;
    if (at < text.size() && text[at] == 'h') {
      numFormat += separator + "hh\\h";
      ++at;
    } else {
      if (at >= text.size() || text[at] != ':' || !digits(at + 1, 2, minute) || minute > 59) return false;
      at += 3;
      numFormat += separator + "hh:mm";
      if (at < text.size() && text[at] == ':') {
        if (!digits(at + 1, 2, second) || second > 59) return false;
        at += 3;
        numFormat += ":ss";
      }
    }
    when.hour = hour;
    when.min = minute;
    when.sec = second;
  }
  if (text.compare(at, std::string::npos, " *") == 0) {
    numFormat += "\" *\"";
    at = text.size();
  }
  return at == text.size();
}

// One line of a data cell as what it is: a date-time, a number or text.
struct TTypedLine {
  enum { tlText, tlNumber, tlDateTime } Kind = tlText;
  double Number = 0;
  lxw_datetime When{};
  std::string NumFormat;
};

TTypedLine TypeOf(const std::string& line) {
  TTypedLine typed;
  int decimals = 0;
  if (ParseGridDateTime(line, typed.When, typed.NumFormat)) {
    typed.Kind = TTypedLine::tlDateTime;
  } else if (GridCellNumber(line, typed.Number, decimals)) {
    typed.Kind = TTypedLine::tlNumber;
    typed.NumFormat = DecimalsFormat(decimals);
  }
  return typed;
}

// Reads `count` digits at `at`.
bool Digits(const std::string& text, size_t at, size_t count, int& value) {
  if (at + count > text.size()) return false;
  value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

// Reads a run of digits at `at` (at least one) and moves past it.
bool Number(const std::string& text, size_t& at, double& value) {
  const size_t start = at;
  while (at < text.size() && ((text[at] >= '0' && text[at] <= '9') || text[at] == '.')) ++at;
  if (at == start) return false;
  const auto result = std::from_chars(text.data() + start, text.data() + at, value);
  return result.ec == std::errc() && result.ptr == text.data() + at;
}

bool Literal(const std::string& text, size_t& at, const char* literal) {
  const size_t length = std::strlen(literal);
  if (text.compare(at, length, literal) != 0) return false;
  at += length;
  return true;
}

void SkipBlanks(const std::string& text, size_t& at) {
  while (at < text.size() && text[at] == ' ') ++at;
}

// A time of day as the grid shows it without its date: "20:12", "20:12:05", "20h",
// each optionally with the daylight-saving mark " *". The unit it is rounded to and
// the number format that shows the same text.
bool ParseGridTimeOfDay(const std::string& text, int& hour, int& minute, int& second, int& unit,
                        std::string& numFormat) {
  size_t at = 0;
  minute = second = 0;
  if (!Digits(text, 0, 2, hour) || hour > 23) return false;
  at = 2;
  if (Literal(text, at, "h")) {
    unit = 3600;
    numFormat = "hh\\h";
  } else {
    if (!Literal(text, at, ":") || !Digits(text, at, 2, minute) || minute > 59) return false;
    at += 2;
    unit = 60;
    numFormat = "hh:mm";
    if (Literal(text, at, ":")) {
      if (!Digits(text, at, 2, second) || second > 59) return false;
      at += 2;
      unit = 1;
      numFormat += ":ss";
    }
  }
  if (Literal(text, at, " *")) numFormat += "\" *\"";
  return at == text.size();
}

// An angle as the grid shows it: "293° 02'", "-4° 52' 07''", "12° 05' 07.25''", in
// degrees, with a number format of as many decimals as the text is precise.
bool ParseGridAngle(const std::string& text, double& degrees, std::string& numFormat) {
  size_t at = 0;
  const bool negative = Literal(text, at, "-");
  double d = 0, m = 0, sec = 0;
  if (!Number(text, at, d) || !Literal(text, at, "\xC2\xB0")) return false;
  int decimals = 0;
  SkipBlanks(text, at);
  if (at < text.size()) {
    if (!Number(text, at, m) || !Literal(text, at, "'")) return false;
    decimals = 2;
    SkipBlanks(text, at);
    if (at < text.size()) {
      const size_t from = at;
      if (!Number(text, at, sec) || !Literal(text, at, "''")) return false;
      const size_t point = text.find('.', from);
      decimals = 4 + (point != std::string::npos && point < at ? static_cast<int>(at - 2 - point - 1) : 0);
    }
  }
  if (at != text.size() || m >= 60 || sec >= 60) return false;
  degrees = d + m / 60 + sec / 3600;
  if (negative) degrees = -degrees;
  numFormat = (decimals == 0 ? std::string("0") : "0." + std::string(static_cast<size_t>(decimals), '0')) + "\"\xC2\xB0\"";
  return true;
}

// A time span as the grid shows it: "06:03", "00:01:09", "2d 05:27", "3d", "1d 18h";
// in days, with a duration format that shows the same text.
bool ParseGridTimeSpan(const std::string& text, double& days, std::string& numFormat) {
  size_t at = 0;
  double d = 0;
  int h = 0, m = 0, sec = 0;
  numFormat.clear();
  const size_t mark = text.find('d');
  if (mark != std::string::npos) {
    if (!Number(text, at, d) || !Literal(text, at, "d")) return false;
    numFormat = "d\"d\"";
    if (at == text.size()) {
      days = d;
      return true;
    }
    if (!Literal(text, at, " ")) return false;
    numFormat += "\" \"";
  }
  if (!Digits(text, at, 2, h)) return false;
  at += 2;
  if (Literal(text, at, "h")) {
    numFormat += mark != std::string::npos ? "hh\"h\"" : "[hh]\"h\"";
  } else {
    if (!Literal(text, at, ":") || !Digits(text, at, 2, m) || m > 59) return false;
    at += 2;
    numFormat += mark != std::string::npos ? "hh:mm" : "[hh]:mm";
    if (Literal(text, at, ":")) {
      if (!Digits(text, at, 2, sec) || sec > 59) return false;
      at += 2;
      numFormat += ":ss";
    }
  }
  if (at != text.size()) return false;
  days = d + (h * 3600.0 + m * 60.0 + sec) / 86400.0;
  return true;
}

// A cell line of a column whose kind the table knows; falls back to TypeOf.
TTypedLine TypeOfKnown(const TXlsxPage& page, int col, int dataRow, const std::string& raw) {
  const auto c = static_cast<size_t>(col);
  const TXlsxColumnKind kind = c < page.ColumnKinds.size() ? page.ColumnKinds[c] : xckText;
  std::string line = raw;
  while (!line.empty() && line.back() == ' ') line.pop_back();
  while (!line.empty() && line.front() == ' ') line.erase(0, 1);
  TTypedLine typed;
  switch (kind) {
    case xckInstant: {
      int hour = 0, minute = 0, second = 0, unit = 60;
      TXlsxDateTime when;
      if (ParseGridTimeOfDay(line, hour, minute, second, unit, typed.NumFormat) && page.LocalInstant &&
          page.LocalInstant(col, dataRow, unit, when) && when.Year >= 1900 && when.Hour == hour &&
          when.Minute == minute && when.Second == second) {
        typed.Kind = TTypedLine::tlDateTime;
        typed.When = lxw_datetime{when.Year, when.Month, when.Day, hour, minute, static_cast<double>(second)};
        return typed;
      }
      break;
    }
    case xckAngle:
      if (ParseGridAngle(line, typed.Number, typed.NumFormat)) {
        typed.Kind = TTypedLine::tlNumber;
        return typed;
      }
      break;
    case xckTimeSpan:
      if (ParseGridTimeSpan(line, typed.Number, typed.NumFormat)) {
        typed.Kind = TTypedLine::tlNumber;
        return typed;
      }
      break;
    case xckText: break;
  }
  return TypeOf(line);
}

void WriteTyped(lxw_worksheet* sheet, lxw_row_t r, lxw_col_t c, const std::string& text, const TTypedLine& typed,
                lxw_format* format, const std::filesystem::path& file) {
  switch (typed.Kind) {
    case TTypedLine::tlDateTime: {
      lxw_datetime when = typed.When;
      Check(worksheet_write_datetime(sheet, r, c, &when, format), file);
      return;
    }
    case TTypedLine::tlNumber: Check(worksheet_write_number(sheet, r, c, typed.Number, format), file); return;
    case TTypedLine::tlText:
      if (text.empty())
        Check(worksheet_write_blank(sheet, r, c, format), file);
      else
        Check(worksheet_write_string(sheet, r, c, text.c_str(), format), file);
      return;
  }
}

class TSheetWriter {
 public:
  TSheetWriter(const TCellGrid& grid, const TXlsxPage& page, lxw_worksheet* sheet, TXlsxFormats& formats,
               const std::filesystem::path& file)
      : FGrid(grid),
        FPage(page),
        FSheet(sheet),
        FFormats(formats),
        FFile(file),
        FFixedRows(std::min(grid.GetFixedRows(), grid.GetRowCount())),
        FColumns(LayOutColumns(grid, FFixedRows)) {}

  void Write(const TExportProgress& progress) {
    for (int col = 0; col < FGrid.GetColCount(); ++col) {
      const auto first = static_cast<lxw_col_t>(FColumns.First[static_cast<size_t>(col)]);
      Check(worksheet_set_column_pixels(FSheet, first, first,
                                        static_cast<uint32_t>(std::max(FGrid.GetColWidth(col), 1)), nullptr),
            FFile);
      if (FColumns.Split[static_cast<size_t>(col)])
        Check(worksheet_set_column_pixels(FSheet, first + 1, first + 1, kJDColumnPixels, nullptr), FFile);
    }
    // Rows are written in order, each whole before the next: the constant-memory mode
    // keeps only the current row.
    for (int row = 0; row < FGrid.GetRowCount(); ++row) {
      ReportExportRow(progress, row, FGrid.GetRowCount());
      if (row < FFixedRows)
        WriteHeaderRow(row);
      else
        WriteDataRow(row);
    }
    // The header rows stay in view while the rows scroll.
    if (FFixedRows > 0) worksheet_freeze_panes(FSheet, static_cast<lxw_row_t>(FFixedRows), 0);
  }

  int FixedRows() const { return FFixedRows; }
  // The width of all columns of the sheet in pixels.
  double WidthPixels() const {
    double width = 0;
    for (int col = 0; col < FGrid.GetColCount(); ++col)
      width += std::max(FGrid.GetColWidth(col), 1) + (FColumns.Split[static_cast<size_t>(col)] ? kJDColumnPixels : 0);
    return width;
  }
  int LastSheetColumn() const { return FGrid.GetColCount() > 0 ? FColumns.Last(FGrid.GetColCount() - 1) : 0; }

 private:
  TCellLook LookOf(int col, int row, bool header) const {
    const TGridColors& colors = FGrid.GetColors();
    const TColor rowColor = header ? colors.HeaderColor : FGrid.GetRowColor(row);
    TCellLook look;
    look.Header = header;
    look.Background = XlsxColor(rowColor == TCellGrid::kNoColor ? colors.Background : rowColor);
    const TColor font = FGrid.GetFontColor(col, row);
    look.Font = XlsxColor(font == TCellGrid::kNoColor ? (header ? colors.HeaderFont : colors.Font) : font);
    look.Alignment = FGrid.GetAlignment(col, row);
    return look;
  }

  size_t SetRowHeight(int row, size_t lines) {
    if (lines > 1)
      Check(worksheet_set_row_pixels(FSheet, static_cast<lxw_row_t>(row), static_cast<uint32_t>(lines) * kXlsxLineHeight,
                                     nullptr),
            FFile);
    return lines;
  }

  // A merge of the sheet; the caption is written first, the merge after the row's
  // other cells (a merge reaching down into the next row ends the current one).
  struct TSheetMerge {
    lxw_row_t FirstRow, LastRow;
    lxw_col_t FirstCol, LastCol;
    std::string Text;
    lxw_format* Format;
  };

  void WriteHeaderRow(int row) {
    const int lastHeader = FFixedRows - 1;
    size_t lines = 1;
    for (int col = 0; col < FGrid.GetColCount(); ++col) {
      const TMergedRange* m = FGrid.MergedRangeAt(col, row);
      if (IsCovered(m, col, row)) continue;
      lines = std::max(lines, TCellGrid::SplitLines(FGrid.GetCell(col, row)).size());
    }
    SetRowHeight(row, std::min<size_t>(lines, 3));
    std::vector<TSheetMerge> merges;
    const auto r = static_cast<lxw_row_t>(row);
    for (int col = 0; col < FGrid.GetColCount(); ++col) {
      const TMergedRange* m = FGrid.MergedRangeAt(col, row);
      if (IsCovered(m, col, row)) continue;
      const int colSpan = m ? m->ColSpan : 1;
      const int rowSpan = m ? std::min(m->RowSpan, FFixedRows - row) : 1;
      const int lastCol = std::min(col + colSpan, FGrid.GetColCount()) - 1;
      TCellLook look = LookOf(col, row, true);
      if (colSpan > 1) look.Alignment = taCenter;
      look.Wrap = true;
      lxw_format* format = FFormats.Of(look);
      const std::string text = XlsxText(TCellGrid::SplitLines(FGrid.GetCell(col, row)));
      const auto first = static_cast<lxw_col_t>(FColumns.First[static_cast<size_t>(col)]);
      const bool reachesLastHeader = row + rowSpan - 1 == lastHeader;
      // A single column of instants with their Julian days: the caption stays over the
      // date-time and "JD" names the column beside it; a caption above other captions
      // spans both.
      const bool split = FColumns.Split[static_cast<size_t>(lastCol)];
      lxw_col_t last = static_cast<lxw_col_t>(FColumns.Last(lastCol));
      if (split && colSpan == 1 && reachesLastHeader) last = first;
      Check(text.empty() ? worksheet_write_blank(FSheet, r, first, format)
                         : worksheet_write_string(FSheet, r, first, text.c_str(), format),
            FFile);
      if (last > first || rowSpan > 1)
        merges.push_back({r, static_cast<lxw_row_t>(row + rowSpan - 1), first, last, text, format});
      if (split && colSpan == 1 && reachesLastHeader) {
        const lxw_col_t jd = first + 1;
        Check(worksheet_write_string(FSheet, r, jd, "JD", format), FFile);
        if (rowSpan > 1) merges.push_back({r, static_cast<lxw_row_t>(row + rowSpan - 1), jd, jd, "JD", format});
      }
    }
    // Merges within the row first; those reaching into the next row end this row.
    std::stable_sort(merges.begin(), merges.end(),
                     [](const TSheetMerge& a, const TSheetMerge& b) { return a.LastRow < b.LastRow; });
    for (const TSheetMerge& m : merges)
      Check(worksheet_merge_range(FSheet, m.FirstRow, m.FirstCol, m.LastRow, m.LastCol, m.Text.c_str(), m.Format),
            FFile);
  }

  void WriteDataRow(int row) {
    std::vector<std::vector<std::string>> cells(static_cast<size_t>(FGrid.GetColCount()));
    size_t lines = 1;
    for (int col = 0; col < FGrid.GetColCount(); ++col) {
      auto& cell = cells[static_cast<size_t>(col)];
      cell = TCellGrid::SplitLines(FGrid.GetCell(col, row));
      // An instant over its Julian day takes two cells side by side.
      const bool split = FColumns.Split[static_cast<size_t>(col)] && IsInstantWithJD(cell);
      lines = std::max(lines, split ? 1 : cell.size());
    }
    SetRowHeight(row, lines);
    const auto r = static_cast<lxw_row_t>(row);
    for (int col = 0; col < FGrid.GetColCount(); ++col) {
      const auto& cell = cells[static_cast<size_t>(col)];
      const auto c = static_cast<lxw_col_t>(FColumns.First[static_cast<size_t>(col)]);
      const TMergedRange* m = FGrid.MergedRangeAt(col, row);
      if (IsCovered(m, col, row)) continue;
      TCellLook look = LookOf(col, row, false);
      const bool splitColumn = FColumns.Split[static_cast<size_t>(col)];
      const bool split = splitColumn && IsInstantWithJD(cell);
      const std::string text = split ? WithoutControlCharacters(cell[0]) : XlsxText(cell);
      const TTypedLine typed = cell.size() == 1 || split ? TypeOfKnown(FPage, col, row - FFixedRows, cell[0]) : TTypedLine{};
      look.Wrap = !split && cell.size() > 1;
      look.NumFormat = typed.NumFormat;
      WriteTyped(FSheet, r, c, text, typed, FFormats.Of(look), FFile);
      if (splitColumn) {
        TCellLook jdLook = LookOf(col, row, false);
        jdLook.Alignment = taRightJustify;
        const TTypedLine jd = split ? TypeOf(cell[1]) : TTypedLine{};
        jdLook.NumFormat = jd.NumFormat;
        WriteTyped(FSheet, r, c + 1, split ? cell[1] : std::string(), jd, FFormats.Of(jdLook), FFile);
      }
    }
  }

  const TCellGrid& FGrid;
  const TXlsxPage& FPage;
  lxw_worksheet* FSheet;
  TXlsxFormats& FFormats;
  const std::filesystem::path& FFile;
  int FFixedRows;
  TSheetColumns FColumns;
};

// "&" starts a code in page headers and footers.
std::string HeaderFooterText(const std::string& text) {
  std::string out;
  for (char ch : text) {
    if (ch == '\r' || ch == '\n') ch = ' ';
    out += ch;
    if (ch == '&') out += '&';
  }
  return out;
}

// Printing from a spreadsheet program: A4, the table type's orientation (landscape for
// a table wider than a portrait page), as many pages wide as keep the print at 60 % or
// more, the header rows on every page, the title above and the page numbers below.
void SetUpPage(lxw_worksheet* sheet, const TXlsxPage& page, int fixedRows, double widthPixels,
               const std::filesystem::path& file) {
  worksheet_set_paper(sheet, kPaperA4);
  const bool landscape = page.Landscape || widthPixels > kPortraitPixels;
  if (landscape)
    worksheet_set_landscape(sheet);
  else
    worksheet_set_portrait(sheet);
  worksheet_fit_to_pages(sheet, static_cast<uint16_t>(XlsxPagesAcross(widthPixels, landscape)), 0);
  if (fixedRows > 0) Check(worksheet_repeat_rows(sheet, 0, static_cast<lxw_row_t>(fixedRows - 1)), file);
  std::string title = WithoutControlCharacters(page.Title);
  if (title.size() > kMaxHeaderTitle) {
    size_t end = kMaxHeaderTitle;
    while (end > 0 && (static_cast<unsigned char>(title[end]) & 0xC0) == 0x80) --end;
    title.resize(end);
  }
  const std::string header = "&C&\"-,Bold\"" + HeaderFooterText(title);
  Check(worksheet_set_header(sheet, header.c_str()), file);
  Check(worksheet_set_footer(sheet, "&Cpage &P of &N"), file);
}

void WriteSheet(const TCellGrid& grid, lxw_worksheet* sheet, TXlsxFormats& formats, const TXlsxPage& page,
                const std::filesystem::path& file, const TExportProgress& progress) {
  TSheetWriter writer(grid, page, sheet, formats, file);
  SetUpPage(sheet, page, writer.FixedRows(), writer.WidthPixels(), file);
  writer.Write(progress);
}

}  // namespace

int XlsxPagesAcross(double widthPixels, bool landscape) {
  const double page = landscape ? kLandscapePixels : kPortraitPixels;
  if (widthPixels <= page) return 1;
  return std::max(1, static_cast<int>(std::ceil(widthPixels * kLeastScale / page)));
}

bool GridCellNumber(const std::string& text, double& value, int& decimals) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) i = 1;
  const size_t intStart = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  const size_t intDigits = i - intStart;
  if (intDigits == 0) return false;
  if (intDigits > 1 && text[intStart] == '0') return false;  // "007" is a label, not 7
  decimals = 0;
  if (i < text.size() && text[i] == '.') {
    const size_t fracStart = ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    decimals = static_cast<int>(i - fracStart);
    if (decimals == 0) return false;
  }
  if (i != text.size()) return false;
  // Fifteen significant digits survive a double and a spreadsheet's display.
  if (intDigits + static_cast<size_t>(decimals) > 15) return false;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
  return !(negative && value == 0);
}

std::string XlsxSheetName(const std::string& title) {
  std::string name;
  for (char ch : title) name += std::strchr("[]:*?/\\", ch) && ch != '\0' ? ' ' : ch;
  // A spreadsheet also refuses an apostrophe at either end.
  const size_t first = name.find_first_not_of(" '");
  if (first == std::string::npos) return "Table";
  name = name.substr(first, name.find_last_not_of(" '") - first + 1);
  // At most 31 characters, not cutting a UTF-8 sequence.
  size_t chars = 0, end = 0;
  while (end < name.size()) {
    size_t next = end + 1;
    while (next < name.size() && (static_cast<unsigned char>(name[next]) & 0xC0) == 0x80) ++next;
    if (++chars > kMaxSheetName) break;
    end = next;
  }
  name.resize(end);
  const size_t last = name.find_last_not_of(" '");
  return name.substr(0, last + 1);
}

void WriteGridXlsx(const TCellGrid& grid, const std::string& title, const std::filesystem::path& file,
                   const TExportProgress& progress) {
  TXlsxPage page;
  page.Title = title;
  WriteGridXlsx(grid, page, file, progress);
}

void WriteGridXlsx(const TCellGrid& grid, const std::string& title, std::ostream& out) {
  TXlsxPage page;
  page.Title = title;
  WriteGridXlsx(grid, page, out);
}

void WriteGridXlsx(const TCellGrid& grid, const TXlsxPage& page, const std::filesystem::path& file,
                   const TExportProgress& progress) {
  const std::string& title = page.Title;
  // Constant memory: each row goes to a temporary file as soon as the next one starts,
  // so a table of several hundred thousand rows needs no more memory than a small one.
  // Its temporary files go to the system's temporary folder (TMPDIR is honoured).
  std::error_code noTemporaryFolder;
  std::string tmpdir = std::filesystem::temp_directory_path(noTemporaryFolder).string();
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  options.tmpdir = noTemporaryFolder ? nullptr : tmpdir.data();
  lxw_workbook* book = workbook_new_opt(file.c_str(), &options);
  if (!book) throw std::runtime_error("Cannot write " + file.string() + ": the workbook could not be created");
  lxw_error error = LXW_NO_ERROR;
  std::string reason;
  bool cancelled = false;
  try {
    lxw_doc_properties properties{};
    // The title goes into the workbook's XML properties, which allow no control characters.
    const std::string xmlTitle = WithoutControlCharacters(title);
    properties.title = const_cast<char*>(xmlTitle.c_str());
    workbook_set_properties(book, &properties);
    lxw_worksheet* sheet = workbook_add_worksheet(book, XlsxSheetName(xmlTitle).c_str());
    if (!sheet) throw std::runtime_error("Cannot write " + file.string() + ": the sheet could not be added");
    TXlsxFormats formats(book);
    WriteSheet(grid, sheet, formats, page, file, progress);
  } catch (const EExportCancelled&) {
    cancelled = true;
  } catch (const std::exception& e) {
    reason = e.what();
  }
  // Closing writes the file and frees the workbook, also after a failure.
  errno = 0;
  error = workbook_close(book);
  const int closeErrno = errno;
  if (cancelled) throw EExportCancelled();
  if (!reason.empty()) throw std::runtime_error(reason);
  if (error != LXW_NO_ERROR) {
    std::string why = lxw_strerror(error);
    if (closeErrno != 0) why += std::string(" (") + std::strerror(closeErrno) + ")";
    throw std::runtime_error("Cannot write " + file.string() + ": " + why);
  }
  // The library does not always pass on a failed write of its archive; a complete one
  // ends with the archive's end record.
  if (!EndsLikeACompleteZip(file))
    throw std::runtime_error("Cannot write " + file.string() + ": " +
                             (closeErrno != 0 ? std::strerror(closeErrno) : "the file is incomplete"));
}

void WriteGridXlsx(const TCellGrid& grid, const TXlsxPage& page, std::ostream& out) {
  // The workbook is made by file name: a private file of the temporary folder, created
  // exclusively (never a name another user could plant a link at).
  TTemporaryFile temporary(std::filesystem::temp_directory_path(), "quorvane-export.xlsx");
  temporary.Close();
  WriteGridXlsx(grid, page, temporary.Path());
  std::ifstream in(temporary.Path(), std::ios::binary);
  out << in.rdbuf();
}

}  // namespace qv
