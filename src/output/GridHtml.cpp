#include "output/GridHtml.h"

#include <cstdio>
#include <ostream>

#include "files/TextForXml.h"
#include "tables/CellGrid.h"

namespace qv {

std::string HtmlCellText(const std::string& text) {
  std::string out;
  const auto lines = TCellGrid::SplitLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += "<br>";
    out += XmlEscaped(lines[i]);
  }
  return out;
}

std::string HtmlColor(TColor color) {
  if ((color >> 24) != 0) return {};  // system colour or none
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", color & 0xFFu, (color >> 8) & 0xFFu,
                (color >> 16) & 0xFFu);
  return text;
}

void WriteGridHtml(const TCellGrid& grid, const std::string& title, std::ostream& out,
                   const TExportProgress& progress) {
  const std::string headerColor = HtmlColor(grid.GetColors().HeaderColor);
  out << "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" << XmlEscaped(title)
      << "</title>\n<style>\ntable { border-collapse: collapse; }\n"
         "th, td { border: 1px solid #A0A0A0; padding: 2px 4px; vertical-align: top; "
         "white-space: nowrap; }\n";
  if (!headerColor.empty()) out << "th { background: " << headerColor << "; }\n";
  out << "</style>\n</head>\n<body>\n<table>\n<caption>" << XmlEscaped(title) << "</caption>\n";
  for (int row = 0; row < grid.GetRowCount(); ++row) {
    ReportExportRow(progress, row, grid.GetRowCount());
    const bool header = row < grid.GetFixedRows();
    if (row == 0 && header) out << "<thead>\n";
    if (row == grid.GetFixedRows()) out << "<tbody>\n";
    const std::string color = header ? std::string() : HtmlColor(grid.GetRowColor(row));
    out << (color.empty() ? "<tr>" : "<tr style=\"background: " + color + "\">");
    for (int col = 0; col < grid.GetColCount(); ++col) {
      const TMergedRange* m = grid.MergedRangeAt(col, row);
      if (m && (m->Col != col || m->Row != row)) continue;  // inside another cell's merge
      const char* tag = header ? "th" : "td";
      out << '<' << tag;
      if (m && m->ColSpan > 1) out << " colspan=\"" << m->ColSpan << '"';
      if (m && m->RowSpan > 1) out << " rowspan=\"" << m->RowSpan << '"';
      if (grid.GetAlignment(col, row) == taRightJustify) out << " style=\"text-align: right\"";
      out << '>' << HtmlCellText(grid.GetCell(col, row)) << "</" << tag << '>';
    }
    out << "</tr>\n";
    if (header && row == grid.GetFixedRows() - 1) out << "</thead>\n";
  }
  if (grid.GetRowCount() > grid.GetFixedRows()) out << "</tbody>\n";
  out << "</table>\n</body>\n</html>\n";
}

}  // namespace qv
