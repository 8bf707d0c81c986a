#include "app/common/PdfPrinting.h"

#include <QPaintEngine>
#include <QPrinter>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "files/FileWriter.h"
#include "output/PdfFile.h"

namespace qv::app {

namespace {

// Why a PDF file came out incomplete: the PDF writer keeps the error of its file to
// itself, and a full disk is by far the usual cause.
std::string IncompleteReason(const std::filesystem::path& file) {
  constexpr unsigned long long kNearlyFull = 256 * 1024;
  struct statvfs disk {};
  if (::statvfs(file.parent_path().empty() ? "." : file.parent_path().c_str(), &disk) == 0 &&
      static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize < kNearlyFull)
    return std::strerror(ENOSPC);
  return "the file came out incomplete";
}

}  // namespace

bool PrintsToPdfFile(const QPrinter& printer) {
  // A preview draws on pictures of its own (its paint engine is a picture's) even
  // when the printer names a file.
  const QPaintEngine* engine = printer.paintEngine();
  return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty() &&
         !(engine && engine->type() == QPaintEngine::Picture);
}

int PrintSafely(QPrinter& printer, const std::function<int()>& print) {
  if (!PrintsToPdfFile(printer)) return print();
  const QString file = printer.outputFileName();
  const std::filesystem::path shown = file.toStdString();
  // Cancelled between pages: the temporary file goes, the old file stays.
  struct TCancelled {};
  int pages = 0;
  try {
    WriteFileByName(shown, [&](const std::filesystem::path& temporary) {
      printer.setOutputFileName(QString::fromStdString(temporary.string()));
      pages = print();
      printer.setOutputFileName(file);
      if (pages < 0) throw TCancelled{};
      if (pages == 0) throw EFileWriteError(shown, "the printing could not be started");
      if (!PdfFileIsComplete(temporary)) throw EFileWriteError(shown, IncompleteReason(temporary));
    });
  } catch (const TCancelled&) {
    return -1;
  } catch (const EFileWriteError& e) {
    printer.setOutputFileName(file);
    throw std::runtime_error(e.what());
  } catch (...) {
    printer.setOutputFileName(file);
    throw;
  }
  return pages;
}

}  // namespace qv::app
