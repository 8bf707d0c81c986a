#pragma once
// Export of a table grid to a file in one of the four export formats, written by the
// program's one writer (files/FileWriter.h): a failed export leaves no half-written
// file and an existing file intact.
#include <filesystem>
#include <stdexcept>
#include <string>

#include "output/ExportProgress.h"
#include "output/GridXlsx.h"
#include "tables/CellGrid.h"

namespace qv {

enum TExportFormat { efXlsx, efHtml, efCsv, efText };

// The file extension of a format without the dot: "xlsx", "html", "csv", "txt".
const char* ExportExtension(TExportFormat format);

// The format a file name's extension asks for (case ignored; ".htm" is HTML); false
// for any other extension.
bool ExportFormatOfFile(const std::filesystem::path& file, TExportFormat& format);

// A failed export; the message says which file and why ("Cannot write FILE: REASON").
class EExportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes the grid in `format` to `file`; `title` names the HTML page and the
// spreadsheet. A device or pipe at the target is written through, a link is followed.
// `progress` hears of each row and may stop the export: EExportCancelled is thrown and,
// as after a failure, no partial file is left and the old file is kept. Throws
// EExportError.
void ExportGrid(const TCellGrid& grid, const std::string& title, TExportFormat format,
                const std::filesystem::path& file, const TExportProgress& progress = {});
// The same with the spreadsheet's page and what the table knows of its columns
// (`page.Title` is the title).
void ExportGrid(const TCellGrid& grid, const TXlsxPage& page, TExportFormat format,
                const std::filesystem::path& file, const TExportProgress& progress = {});

}  // namespace qv
