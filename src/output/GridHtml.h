#pragma once
// HTML writer of a table grid: a complete UTF-8 document with one table, the two
// header rows as header cells with their merges, the data rows with their background
// colours and alignment.
#include <iosfwd>
#include <string>

#include "output/ExportProgress.h"
#include "tables/CellGrid.h"

namespace qv {

// Text with "&", "<", ">" and '"' escaped and every cell line break as "<br>".
std::string HtmlCellText(const std::string& text);

// CSS colour "#RRGGBB" of a grid colour 0x00BBGGRR; empty for a system colour (top
// byte 0xFF) or no colour.
std::string HtmlColor(TColor color);

// Writes the document; `title` (escaped) is the page title and the table caption.
void WriteGridHtml(const TCellGrid& grid, const std::string& title, std::ostream& out,
                   const TExportProgress& progress = {});

}  // namespace qv
