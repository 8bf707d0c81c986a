#pragma once
// Printing that may end in a PDF file ("Print to file" of the print dialog, the print
// button of a preview): such a file is written as every other file of the program,
// through a temporary file beside it that replaces it only when the PDF is complete
// (the PDF writer says nothing of a failed write, a full disk leaves it cut short). A
// link is followed, a device or FIFO gets the bytes and stays what it is.
#include <functional>

class QPrinter;

namespace qv::app {

// True when `printer` writes a PDF file of a name (not a preview, not a printer).
bool PrintsToPdfFile(const QPrinter& printer);

// Runs `print`, which draws every page on `printer` and returns the number of pages, 0
// when the printer could not be started, -1 when the user cancelled. When the printer
// writes a PDF file it is given a temporary file instead and its file name is kept.
// Returns what `print` returned; throws std::runtime_error "Cannot write FILE: REASON"
// when the file could not be written (the old file stays, no temporary file is left).
int PrintSafely(QPrinter& printer, const std::function<int()>& print);

}  // namespace qv::app
