// quorvane-cli default (also the program without arguments): the time conversions of
// the current instant in UT, the same lines as "convert --now".
#include <exception>
#include <ostream>

#include "cli/ArgParser.h"
#include "cli/Commands.h"

namespace qv::cli {

int RunDefault(const Args& args, std::ostream& out, std::ostream& err) {
  try {
    const ArgParser p(args, {}, {"help"});
    if (p.Has("help")) {
      out << "Usage: quorvane-cli [default]\n\n"
             "Shows the current instant from the system clock in UT: Julian day, decimal\n"
             "year, date, Delta T and the TD Julian day, one \"name: value\" per line as\n"
             "described by \"quorvane-cli convert --help\".\n";
      return 0;
    }
    if (!p.Positional().empty()) throw CliError("unexpected argument '" + p.Positional()[0] + "'");
    return RunConvert({"--now", "--timescale", "ut"}, out, err);
  } catch (const std::exception& e) {
    // Reached directly when the program is started without arguments.
    err << "quorvane-cli: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace qv::cli
