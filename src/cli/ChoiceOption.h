#pragma once
// Option values that name one of a few choices (--format text|csv, --frame ...), read in
// any letter case.
#include <string>
#include <utility>
#include <vector>

#include "cli/ArgParser.h"

namespace qv::cli {

// ASCII lower-case copy of an option value, for names and choices in any letter case.
std::string LowerCase(std::string text);

// The value of the choice named by option --`name` (any letter case), `fallback` without
// the option; CliError "--name: a, b, c ('given')" for a name not among `choices`.
template <typename T>
T Choice(const ArgParser& p, const std::string& name, T fallback,
         const std::vector<std::pair<std::string, T>>& choices) {
  const auto value = p.Value(name);
  if (!value) return fallback;
  for (const auto& [text, v] : choices)
    if (LowerCase(*value) == text) return v;
  std::string list;
  for (const auto& choice : choices) list += (list.empty() ? "" : ", ") + choice.first;
  throw CliError("--" + name + ": " + list + " ('" + *value + "')");
}

}  // namespace qv::cli
