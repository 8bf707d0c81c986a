// quorvane-cli handover: the document for the sibling ephemeris program that "Run in
// Tessivo" sends for one row of a table document (or for all events of the kind), so
// the hand-over can be checked and used in scripts.
#include <exception>
#include <ostream>

#include <pugixml.hpp>

#include "bridge/HandOverBuilders.h"
#include "bridge/uSendToVX.h"
#include "cli/ArgParser.h"
#include "cli/Commands.h"
#include "cli/DataPaths.h"
#include "cli/TableSession.h"
#include "documents/DocumentFiles.h"
#include "documents/EngineDocument.h"
#include "time/DeltaT.h"

namespace qv::cli {

namespace {

// Printed to out with exit code 0 for --help, before the required options are checked.
constexpr const char* kHandoverHelp =
    "Usage: quorvane-cli handover --document FILE.qtx --row N [--column C] [--all]\n"
    "                             --out FILE.vxx [--catalogue FILE]\n"
    "\n"
    "Writes the document that the desktop program's \"Run in Tessivo\" hands to the\n"
    "sibling ephemeris program for the table of a table document: the event of data\n"
    "row N (1 = the first row) of the kind the grid column C belongs to, with the\n"
    "preselected starting time and the table type's steps, or with --all every event of\n"
    "that kind as a list of instants.\n"
    "\n"
    "Options:\n"
    "  --document FILE   table document (.qtx) saved by the desktop program\n"
    "  --row N           data row of the event, 1..number of rows\n"
    "  --column C        grid column whose kind of event is handed over (default 0)\n"
    "  --all             all events of the kind instead of one\n"
    "  --out FILE        the document to write (through a temporary file)\n"
    "  --catalogue FILE  catalogue database (default: the user's one, else the\n"
    "                    installed one; see 'quorvane-cli catalogue --help')\n";

}  // namespace

// Loads the table document into a fresh engine and recalculates its table. It checks the row and
// column against the grid, then builds the sibling program's document for that cell and writes it
// to --out.
int RunHandover(const Args& args, std::ostream& out, std::ostream& err) {
  const ArgParser p(args, {"document", "row", "column", "out", "catalogue"}, {"all", "help"});
  if (p.Has("help")) {
    out << kHandoverHelp;
    return 0;
  }
  p.RejectPositional();
  // Checked by presence, before any value is parsed.
  for (const char* required : {"document", "row", "out"})
    if (!p.Has(required)) throw CliError(std::string("--") + required + " is required (see --help)");
  const long row = ArgParser::ParseInteger(*p.Value("row"), "--row");
  const long column = p.Has("column") ? ArgParser::ParseInteger(*p.Value("column"), "--column") : 0;
  const std::filesystem::path catalogue = CatalogueForReading(p.Value("catalogue"));

  // No progress bar is shown for this command.
  TTableSession session(err, true, false, catalogue);
  TTableEngine& engine = session.Engine();
  try {
    const TTableDocument document =
        ReadTableDocumentFile(*p.Value("document"), DocumentFromEngine(engine, ProgramDeltaTModel()));
    // Replaces the shared program Delta T model with the document's, so the recalculation and the
    // hand-over use the document's Delta T settings.
    ProgramDeltaTModel() = DocumentDeltaTModel(ProgramDeltaTModel(), ProgramDataFolder() / "DeltaT", document);
    ApplyDocumentToEngine(engine, document);
  } catch (const std::exception& e) {
    // Any failure while reading or applying the document is reported as a --document error.
    throw CliError(std::string("--document: ") + e.what());
  }
  engine.CalculateTable();
  // Two grid rows are not data. With 12 grid rows, data rows 1 to 10 exist and map to grid rows 2
  // to 11.
  const int rows = engine.Grid().GetRowCount() - 2;
  if (rows <= 0) throw CliError("the document's table has no rows");
  if (row < 1 || row > rows) throw CliError("--row: 1.." + std::to_string(rows));
  // Columns are counted from 0, unlike rows.
  if (column < 0 || column >= engine.Grid().GetColCount())
    throw CliError("--column: 0.." + std::to_string(engine.Grid().GetColCount() - 1));

  // Data row N sits at grid row N + 1, which is the row index the cursor takes.
  THandOverCursor cursor{static_cast<int>(row) + 1, static_cast<int>(column), {}};
  const bool all = p.Has("all");
  pugi::xml_document handover;
  std::vector<std::string> messages;
  const bool built = BuildSiblingDocument(
      handover, engine, cursor,
      [all](TRunInVXDlgModel& dialog) {
        // As the dialog opens, with the first kind when the column names none.
        if (dialog.GetSelSeriesIdx() < 0) dialog.SetSelSeriesIdx(0);
        // Event mode 1 hands over every event of the kind, and 0 only the row's event.
        dialog.SetEventMode(all ? 1 : 0);
        // False when no kind of event could be selected, which makes BuildSiblingDocument report
        // failure.
        return dialog.GetSelSeriesIdx() >= 0;
      },
      ProgramDataFolder() / "Templates", messages);
  // The messages are printed before the failure check, so they also explain a failed build.
  for (const std::string& message : messages) err << message << "\n";
  if (!built) throw CliError("this table offers no kind of event to hand over");
  const std::string text = SiblingDocumentText(handover);
  // The document text is complete before WriteOutputFile is called.
  WriteOutputFile(*p.Value("out"), [&text](std::ostream& file) { file << text; });
  return 0;
}

}  // namespace qv::cli
