#pragma once
// The value texts of table documents and the configuration file: every value is the
// text of an element named after it. Integers in decimal; floating-point numbers with
// "." and at most 12 significant digits, no trailing zeros; Booleans "True"/"False";
// colours "$" + 8 hexadecimal digits of 0x00BBGGRR; strings as they are.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tables/CellGrid.h"

namespace qv {

// A document or configuration that cannot be read or written; the message is the one
// shown to the user.
class EDocumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string FormatDocumentInteger(std::int64_t value);
// Shortest text of at most 12 significant digits ("2415020.5", "-0.235811435237",
// "1e-07"); independent of the locale.
std::string FormatDocumentFloat(double value);
std::string FormatDocumentBool(bool value);
// "$00BBGGRR" in upper-case hexadecimal.
std::string FormatDocumentColor(TColor value);

// The readers return nothing when the text is not a value of their kind. Blanks
// around the value are ignored.
std::optional<std::int64_t> ParseDocumentInteger(std::string_view text);
// Finite numbers only.
std::optional<double> ParseDocumentFloat(std::string_view text);
// "True"/"False" in any case, also "yes"/"no", "1"/"0" and "-1" (true).
std::optional<bool> ParseDocumentBool(std::string_view text);
// "$" and 1 to 8 hexadecimal digits; the top byte must be 0x00 (an RGB value) or
// 0xFF (a system colour).
std::optional<TColor> ParseDocumentColor(std::string_view text);

}  // namespace qv
