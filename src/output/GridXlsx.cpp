#include "output/GridXlsx.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <map>
#include <ostream>
#include <stdexcept>
#include <tuple>

#include "files/TemporaryFiles.h"
#include "files/TextForXml.h"

namespace qv {

namespace {

// Pixel height of one text line in a spreadsheet row (15 points at 96 dpi).
constexpr int kXlsxLineHeight = 20;
constexpr size_t kMaxSheetName = 31;

// 0xRRGGBB of a grid colour 0x00BBGGRR; -1 for a system colour or none.
long XlsxColor(TColor color) {
  if ((color >> 24) != 0) return -1;
  return static_cast<long>(((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu));
}

// Spreadsheet cells break lines at "\n" only.
std::string XlsxText(const std::string& text) {
  std::string out;
  const auto lines = TCellGrid::SplitLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += '\n';
    out += lines[i];
  }
  return out;
}

// The look of one cell; every distinct look is one format of the workbook.
struct TCellLook {
  bool Header = false;
  long Background = -1;
  long Font = -1;
  TCellAlignment Alignment = taLeftJustify;
  bool Wrap = false;
  int Decimals = -1;  // -1: text
  auto Key() const { return std::tie(Header, Background, Font, Alignment, Wrap, Decimals); }
  bool operator<(const TCellLook& other) const { return Key() < other.Key(); }
};

class TFormats {
 public:
  explicit TFormats(lxw_workbook* book) : FBook(book) {}

  lxw_format* Of(const TCellLook& look) {
    auto found = FFormats.find(look);
    if (found != FFormats.end()) return found->second;
    lxw_format* format = workbook_add_format(FBook);
    if (look.Header) {
      format_set_bold(format);
      format_set_border(format, LXW_BORDER_THIN);
      format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
    }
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
    if (look.Decimals >= 0) {
      const std::string pattern = look.Decimals == 0 ? "0" : "0." + std::string(static_cast<size_t>(look.Decimals), '0');
      format_set_num_format(format, pattern.c_str());
    }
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

void WriteSheet(const TCellGrid& grid, lxw_worksheet* sheet, TFormats& formats, const std::filesystem::path& file) {
  const TGridColors& colors = grid.GetColors();
  const int fixedRows = std::min(grid.GetFixedRows(), grid.GetRowCount());
  for (int col = 0; col < grid.GetColCount(); ++col)
    Check(worksheet_set_column_pixels(sheet, static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col),
                                      static_cast<uint32_t>(std::max(grid.GetColWidth(col), 1)), nullptr),
          file);
  for (int row = 0; row < grid.GetRowCount(); ++row) {
    const bool header = row < fixedRows;
    const TColor rowColor = header ? colors.HeaderColor : grid.GetRowColor(row);
    size_t lines = 1;
    for (int col = 0; col < grid.GetColCount(); ++col) {
      const TMergedRange* m = grid.MergedRangeAt(col, row);
      if (IsCovered(m, col, row)) continue;
      const std::string& text = grid.GetCell(col, row);
      TCellLook look;
      look.Header = header;
      look.Background = XlsxColor(rowColor == TCellGrid::kNoColor ? colors.Background : rowColor);
      const TColor font = grid.GetFontColor(col, row);
      look.Font = XlsxColor(font == TCellGrid::kNoColor ? (header ? colors.HeaderFont : colors.Font) : font);
      look.Alignment = header && m && m->ColSpan > 1 ? taCenter : grid.GetAlignment(col, row);
      const std::string cellText = XlsxText(text);
      const size_t cellLines = TCellGrid::SplitLines(text).size();
      look.Wrap = cellLines > 1 || header;
      double number = 0;
      int decimals = 0;
      const bool isNumber = !header && GridCellNumber(text, number, decimals);
      if (isNumber) look.Decimals = decimals;
      lxw_format* format = formats.Of(look);
      const auto r = static_cast<lxw_row_t>(row);
      const auto c = static_cast<lxw_col_t>(col);
      if (m && (m->ColSpan > 1 || m->RowSpan > 1)) {
        const int lastRow = std::min(m->Row + m->RowSpan, grid.GetRowCount()) - 1;
        const int lastCol = std::min(m->Col + m->ColSpan, grid.GetColCount()) - 1;
        Check(worksheet_merge_range(sheet, r, c, static_cast<lxw_row_t>(lastRow), static_cast<lxw_col_t>(lastCol),
                                    cellText.c_str(), format),
              file);
        if (isNumber) Check(worksheet_write_number(sheet, r, c, number, format), file);
        continue;
      }
      lines = std::max(lines, cellLines);
      if (isNumber)
        Check(worksheet_write_number(sheet, r, c, number, format), file);
      else if (text.empty())
        Check(worksheet_write_blank(sheet, r, c, format), file);
      else
        Check(worksheet_write_string(sheet, r, c, cellText.c_str(), format), file);
    }
    if (lines > 1)
      Check(worksheet_set_row_pixels(sheet, static_cast<lxw_row_t>(row),
                                     static_cast<uint32_t>(lines) * kXlsxLineHeight, nullptr),
            file);
  }
  // The header rows stay in view while the rows scroll.
  if (fixedRows > 0) worksheet_freeze_panes(sheet, static_cast<lxw_row_t>(fixedRows), 0);
}

}  // namespace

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

void WriteGridXlsx(const TCellGrid& grid, const std::string& title, const std::filesystem::path& file) {
  lxw_workbook* book = workbook_new(file.c_str());
  if (!book) throw std::runtime_error("Cannot write " + file.string() + ": the workbook could not be created");
  lxw_error error = LXW_NO_ERROR;
  std::string reason;
  try {
    lxw_doc_properties properties{};
    // The title goes into the workbook's XML properties, which allow no control characters.
    const std::string xmlTitle = WithoutControlCharacters(title);
    properties.title = const_cast<char*>(xmlTitle.c_str());
    workbook_set_properties(book, &properties);
    lxw_worksheet* sheet = workbook_add_worksheet(book, XlsxSheetName(xmlTitle).c_str());
    if (!sheet) throw std::runtime_error("Cannot write " + file.string() + ": the sheet could not be added");
    TFormats formats(book);
    WriteSheet(grid, sheet, formats, file);
  } catch (const std::exception& e) {
    reason = e.what();
  }
  // Closing writes the file and frees the workbook, also after a failure.
  errno = 0;
  error = workbook_close(book);
  const int closeErrno = errno;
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

void WriteGridXlsx(const TCellGrid& grid, const std::string& title, std::ostream& out) {
  // The workbook is made by file name: a private file of the temporary folder, created
  // exclusively (never a name another user could plant a link at).
  TTemporaryFile temporary(std::filesystem::temp_directory_path(), "quorvane-export.xlsx");
  temporary.Close();
  WriteGridXlsx(grid, title, temporary.Path());
  std::ifstream in(temporary.Path(), std::ios::binary);
  out << in.rdbuf();
}

}  // namespace qv
