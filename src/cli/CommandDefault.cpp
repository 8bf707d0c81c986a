// quorvane-cli default (also the program without arguments): the program's default
// table, the equinoxes and solstices of 1900 to 2000 in TD, as the engine calculates
// it at start. A missing catalogue is built first.
#include <exception>
#include <iostream>
#include <ostream>
#include <unistd.h>

#include "catalogue/CatalogueBuilder.h"
#include "cli/ArgParser.h"
#include "cli/Commands.h"
#include "cli/DataPaths.h"
#include "cli/ProgressBar.h"
#include "cli/TableSession.h"
#include "time/Calendars.h"

namespace qv::cli {

namespace {

// Printed to out with exit code 0 for --help; the only options RunDefault's ArgParser accepts are
// --catalogue and --help.
constexpr const char* kDefaultHelp =
    "Usage: quorvane-cli [default] [--catalogue FILE]\n"
    "\n"
    "Prints the default table of the program: the equinoxes and solstices of the\n"
    "years 1900 to 2000 in Dynamical Time (TD), with the display settings the program\n"
    "starts with (dates with Julian days, sexagesimal angles, time spans as days,\n"
    "hours, minutes and seconds), as plain text. Without a catalogue (the user's\n"
    "~/.local/share/Quorvane/qvt.db or the installed one) one is built first into the\n"
    "user's data folder, which takes about 15 seconds; its progress is shown on\n"
    "standard error. 'quorvane-cli table --help' makes any table.\n"
    "\n"
    "  --catalogue FILE  read this catalogue (built there first when it is missing)\n";

// Whole years passed through EpochToJD to give the table's start and stop Julian days.
constexpr int kDefaultFromYear = 1900;
constexpr int kDefaultToYear = 2000;

// Announces the build on err, copies the build range, table list and output path into the build
// options, and runs the build with a progress bar when ShowProgress is set.
void BuildMissingCatalogue(const TDefaultTableOptions& options, std::ostream& err) {
  err << "The catalogue " << options.Catalogue.string()
      << " is missing; building it once (years " << options.BuildFrom << " to "
      << options.BuildTo << ").\n";
  TCatalogueBuildOptions build;
  build.FYearFrom = options.BuildFrom;
  build.FYearTo = options.BuildTo;
  build.FTables = options.BuildTables;
  build.FOutput = options.Catalogue;
  build.FProgramFolder = ProgramDataFolder();
  TProgressBar bar(err);
  // The callback refers to the local bar by reference, so it is valid only while BuildCatalogue
  // runs inside this function.
  if (options.ShowProgress) build.FProgress = [&bar](double done, double total) { bar.Draw(done, total); };
  try {
    BuildCatalogue(build);
  } catch (const std::exception& e) {
    // The bar is finished on the failure path too, so the error is not reported while the progress
    // line is still open.
    bar.Finish();
    throw CliError(std::string("the catalogue could not be built: ") + e.what() +
                   " (try 'quorvane-cli catalogue build')");
  }
  bar.Finish();
}

}  // namespace

// Returns 0 when the whole table was written, 1 when the catalogue could not cover it; out gets
// the table in both cases.
int PrintDefaultTable(const TDefaultTableOptions& options, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  // With an error_code, exists returns false when the path's status cannot be read, so an
  // unreadable path also leads to a build attempt.
  if (!std::filesystem::exists(options.Catalogue, ec)) BuildMissingCatalogue(options, err);
  TTableSession session(err, true, options.ShowProgress, options.Catalogue);
  TTableEngine& engine = session.Engine();
  // The start-up settings, with the range of the default table.
  engine.SetTableType(ttEquinoxesAndSolstices);
  engine.SetBody(bcSun);
  engine.SetJDStart(static_cast<double>(EpochToJD(kDefaultFromYear)));
  engine.SetJDStop(static_cast<double>(EpochToJD(kDefaultToYear)));
  // Must follow all the setters: the table is calculated from the settings in force at this call.
  engine.CalculateTable();
  WriteTable(engine, tofText, out);
  // A catalogue built for fewer years or without the seasons: the table is cut short.
  if (!engine.CatalogueGap().empty()) {
    err << "quorvane-cli default: warning: " << options.Catalogue.string() << ": " << engine.CatalogueGap() << "\n";
    // The partial table is already on out; exit code 1 marks that it is cut short.
    return 1;
  }
  return 0;
}

// Exit code 2 for usage errors, 1 for any other failure, otherwise the code from
// PrintDefaultTable.
int RunDefault(const Args& args, std::ostream& out, std::ostream& err) {
  try {
    const ArgParser p(args, {"catalogue"}, {"help"});
    if (p.Has("help")) {
      out << kDefaultHelp;
      return 0;
    }
    p.RejectPositional();
    TDefaultTableOptions options;
    // An empty --catalogue value means no explicit file. CatalogueToOpen gives an empty path when
    // no catalogue exists, and then the path to build into is taken.
    const TCatalogueLocations locations = CliCatalogueLocations(p.ValueOr("catalogue", ""));
    options.Catalogue = CatalogueToOpen(locations);
    if (options.Catalogue.empty()) options.Catalogue = CatalogueToBuild(locations);
    // The bar is drawn only on the real standard error attached to a terminal, so redirected
    // output or a test stream never receives progress lines.
    options.ShowProgress = &err == &std::cerr && isatty(STDERR_FILENO);
    return PrintDefaultTable(options, out, err);
  } catch (const CliUsageError& e) {
    err << "quorvane-cli: " << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    // Reached directly when the program is started without arguments.
    err << "quorvane-cli: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace qv::cli
