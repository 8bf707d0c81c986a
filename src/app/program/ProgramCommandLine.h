#pragma once
// The desktop program's command line, read before any window or display is needed:
// --help and --version answer at once (also without a display), --print-pdf writes a
// report without a window, and anything else it does not know is a usage error.
#include <QString>
#include <QStringList>

namespace qv::app {

struct ProgramCommandLine {
  bool Exit = false;   // answered already (help, version, usage error): leave with ExitCode
  int ExitCode = 0;    // 0 help or version, 2 usage error
  bool PrintPdf = false;
  QString PdfFile;     // with PrintPdf
  QString Document;    // the table document to open (or to print), may be empty
  QString Catalogue;   // the event catalogue named with --catalogue, may be empty
  QString Output;      // what to write to standard output (help, version)
  QString Errors;      // what to write to standard error (usage error)
};

// The help text: usage, the program's options, the document argument and the options
// of the toolkit that it passes on.
QString ProgramHelpText();
// "quorvane 0.1.0".
QString ProgramVersionText();

// Reads `arguments` (the program's name first). The toolkit's own options ("-platform
// offscreen", "-style Fusion") are accepted and left to the toolkit.
ProgramCommandLine ParseProgramCommandLine(const QStringList& arguments);

}  // namespace qv::app
