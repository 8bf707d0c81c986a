#include "cli/BodyOption.h"

#include <cctype>

#include "cli/ArgParser.h"
#include "ephemeris/BodyCodes.h"

namespace qv::cli {

std::string LowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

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

}  // namespace qv::cli
