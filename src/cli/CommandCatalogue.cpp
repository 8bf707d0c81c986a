#include <ostream>

#include "cli/ArgParser.h"
#include "cli/Commands.h"

namespace qv::cli {

int RunCatalogue(const Args& /*args*/, std::ostream& /*out*/, std::ostream& /*err*/) {
  throw CliError("not available yet");
}

}  // namespace qv::cli
