#include "cli/BodyOption.h"

#include <algorithm>

#include "cli/ArgParser.h"
#include "cli/ChoiceOption.h"
#include "ephemeris/BodyCodes.h"

namespace qv::cli {

std::uint8_t ParseBodyOption(const std::string& text, std::initializer_list<int> named) {
  for (int code : named)
    if (LowerCase(text) == LowerCase(BodyName(static_cast<std::uint8_t>(code))))
      return static_cast<std::uint8_t>(code);
  long code = -1;
  try {
    code = ArgParser::ParseInteger(text, "--body");
  } catch (const CliError&) {
    throw CliError("--body: unknown body '" + text + "'");
  }
  if (code < 0 || code > 255) throw CliError("--body: unknown body '" + text + "'");
  return static_cast<std::uint8_t>(code);
}

std::uint8_t ParseAllowedBodyOption(const std::string& text, std::initializer_list<int> allowed) {
  const std::uint8_t body = ParseBodyOption(text, allowed);
  if (std::find(allowed.begin(), allowed.end(), body) == allowed.end()) {
    const std::string name = BodyName(body);
    throw CliError("Body not allowed here (" + (name.empty() ? text : name) + ").");
  }
  return body;
}

}  // namespace qv::cli
