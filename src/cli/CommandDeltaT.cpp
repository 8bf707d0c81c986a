// quorvane-cli deltat: Delta T (TD - UT) for decimal years or Julian days, from the
// program's Delta T model set up as at start: built-in table (or "deltaT.dat"), the
// default table file "JPL HORIZONS" of the program's DeltaT folder, the parabolas.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "cli/ArgParser.h"
#include "cli/Commands.h"
#include "cli/DataPaths.h"
#include "cli/OutputText.h"
#include "time/Calendars.h"
#include "time/DeltaT.h"
#include "time/DeltaTModel.h"
#include "time/DeltaTTableFile.h"
#include "time/Numeric.h"

namespace qv::cli {
namespace {

// Printed to out with exit code 0 for --help, before any value is checked or file read.
constexpr const char* kDeltaTHelp =
    "Usage: quorvane-cli deltat (--year YEAR | --jd JD)... [options]\n"
    "\n"
    "Delta T = TD - UT for decimal years or Julian days, as the program converts\n"
    "between Dynamical Time and Universal Time. Sources: from 1620 the built-in table\n"
    "with the observed values through 2026 (after 2026 their value and slope, blended\n"
    "into the long-term parabola by 2126) while it is switched on; otherwise the\n"
    "loaded table file; without one the long-term parabolas.\n"
    "\n"
    "Options:\n"
    "  --year YEAR        decimal year, astronomical numbering (0 = 1 BC), -2999..3000\n"
    "                     (repeatable); 2000.0 is 2000 January 1, 0:00\n"
    "  --jd JD            Julian day, 625673.5..2816787.5 (repeatable)\n"
    "  --file NAME|PATH   Delta T table file: a name is looked up in the program's\n"
    "                     DeltaT folder, anything with a '/' is a path\n"
    "                     (default: \"JPL HORIZONS\" when present)\n"
    "  --no-file          no table file: the parabolas serve where the built-in\n"
    "                     table does not\n"
    "  --no-internal      switch the built-in table off (the table file serves all\n"
    "                     years)\n"
    "\n"
    "Output: 'name: value' lines, first the setup (table_file, internal_table), then\n"
    "one block per instant: year, jd, delta_t_seconds, delta_t_days, source\n"
    "(internal table, extrapolated, table file, formula). Years come before Julian\n"
    "days, each in the order given. Exit code 1 on an input error or a table file\n"
    "that does not read.\n";

// Looked up in the DeltaT folder and loaded only when it exists there, both at program start and
// for deltat without --file or --no-file.
constexpr const char* kDefaultTableFile = "JPL HORIZONS";

// The table file of --file: a bare name lives in the DeltaT folder; a name cannot step
// out of it ("." and ".." are refused), a text with '/' is the user's own path.
std::filesystem::path TableFilePath(const std::string& nameOrPath, const std::filesystem::path& folder) {
  // Any '/' anywhere makes it a path, so "tables/x.dat" is taken as given (relative to the working
  // directory) and not inside the DeltaT folder.
  if (nameOrPath.find('/') != std::string::npos) return nameOrPath;
  // An empty name would give the folder itself, and "." or ".." would point at or above it.
  if (nameOrPath.empty() || nameOrPath == "." || nameOrPath == "..") {
    throw CliError("--file: not a table file name: '" + nameOrPath + "'");
  }
  return folder / nameOrPath;
}

// Maps each source to the word used on the output's "source:" line.
const char* SourceText(TDeltaTSource source) {
  switch (source) {
    case dtsInternalTable: return "internal table";
    case dtsExtrapolated: return "extrapolated";
    case dtsTableFile: return "table file";
    case dtsFormula: return "formula";
  }
  // Reached only for a value outside the four listed sources.
  return "formula";
}

// Collects all --year values first, then all --jd values, each in the order given, as Julian days.
// The checks are written as !(in range) so a NaN also fails.
std::vector<Extended> InstantsFromOptions(const ArgParser& args) {
  std::vector<Extended> jds;
  for (const auto& text : args.Values("year")) {
    const double year = ArgParser::ParseNumber(text, "--year");
    if (!(year >= -2999.0 && year <= 3000.0)) throw CliError("Epoch out of range (" + FixedText(year, 2) + ").");
    // For example, --year 2000.0 becomes the Julian day of 2000 January 1, 0:00.
    jds.push_back(EpochToJD(year));
  }
  for (const auto& text : args.Values("jd")) {
    const double jd = ArgParser::ParseNumber(text, "--jd");
    if (!(jd >= MinJD && jd <= MaxJD)) throw CliError("Julian date out of range (" + FixedText(jd, 2) + ").");
    jds.push_back(jd);
  }
  // Checked after both loops, so a range error in any value is reported first.
  if (jds.empty()) throw CliError("give at least one --year or --jd (see --help)");
  return jds;
}

// Only EDeltaTTableError is turned into a CliError here; any other exception from loading passes
// through unchanged.
void LoadTable(TDeltaTModel& model, const std::filesystem::path& file) {
  try {
    model.LoadDeltaTTable(file.string());
  } catch (const EDeltaTTableError& e) {
    // Table load errors carry CR LF line breaks (the message box form).
    throw CliError(LfLineBreaks(e.what()));
  }
}

// The default table file, as at start: optional.
void LoadDefaultTable(TDeltaTModel& model, const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kDefaultTableFile;
  std::error_code ec;
  // A missing file, or one whose status cannot be read, is skipped without a message; the built-in
  // table and the parabolas then serve.
  if (std::filesystem::exists(file, ec)) LoadTable(model, file);
}

// Three cases: --no-file loads nothing, --file loads the named table, and otherwise the default
// file is loaded when present.
void LoadTableFile(TDeltaTModel& model, const ArgParser& args, const std::filesystem::path& folder) {
  if (args.Has("no-file")) {
    // The conflict is checked only inside the --no-file branch, since that is the only branch
    // --file could contradict.
    if (args.Has("file")) throw CliError("--file and --no-file exclude each other");
    return;
  }
  if (const auto given = args.Value("file")) {
    LoadTable(model, TableFilePath(*given, folder));
  } else {
    LoadDefaultTable(model, folder);
  }
}

}  // namespace

// Prepares the shared model that ProgramDeltaTModel returns, which the eclipse, eclipse-map and
// handover commands read. No option applies here: the default table file is used whenever it
// exists.
void SetUpProgramDeltaT() {
  const std::filesystem::path dataFolder = ProgramDataFolder();
  TDeltaTModel& model = ProgramDeltaTModel();
  model.Initialize(dataFolder);
  LoadDefaultTable(model, dataFolder / "DeltaT");
}

// Works on a local model, so --file, --no-file and --no-internal never change the shared program
// model.
int RunDeltaT(const Args& argv, std::ostream& out, std::ostream& /*err*/) {
  const ArgParser args(argv, {"year", "jd", "file"}, {"no-file", "no-internal", "help"});
  if (args.Has("help")) {
    out << kDeltaTHelp;
    return 0;
  }
  args.RejectPositional();
  // All instants are parsed and range-checked before any table file is read, so an input error
  // stops the command before loading.
  const std::vector<Extended> jds = InstantsFromOptions(args);

  const std::filesystem::path dataFolder = ProgramDataFolder();
  TDeltaTModel model;
  model.Initialize(dataFolder);
  LoadTableFile(model, args, dataFolder / "DeltaT");
  // The built-in table stays on unless --no-internal is given.
  model.SetUseInternalDeltaTTable(!args.Has("no-internal"));

  const TDeltaTTable& table = model.GetTable();
  out << "table_file: "
      << (HasDeltaTValues(table) ? std::filesystem::path(table.FileName).filename().string() : "none") << "\n";
  out << "internal_table: " << (model.GetUseInternalDeltaTTable() ? "on" : "off") << " (v"
      << InternalDeltaTVersionText(model.GetInternalTable()) << ")\n";
  for (const Extended jd : jds) {
    // ComputeDeltaT gives days; for example 0.0008 days times 86400 prints as 69.12 seconds.
    const Extended days = model.ComputeDeltaT(jd);
    out << "\n"
        << "year: " << FixedText(JDToEpoch(jd), 4) << "\n"
        << "jd: " << FixedText(jd, 5) << "\n"
        << "delta_t_seconds: " << FixedText(days * 86400.0L, 2) << "\n"
        << "delta_t_days: " << FixedText(days, 9) << "\n"
        << "source: " << SourceText(model.GetSource(jd));
    // A table file says nothing beyond its entries: the formula serves there.
    if (model.GetSource(jd) == dtsFormula && HasDeltaTValues(table))
      out << " (outside the table file's years " << FixedText(JDToEpoch(table.Values[0].JD), 1) << " to "
          << FixedText(JDToEpoch(table.Values[static_cast<std::size_t>(table.NumValues - 1)].JD), 1) << ")";
    out << "\n";
  }
  return 0;
}

}  // namespace qv::cli
