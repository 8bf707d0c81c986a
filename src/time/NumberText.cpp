#include "time/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "time/DateErrors.h"

namespace qv {

std::string TrimText(const std::string& text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
  return text.substr(first, last - first);
}

std::string FormatFixed(Extended value, int decimals) {
  char buffer[128];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                              decimals);
  if (result.ec != std::errc()) return "nan";
  return std::string(buffer, result.ptr);
}

std::string FormatGeneral15(double value) {
  char buffer[64];
  auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  if (result.ec != std::errc()) return "nan";
  return std::string(buffer, result.ptr);
}

bool TryReadInteger(const std::string& text, int& value) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first != last && *first == '+') {  // from_chars takes "-" but not "+"
    ++first;
    if (first != last && *first == '-') return false;
  }
  if (first == last) return false;
  long long parsed = 0;
  auto result = std::from_chars(first, last, parsed);
  if (result.ec != std::errc() || result.ptr != last) return false;
  if (parsed < std::numeric_limits<int>::min() || parsed > std::numeric_limits<int>::max())
    return false;
  value = static_cast<int>(parsed);
  return true;
}

int ReadInteger(const std::string& text) {
  int value = 0;
  if (!TryReadInteger(text, value))
    throw EConvertError("'" + text + "' is not a valid integer value");
  return value;
}

Extended ReadDecimal(const std::string& text) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first != last && *first == '+') {
    ++first;
    if (first != last && *first == '-') first = last;  // "+-1" is no number
  }
  long double parsed = 0;
  auto result = std::from_chars(first, last, parsed, std::chars_format::general);
  if (first == last || result.ec != std::errc() || result.ptr != last || !std::isfinite(parsed))
    throw EConvertError("'" + text + "' is not a valid floating point value");
  return parsed;
}

}  // namespace qv
