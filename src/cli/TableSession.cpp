/*
 * Builds the command line's table engine and writes its finished tables. The session constructor
 * registers the standard generators, checks that the catalogue file exists and connects it,
 * turning open errors into CliError, and notes on the error stream when the catalogue's builder
 * version differs. WriteTable sends each format to its grid, calendar or JSON writer. The file
 * writers go through the safe file writer, except spreadsheets, which the export call writes by
 * file name.
 */
#include "cli/TableSession.h"

#include <functional>
#include <ostream>
#include <system_error>

#include "catalogue/CatalogueBuilder.h"
#include "cli/ArgParser.h"
#include "cli/Commands.h"
#include "cli/DataPaths.h"
#include "files/FileWriter.h"
#include "output/DataTableJson.h"
#include "output/GridCsv.h"
#include "output/GridExport.h"
#include "output/GridHtml.h"
#include "output/GridText.h"
#include "output/GridXlsx.h"
#include "output/ReportLayout.h"
#include "output/TableIcs.h"
#include "output/TableXlsx.h"
#include "tables/StandardGenerators.h"
#include "time/DeltaT.h"

namespace qv::cli {

TTableSession::TTableSession(std::ostream& err, bool answerYes, bool showProgress,
                             const std::filesystem::path& catalogue)
    : FHost(err, answerYes, showProgress), FEngine(FHost, ProgramDeltaTModel()) {
  RegisterStandardGenerators(FEngine);
  // The error_code form makes a path that cannot be checked count as missing instead of throwing a
  // filesystem error.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(catalogue, ec))
    throw CliError("catalogue not found: " + catalogue.string() +
                   " (build it with 'quorvane-cli catalogue build')");
  try {
    FEngine.ConnectCatalogue(catalogue);
  } catch (const ECatalogueOpenError& e) {
    throw CliError("cannot use the catalogue: " + e.Reason() +
                   " (build a new one with 'quorvane-cli catalogue build')");
  }
  // A catalogue of another builder may hold other events or columns than this version
  // reads: it is used, and said.
  const std::string& version = FEngine.CatalogueCoverage().BuilderVersion;
  // The note is only a message and the constructor still succeeds. An empty builder version gets
  // its own wording.
  if (version != kCatalogueBuilderVersion)
    err << "quorvane-cli: note: the catalogue " << catalogue.string()
        << (version.empty() ? std::string(" does not say which builder made it (an older version)")
                            : " was made by builder version " + version)
        << "; this program's builder is version " << kCatalogueBuilderVersion
        << ". 'quorvane-cli catalogue build' makes a new one.\n";
}

TTableOutputFormat ParseTableOutputFormat(const std::string& text) {
  if (text == "text") return tofText;
  if (text == "csv") return tofCsv;
  if (text == "html") return tofHtml;
  if (text == "json") return tofJson;
  if (text == "xlsx") return tofXlsx;
  if (text == "ics") return tofIcs;
  // The message lists the accepted names and quotes the rejected text.
  throw CliError("--format: text, csv, html, xlsx, ics or json ('" + text + "')");
}

void WriteTable(TTableEngine& engine, TTableOutputFormat format, std::ostream& out) {
  switch (format) {
    case tofText: WriteGridText(engine.Grid(), out); break;
    case tofCsv: WriteGridCsv(engine.Grid(), out); break;
    case tofHtml: WriteGridHtml(engine.Grid(), engine.TableTitle(), out); break;
    case tofXlsx:
      WriteGridXlsx(engine.Grid(), TableXlsxPage(engine), out);
      break;
    case tofIcs:
      try {
        WriteTableIcs(engine, out);
      } catch (const EIcsRangeError& e) {
        // The calendar writer's range error is rethrown as a CliError with the same text.
        throw CliError(e.what());
      }
      break;
    case tofJson:
      WriteDataTableJson(engine.DataTable(),
                         {engine.TableTitle(),
                          engine.GetSettings().TimeScale == kTimeScaleUT ? "UT" : "TD"},
                         out);
      break;
  }
}

void WriteOutputFile(const std::filesystem::path& file, const std::function<void(std::ostream&)>& write) {
  try {
    WriteFileSafely(file, write);
  } catch (const EFileWriteError& e) {
    throw CliError("cannot write " + file.string() + ": " + e.Reason());
  }
}

void WriteTableToFile(TTableEngine& engine, TTableOutputFormat format, const std::filesystem::path& file) {
  if (format != tofXlsx) {
    // Non-spreadsheet formats reuse WriteTable, writing into the stream that the safe writer hands
    // over.
    WriteOutputFile(file, [&](std::ostream& stream) { WriteTable(engine, format, stream); });
    return;
  }
  // The spreadsheet library writes by name: straight into the writer's temporary file.
  try {
    ExportGrid(engine.Grid(), TableXlsxPage(engine), efXlsx, file);
  } catch (const EExportError& e) {
    std::string message = e.what();
    message[0] = 'c';  // "cannot write ...", as every message of the command line
    throw CliError(message);
  }
}

}  // namespace qv::cli
