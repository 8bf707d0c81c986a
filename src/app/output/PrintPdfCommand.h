#pragma once
// "quorvane --print-pdf OUT.pdf [DOCUMENT.qtx]": writes the printed report of a table
// as a PDF file without showing a window, so that reports can be made in scripts. The
// table is that of the document (a name without a folder is taken from the documents
// folder), else the start-up table.
#include <QStringList>

#include "app/window/AppFolders.h"

namespace qv::app {

// The program's arguments ask for the PDF report (checked before the application
// starts, so that it can start without a display).
bool IsPrintPdfCommand(int argc, char* argv[]);

// Runs the command with the program's arguments: 0 when the file was written, 1 on an
// error (said on standard error), 2 on wrong arguments.
int RunPrintPdf(const QStringList& arguments, const AppFolders& folders);

}  // namespace qv::app
