#include <clocale>
#include <cstdio>
#include <iostream>

#include "cli/Commands.h"
#include "files/TemporaryFiles.h"

int main(int argc, char** argv) {
  // Number text always uses "." whatever the user's locale.
  std::setlocale(LC_ALL, "C");
  // An interrupted run leaves no temporary file behind (a catalogue build replaces this
  // with its own handler that cancels the build).
  qv::RemoveTemporariesOnSignals();
  qv::cli::Args args(argv + 1, argv + argc);
  const int code = qv::cli::RunCli(args, std::cout, std::cerr);
  return qv::cli::FinishStandardOutput(code, std::cout, stdout, std::cerr);
}
