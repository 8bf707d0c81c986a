/*
 * Runs the windowless PDF report. It checks the arguments, requires an event catalogue and sets up
 * Delta T. It then builds a batch table engine whose start-up table is the Sun's equinoxes and
 * solstices from 1900 to 2000, and applies a saved document's settings over it when one is named.
 * Finally it calculates the table and writes the report. Problems go to standard error prefixed
 * with "quorvane:", and any std::exception from the engine ends the run with exit code 1.
 */
#include "app/output/PrintPdfCommand.h"

#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include <exception>

#include "app/output/ReportPrinter.h"
#include "documents/DocumentFiles.h"
#include "files/TemporaryFiles.h"
#include "documents/EngineDocument.h"
#include "tables/EngineHost.h"
#include "tables/StandardGenerators.h"
#include "tables/TableEngine.h"
#include "time/Calendars.h"
#include "time/DeltaT.h"

namespace qv::app {

namespace {

constexpr const char* kOption = "--print-pdf";
constexpr int kStartYear = 1900;
constexpr int kStopYear = 2000;

void Say(const QString& text) { std::fprintf(stderr, "quorvane: %s\n", text.toLocal8Bit().constData()); }

// Messages meant for a message box put their parts on lines of their own.
QString OneLine(const std::string& text) {
  // Each "\r\n" becomes ": " so one message stays on one line of standard error, e.g. "Cannot
  // read\r\nx.qtx" gives "Cannot read: x.qtx".
  return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral(": "));
}

}  // namespace

// The option is recognised only as the first argument; argc > 1 makes reading argv[1] valid.
bool IsPrintPdfCommand(int argc, char* argv[]) { return argc > 1 && std::strcmp(argv[1], kOption) == 0; }

int RunPrintPdf(const QStringList& arguments, const AppFolders& folders) {
  // The list holds the program name and the option too, so 3 entries mean only the output file and
  // 4 add a document; an empty output name is a usage error as well.
  if (arguments.size() < 3 || arguments.size() > 4 || arguments.at(2).isEmpty()) {
    std::fprintf(stderr, "Usage: quorvane --print-pdf OUT.pdf [DOCUMENT.qtx]\n");
    return 2;
  }
  const QString output = arguments.at(2);
  // An interrupted run leaves no half-written temporary file behind.
  RemoveTemporariesOnSignals();
  if (folders.Catalogue.isEmpty()) {
    Say(QStringLiteral("no event catalogue yet; 'quorvane-cli catalogue build' makes one in %1")
            .arg(folders.CatalogueBuild));
    return 1;
  }
  // A Delta T problem is reported, but the report is still made.
  if (const QString problem = SetUpDeltaT(folders); !problem.isEmpty()) Say(problem);
  try {
    // No questions: a document's table is made as it was saved.
    TBatchEngineHost host(true);
    TTableEngine engine(host, ProgramDeltaTModel());
    RegisterStandardGenerators(engine);
    engine.ConnectCatalogue(folders.Catalogue.toStdString());
    engine.SetTableType(ttEquinoxesAndSolstices);
    engine.SetBody(bcSun);
    engine.SetJDStart(static_cast<double>(EpochToJD(kStartYear)));
    engine.SetJDStop(static_cast<double>(EpochToJD(kStopYear)));
    if (arguments.size() == 4) {
      const QString file = CommandLineFilePath(arguments.at(3));
      if (!QFileInfo(file).isFile()) {
        Say(QStringLiteral("File not found: ") + file);
        return 1;
      }
      const TTableDocument document =
          ReadTableDocumentFile(file.toStdString(), DocumentFromEngine(engine, ProgramDeltaTModel()));
      // The document's Delta T model is set before its settings reach the engine, so the
      // calculation below uses it.
      ProgramDeltaTModel() = DocumentDeltaTModel(ProgramDeltaTModel(), folders.DeltaT.toStdString(), document);
      ApplyDocumentToEngine(engine, document);
    }
    engine.CalculateTable();
    const int pages = WriteReportPdf(output, engine);
    std::fprintf(stdout, "wrote %s (%d rows, %d pages)\n", output.toLocal8Bit().constData(),
                 engine.Grid().GetRowCount() - engine.Grid().GetFixedRows(), pages);
    return 0;
  } catch (const std::exception& e) {
    Say(OneLine(e.what()));
    return 1;
  }
}

}  // namespace qv::app
