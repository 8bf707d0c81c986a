#include "output/GridExport.h"

#include <algorithm>
#include <cctype>
#include <ostream>

#include "files/FileWriter.h"
#include "output/GridCsv.h"
#include "output/GridHtml.h"
#include "output/GridText.h"
#include "output/GridXlsx.h"

namespace qv {

const char* ExportExtension(TExportFormat format) {
  switch (format) {
    case efXlsx: return "xlsx";
    case efHtml: return "html";
    case efCsv: return "csv";
    case efText: return "txt";
  }
  return "";
}

bool ExportFormatOfFile(const std::filesystem::path& file, TExportFormat& format) {
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  if (ext == ".xlsx") format = efXlsx;
  else if (ext == ".html" || ext == ".htm") format = efHtml;
  else if (ext == ".csv") format = efCsv;
  else if (ext == ".txt") format = efText;
  else return false;
  return true;
}

void ExportGrid(const TCellGrid& grid, const std::string& title, TExportFormat format,
                const std::filesystem::path& file, const TExportProgress& progress) {
  TXlsxPage page;
  page.Title = title;
  ExportGrid(grid, page, format, file, progress);
}

void ExportGrid(const TCellGrid& grid, const TXlsxPage& page, TExportFormat format,
                const std::filesystem::path& file, const TExportProgress& progress) {
  const std::string& title = page.Title;
  try {
    if (format == efXlsx) {
      WriteFileByName(file, [&](const std::filesystem::path& temporary) {
        try {
          WriteGridXlsx(grid, page, temporary, progress);
        } catch (const std::runtime_error& e) {
          // The writer names the temporary file; the user knows only the target.
          const std::string prefix = "Cannot write " + temporary.string() + ": ";
          const std::string message = e.what();
          throw EExportError("Cannot write " + file.string() + ": " +
                             (message.rfind(prefix, 0) == 0 ? message.substr(prefix.size()) : message));
        }
      });
      return;
    }
    WriteFileSafely(file, [&](std::ostream& stream) {
      switch (format) {
        case efHtml: WriteGridHtml(grid, title, stream, progress); break;
        case efCsv: WriteGridCsv(grid, stream, progress); break;
        case efText: WriteGridText(grid, stream, progress); break;
        case efXlsx: break;
      }
    });
  } catch (const EFileWriteError& e) {
    throw EExportError(e.what());
  }
}

}  // namespace qv
