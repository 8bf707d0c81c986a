#pragma once
// Runs the command-line program in-process and keeps its exit code and both streams.
#include <sstream>
#include <string>
#include <vector>

#include "cli/Commands.h"

namespace qv::cli::test {

struct TRun {
  int code = 0;
  std::string out, err;
};

inline TRun RunCommand(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  TRun r;
  r.code = RunCli(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

}  // namespace qv::cli::test
