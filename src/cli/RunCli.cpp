/*
 * Dispatches the first command-line word to a subcommand in a fixed name table, passing on the
 * remaining words and both streams. Help and version words are answered before the lookup, and an
 * unknown name prints the usage to the error stream with code 2. A CliUsageError thrown by a
 * command gives code 2 and any other exception gives code 1. FinishStandardOutput then turns a
 * failed write to standard output into a nonzero code.
 */
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <functional>
#include <map>
#include <ostream>

#include "cli/ArgParser.h"
#include "cli/Commands.h"

namespace qv::cli {
namespace {

struct Subcommand {
  std::function<int(const Args&, std::ostream&, std::ostream&)> run;
  const char* summary;
};

const std::map<std::string, Subcommand>& Subcommands() {
  static const std::map<std::string, Subcommand> table = {
      {"default", {RunDefault, "print the default table (the program's main job)"}},
      {"convert", {RunConvert, "convert between Julian days, dates and decimal years"}},
      {"deltat", {RunDeltaT, "Delta T (TD - UT) for years or Julian days"}},
      {"position", {RunPosition, "apparent place of a body"}},
      {"riseset", {RunRiseSet, "rise, culmination and set of a body day by day"}},
      {"table", {RunTable, "calculate an event table"}},
      {"catalogue", {RunCatalogue, "build or inspect the event catalogue"}},
      {"eclipse", {RunEclipse, "elements and circumstances of one eclipse"}},
      {"eclipse-map", {RunEclipseMap, "map of one eclipse (SVG, GeoJSON, KML)"}},
      {"handover", {RunHandover, "the sibling program's document for one row of a table"}},
      {"places", {RunPlaces, "search the places store (IDs for --place-id)"}},
  };
  return table;
}

void PrintUsage(std::ostream& os) {
  os << "Usage: quorvane-cli <command> [options]\n"
        "       quorvane-cli <command> --help\n\nCommands:\n";
  for (const auto& [name, cmd] : Subcommands()) {
    // Names are padded to column 12 so the summaries line up. A name of 11 or more characters
    // still gets one space: "eclipse-map" (11) gives 12 - 11 = 1.
    os << "  " << name << std::string(12 - std::min<size_t>(11, name.size()), ' ') << cmd.summary
       << "\n";
  }
  os << "\nResults go to standard output, messages to standard error. Exit code 0 on\n"
        "success, 1 on an input or calculation error, 2 on a usage error.\n";
}

}  // namespace

int RunCli(const Args& given, std::ostream& out, std::ostream& err) {
  // No command runs the default one, set up like every other.
  const Args args = given.empty() ? Args{"default"} : given;
  const std::string& name = args.front();
  if (name == "--help" || name == "-h" || name == "help") {
    PrintUsage(out);
    return 0;
  }
  if (name == "--version") {
    out << "quorvane-cli " << QV_VERSION << "\n";
    return 0;
  }
  auto it = Subcommands().find(name);
  if (it == Subcommands().end()) {
    err << "quorvane-cli: unknown command '" << name << "'\n";
    PrintUsage(err);
    return 2;
  }
  try {
    // Every command computes with the program's Delta T model, set up as the program
    // does at start (built-in table, "deltaT.dat", the "JPL HORIZONS" table file).
    // Help texts and the catalogue's information do without it, so a damaged table
    // file does not stand in their way.
    const bool help = std::find(args.begin(), args.end(), "--help") != args.end();
    const bool info = name == "catalogue" && args.size() > 1 && args[1] == "info";
    if (!help && !info) SetUpProgramDeltaT();
    // The command receives its arguments without its own name.
    return it->second.run(Args(args.begin() + 1, args.end()), out, err);
  } catch (const CliUsageError& e) {
    err << "quorvane-cli " << name << ": " << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    err << "quorvane-cli " << name << ": " << e.what() << "\n";
    return 1;
  }
}

int FinishStandardOutput(int code, std::ostream& out, std::FILE* file, std::ostream& err) {
  // errno is cleared so that a value left by earlier calls is not reported as the cause of this
  // failure.
  errno = 0;
  out.flush();
  bool failed = !out;
  int error = errno;
  // Flushing the C file as well catches failures of the stdio buffer beneath the stream; when it
  // fails, its errno replaces the one taken from the stream.
  if (std::fflush(file) != 0) {
    failed = true;
    error = errno;
  }
  if (std::ferror(file)) failed = true;
  if (!failed) return code;
  err << "quorvane-cli: cannot write standard output: " << (error != 0 ? std::strerror(error) : "write error")
      << "\n";
  // A command that already failed keeps its own code, while a success becomes 1 so that lost
  // output is not reported as success.
  return code == 0 ? 1 : code;
}

}  // namespace qv::cli
