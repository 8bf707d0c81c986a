#include "cli/ArgParser.h"

#include <cerrno>
#include <cstdlib>

namespace qv::cli {

ArgParser::ArgParser(std::vector<std::string> args, std::set<std::string> valueOptions,
                     std::set<std::string> flags) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
      std::string name = a.substr(2);
      std::optional<std::string> inlineValue;
      if (auto eq = name.find('='); eq != std::string::npos) {
        inlineValue = name.substr(eq + 1);
        name = name.substr(0, eq);
      }
      if (flags.count(name)) {
        if (inlineValue) throw CliUsageError("option --" + name + " takes no value");
        flagsSeen_.insert(name);
      } else if (valueOptions.count(name)) {
        if (inlineValue) {
          values_.emplace(name, *inlineValue);
        } else {
          if (i + 1 >= args.size()) throw CliUsageError("option --" + name + " needs a value");
          values_.emplace(name, args[++i]);
        }
      } else {
        throw CliUsageError("unknown option --" + name + " (see --help)");
      }
    } else {
      positional_.push_back(a);
    }
  }
}

bool ArgParser::Has(const std::string& name) const {
  return flagsSeen_.count(name) > 0 || values_.count(name) > 0;
}

std::optional<std::string> ArgParser::Value(const std::string& name) const {
  auto range = values_.equal_range(name);
  if (range.first == range.second) return std::nullopt;
  auto last = range.second;
  --last;
  return last->second;
}

std::vector<std::string> ArgParser::Values(const std::string& name) const {
  std::vector<std::string> out;
  auto range = values_.equal_range(name);
  for (auto it = range.first; it != range.second; ++it) out.push_back(it->second);
  return out;
}

std::string ArgParser::ValueOr(const std::string& name, const std::string& fallback) const {
  auto v = Value(name);
  return v ? *v : fallback;
}

double ArgParser::NumberOr(const std::string& name, double fallback) const {
  auto v = Value(name);
  return v ? ParseNumber(*v, "--" + name) : fallback;
}

long ArgParser::IntegerOr(const std::string& name, long fallback) const {
  auto v = Value(name);
  return v ? ParseInteger(*v, "--" + name) : fallback;
}

void ArgParser::RejectPositional() const {
  if (!positional_.empty()) throw CliUsageError("unexpected argument '" + positional_.front() + "'");
}

double ArgParser::ParseNumber(const std::string& text, const std::string& what) {
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(begin, &end);
  if (text.empty() || end == begin || *end != '\0' || errno == ERANGE)
    throw CliUsageError(what + ": not a number: '" + text + "'");
  return v;
}

long ArgParser::ParseInteger(const std::string& text, const std::string& what) {
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(begin, &end, 10);
  if (text.empty() || end == begin || *end != '\0' || errno == ERANGE)
    throw CliUsageError(what + ": not an integer: '" + text + "'");
  return v;
}

}  // namespace qv::cli
