#include "output/GridCsv.h"

#include <algorithm>
#include <ostream>

namespace qv {

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string CellTextWithoutPadding(const std::string& text) {
  if (text.find(' ') == std::string::npos) return text;
  // Each line trimmed; the line breaks stay as the cell has them.
  std::string out;
  size_t at = 0;
  while (at <= text.size()) {
    const size_t end = std::min(text.find_first_of("\r\n", at), text.size());
    const std::string line = text.substr(at, end - at);
    const size_t first = line.find_first_not_of(' ');
    if (first != std::string::npos) out += line.substr(first, line.find_last_not_of(' ') - first + 1);
    size_t next = end;
    while (next < text.size() && (text[next] == '\r' || text[next] == '\n')) out += text[next++];
    if (end == text.size()) break;
    at = next;
  }
  return out;
}

void WriteGridCsv(const TCellGrid& grid, std::ostream& out, const TExportProgress& progress) {
  for (int row = 0; row < grid.GetRowCount(); ++row) {
    ReportExportRow(progress, row, grid.GetRowCount());
    for (int col = 0; col < grid.GetColCount(); ++col) {
      if (col > 0) out << ',';
      const TMergedRange* m = grid.MergedRangeAt(col, row);
      const bool covered = m && (m->Col != col || m->Row != row);
      if (!covered) out << CsvField(CellTextWithoutPadding(grid.GetCell(col, row)));
    }
    out << "\r\n";
  }
}

}  // namespace qv
