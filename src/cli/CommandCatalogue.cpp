// quorvane-cli catalogue: builds the event catalogue with the program's own ephemeris
// engine, or prints what a catalogue holds.
#include <signal.h>

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/CatalogueBuilder.h"
#include "catalogue/CatalogueInfo.h"
#include "cli/ArgParser.h"
#include "cli/Commands.h"
#include "cli/DataPaths.h"
#include "cli/ProgressBar.h"

namespace qv::cli {
namespace {

constexpr const char* kCatalogueHelp =
    "Usage: quorvane-cli catalogue build [--from YEAR --to YEAR] [--tables LIST]\n"
    "                                    [--jobs N] [--out FILE] [--no-progress]\n"
    "       quorvane-cli catalogue info [--file FILE]\n"
    "\n"
    "build   computes the event tables with the program's ephemeris engine and writes\n"
    "        them as an SQLite catalogue (instants TD; stored units of the catalogue).\n"
    "        The file is written under a temporary name in the same folder and renamed\n"
    "        when complete: a failed or interrupted build leaves an existing catalogue\n"
    "        as it was.\n"
    "info    prints the catalogue's metadata and the row count of each table.\n"
    "\n"
    "Where the catalogue is: a file named with --out (build), --file (info) or the\n"
    "other commands' --catalogue; else the user's data folder,\n"
    "$XDG_DATA_HOME/Quorvane/qvt.db (~/.local/share/Quorvane/qvt.db), where a build\n"
    "writes; else the catalogue installed with the program\n"
    "(PREFIX/share/quorvane/qvt.db), which is only read.\n"
    "\n"
    "Options:\n"
    "  --from YEAR      first year, astronomical numbering, -2999..3000 (default -2999)\n"
    "  --to YEAR        last year, inclusive (default 3000)\n"
    "  --tables LIST    comma-separated tables among Table_04 (apsides and nodes),\n"
    "                   Table_05 (seasons), Table_06 (lunar phases), Table_08 (solar\n"
    "                   eclipse canon, -1999..3000), Table_09 (lunar eclipse canon,\n"
    "                   -1999..3000), Table_10 (Mars to Neptune), Table_11 (Mercury,\n"
    "                   Venus), Table_12 (Besselian elements), Table_13 (transits of\n"
    "                   Mercury 1600..2300 and Venus), Table_14 (lunar eclipses with\n"
    "                   Moon polynomials); default all\n"
    "  --jobs N         worker threads, 1..64 (default 2)\n"
    "  --out FILE       catalogue to write (default: the user's data folder)\n"
    "  --file FILE      catalogue to inspect (default: the one the tables use)\n"
    "  --no-progress    no progress bar on standard error\n"
    "\n"
    "Uranus and Neptune phenomena start in 1700. Messages and the progress bar go to\n"
    "standard error; info writes 'name: value' lines to standard output.\n";

// Set by SIGINT/SIGTERM/SIGHUP (a closed terminal) while a build runs; the builder
// polls it, so the temporary file is removed.
std::atomic<bool> gCancelRequested{false};

extern "C" void RequestCancel(int) { gCancelRequested = true; }

// Installs the cancel handler for the lifetime of the object. A signal the process
// ignores stays ignored: HUP under nohup, INT in a background job of a shell.
class TCancelOnSignal {
 public:
  TCancelOnSignal() {
    gCancelRequested = false;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
      struct sigaction old {};
      if (::sigaction(kSignals[i], nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
      struct sigaction action {};
      action.sa_handler = RequestCancel;
      sigemptyset(&action.sa_mask);
      FInstalled[i] = ::sigaction(kSignals[i], &action, &FOld[i]) == 0;
    }
  }
  ~TCancelOnSignal() {
    for (std::size_t i = 0; i < kSignals.size(); ++i)
      if (FInstalled[i]) ::sigaction(kSignals[i], &FOld[i], nullptr);
  }
  TCancelOnSignal(const TCancelOnSignal&) = delete;
  TCancelOnSignal& operator=(const TCancelOnSignal&) = delete;

 private:
  static constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};
  std::array<struct sigaction, 3> FOld{};
  std::array<bool, 3> FInstalled{};
};

std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> items;
  std::stringstream ss(text);
  std::string item;
  while (std::getline(ss, item, ','))
    if (!item.empty()) items.push_back(item);
  if (items.empty()) throw CliError("--tables needs at least one table");
  return items;
}

int ParseYear(const ArgParser& p, const std::string& name, int fallback) {
  const long year = p.IntegerOr(name, fallback);
  if (year < -2999 || year > 3000)
    throw CliError("--" + name + " must be -2999..3000 (" + std::to_string(year) + ")");
  return static_cast<int>(year);
}

int RunBuild(const ArgParser& p, std::ostream& out, std::ostream& err) {
  (void)out;
  TCatalogueBuildOptions options;
  options.FYearFrom = ParseYear(p, "from", -2999);
  options.FYearTo = ParseYear(p, "to", 3000);
  if (options.FYearFrom > options.FYearTo) throw CliError("--from must not be after --to");
  if (auto tables = p.Value("tables")) options.FTables = SplitList(*tables);
  const long jobs = p.IntegerOr("jobs", 2);
  if (jobs < 1 || jobs > 64) throw CliError("--jobs must be 1..64 (" + std::to_string(jobs) + ")");
  options.FJobs = static_cast<int>(jobs);
  options.FOutput = CatalogueToBuild(CliCatalogueLocations(p.ValueOr("out", "")));
  options.FProgramFolder = ProgramDataFolder();

  TProgressBar bar(err);
  if (!p.Has("no-progress"))
    options.FProgress = [&bar](double done, double total) { bar.Draw(done, total); };
  TCancelOnSignal cancelOnSignal;
  options.FCancel = &gCancelRequested;

  const auto start = std::chrono::steady_clock::now();
  TCatalogueBuildSummary summary;
  try {
    summary = BuildCatalogue(options);
  } catch (...) {
    bar.Finish();
    throw;
  }
  bar.Finish();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (const auto& [table, rows] : summary.FRowCounts) err << table << ": " << rows << " rows\n";
  char line[64];
  std::snprintf(line, sizeof line, "%.1f s", seconds);
  err << "wrote " << options.FOutput.string() << " in " << line << "\n";
  return 0;
}

int RunInfo(const ArgParser& p, std::ostream& out) {
  const std::filesystem::path file = CatalogueForReading(p.Value("file"));
  const TCatalogueInfo info = ReadCatalogueInfo(file);
  out << "file: " << file.string() << "\n";
  for (const auto& [key, value] : info.FMetadata) out << key << ": " << value << "\n";
  for (const auto& [table, rows] : info.FRowCounts) out << table << ": " << rows << "\n";
  return 0;
}

}  // namespace

int RunCatalogue(const Args& args, std::ostream& out, std::ostream& err) {
  ArgParser p(args, {"from", "to", "tables", "jobs", "out", "file"}, {"help", "no-progress"});
  if (p.Has("help")) {
    out << kCatalogueHelp;
    return 0;
  }
  if (p.Positional().size() != 1)
    throw CliError("expected one action, build or info (see --help)");
  const std::string& action = p.Positional().front();
  if (action == "build") {
    if (p.Has("file")) throw CliError("--file belongs to info; build writes --out");
    return RunBuild(p, out, err);
  }
  if (action == "info") {
    for (const char* o : {"from", "to", "tables", "jobs", "out"})
      if (p.Has(o)) throw CliError(std::string("--") + o + " belongs to build");
    return RunInfo(p, out);
  }
  throw CliError("unknown action '" + action + "' (build or info)");
}

}  // namespace qv::cli
