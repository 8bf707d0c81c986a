#include <clocale>
#include <iostream>

#include "cli/Commands.h"

int main(int argc, char** argv) {
  // Number text always uses "." whatever the user's locale.
  std::setlocale(LC_ALL, "C");
  qv::cli::Args args(argv + 1, argv + argc);
  return qv::cli::RunCli(args, std::cout, std::cerr);
}
