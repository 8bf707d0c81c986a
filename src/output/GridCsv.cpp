#include "output/GridCsv.h"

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

void WriteGridCsv(const TCellGrid& grid, std::ostream& out, const TExportProgress& progress) {
  for (int row = 0; row < grid.GetRowCount(); ++row) {
    ReportExportRow(progress, row, grid.GetRowCount());
    for (int col = 0; col < grid.GetColCount(); ++col) {
      if (col > 0) out << ',';
      const TMergedRange* m = grid.MergedRangeAt(col, row);
      const bool covered = m && (m->Col != col || m->Row != row);
      if (!covered) out << CsvField(grid.GetCell(col, row));
    }
    out << "\r\n";
  }
}

}  // namespace qv
