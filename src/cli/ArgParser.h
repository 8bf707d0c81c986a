#pragma once
// Minimal command-line option reader shared by every subcommand.
// Options are "--name value" or "--name=value"; flags are "--name" alone.
// Unknown options are an error, so a typo never silently changes a result.
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv::cli {

// An input error: printed as "quorvane-cli: <message>" with exit code 1.
class CliError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A command line that does not parse (unknown option, missing value, stray argument):
// the program exits with 2 rather than 1.
class CliUsageError : public CliError {
public:
  using CliError::CliError;
};

class ArgParser {
public:
  // valueOptions take a value; flags do not. Both are given without the leading "--".
  ArgParser(std::vector<std::string> args, std::set<std::string> valueOptions,
            std::set<std::string> flags);

  bool Has(const std::string& name) const;
  std::optional<std::string> Value(const std::string& name) const;    // last occurrence
  std::vector<std::string> Values(const std::string& name) const;     // all occurrences
  std::string ValueOr(const std::string& name, const std::string& fallback) const;
  double NumberOr(const std::string& name, double fallback) const;
  long IntegerOr(const std::string& name, long fallback) const;
  const std::vector<std::string>& Positional() const { return positional_; }
  // For the commands that take options only: CliUsageError "unexpected argument '<first>'"
  // when a positional argument was given.
  void RejectPositional() const;

  // Strict number parsing with a message naming the option; a text that is no number at
  // all is a usage error (CliUsageError, exit code 2).
  static double ParseNumber(const std::string& text, const std::string& what);
  static long ParseInteger(const std::string& text, const std::string& what);

private:
  std::multimap<std::string, std::string> values_;
  std::set<std::string> flagsSeen_;
  std::vector<std::string> positional_;
  std::vector<std::string> order_;
};

}  // namespace qv::cli
