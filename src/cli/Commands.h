#pragma once
// One entry point per subcommand of quorvane-cli. Each lives in its own
// Command<Name>.cpp, reads its options with ArgParser, writes results to `out`
// and messages to `err`, and returns the process exit code. Input errors are
// thrown as CliError (main prints them and exits with 1).
#include <cstdio>
#include <iosfwd>
#include <string>
#include <vector>

namespace qv::cli {

using Args = std::vector<std::string>;

int RunDefault(const Args& args, std::ostream& out, std::ostream& err);
int RunConvert(const Args& args, std::ostream& out, std::ostream& err);
int RunDeltaT(const Args& args, std::ostream& out, std::ostream& err);
int RunPosition(const Args& args, std::ostream& out, std::ostream& err);
int RunRiseSet(const Args& args, std::ostream& out, std::ostream& err);
int RunTable(const Args& args, std::ostream& out, std::ostream& err);
int RunCatalogue(const Args& args, std::ostream& out, std::ostream& err);
int RunEclipse(const Args& args, std::ostream& out, std::ostream& err);
int RunEclipseMap(const Args& args, std::ostream& out, std::ostream& err);
int RunHandover(const Args& args, std::ostream& out, std::ostream& err);
int RunPlaces(const Args& args, std::ostream& out, std::ostream& err);

// Sets up the program's Delta T model (ProgramDeltaTModel) as the program does at start:
// built-in table, "deltaT.dat" and the table file "JPL HORIZONS" of the program data
// folder when present. Throws CliError when that file does not read.
void SetUpProgramDeltaT();

// Dispatches argv (without the program name); catches every error and returns the exit code.
int RunCli(const Args& args, std::ostream& out, std::ostream& err);

// The exit code once everything written to standard output (`out`, on top of `file`) has
// been flushed: a write that failed on the way (a full disk, a closed pipe) makes a
// successful command fail with exit code 1 and the reason on `err`.
int FinishStandardOutput(int code, std::ostream& out, std::FILE* file, std::ostream& err);

}  // namespace qv::cli
