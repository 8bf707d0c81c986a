#include "output/GridExport.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <system_error>
#include <unistd.h>

#include "output/GridCsv.h"
#include "output/GridHtml.h"
#include "output/GridText.h"
#include "output/GridXlsx.h"

namespace qv {

namespace {

std::string CannotWrite(const std::filesystem::path& file, const std::string& reason) {
  return "Cannot write " + file.string() + ": " + reason;
}

std::string SystemReason() { return errno != 0 ? std::strerror(errno) : "write error"; }

// Writes one format into `target` (the temporary file, or a device).
void WriteFormat(const TCellGrid& grid, const std::string& title, TExportFormat format,
                 const std::filesystem::path& target, const std::filesystem::path& shownName) {
  if (format == efXlsx) {
    try {
      WriteGridXlsx(grid, title, target);
    } catch (const std::exception& e) {
      std::string reason = e.what();
      const size_t colon = reason.find(": ");
      throw EExportError(CannotWrite(shownName, colon == std::string::npos ? reason : reason.substr(colon + 2)));
    }
    return;
  }
  errno = 0;
  std::ofstream stream(target, std::ios::binary | std::ios::trunc);
  if (!stream) throw EExportError(CannotWrite(shownName, SystemReason()));
  switch (format) {
    case efHtml: WriteGridHtml(grid, title, stream); break;
    case efCsv: WriteGridCsv(grid, stream); break;
    case efText: WriteGridText(grid, stream); break;
    case efXlsx: break;
  }
  errno = 0;
  stream.flush();
  if (!stream) throw EExportError(CannotWrite(shownName, SystemReason()));
  stream.close();
  if (stream.fail()) throw EExportError(CannotWrite(shownName, SystemReason()));
}

// Creates a new, empty temporary file beside `file` that no one else uses, so that a
// failure removes only what this export made.
std::filesystem::path NewTemporaryFile(const std::filesystem::path& file) {
  for (int attempt = 0;; ++attempt) {
    std::filesystem::path temporary = file;
    temporary += "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
    errno = 0;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      return temporary;
    }
    if (errno != EEXIST || attempt >= 100) throw EExportError(CannotWrite(file, SystemReason()));
  }
}

}  // namespace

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
                const std::filesystem::path& file) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (std::filesystem::exists(status) && std::filesystem::is_directory(status))
    throw EExportError(CannotWrite(file, "it is a folder"));
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    // A device such as a pipe or /dev/full: no rename over it.
    WriteFormat(grid, title, format, file, file);
    return;
  }
  const std::filesystem::path temporary = NewTemporaryFile(file);
  try {
    WriteFormat(grid, title, format, temporary, file);
    std::filesystem::rename(temporary, file, ec);
    if (ec) throw EExportError(CannotWrite(file, ec.message()));
  } catch (...) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw;
  }
}

}  // namespace qv
