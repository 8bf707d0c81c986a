/*
 * Converts single document values between their stored text and C++ values. Each Format function
 * writes one canonical text. Each Parse function trims blanks, accepts that text and a few looser
 * forms, and returns nothing instead of throwing on anything else, which leaves the caller to name
 * the element in its message.
 */
#include "documents/DocumentValues.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace qv {

namespace {

// Only space, tab, CR and LF count as blanks, so any other whitespace around a value makes it
// unreadable.
std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Lower-cases ASCII only and ignores the locale; bytes outside A..Z, including UTF-8 bytes, pass
// unchanged.
std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return lower;
}

}  // namespace

std::string FormatDocumentInteger(std::int64_t value) { return std::to_string(value); }

std::string FormatDocumentFloat(double value) {
  char buffer[64];
  // Precision 12 in general format behaves like %.12g, so 0.1 + 0.2 comes out as "0.3" and 1e-7 as
  // "1e-07".
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 12);
  return std::string(buffer, result.ptr);
}

std::string FormatDocumentBool(bool value) { return value ? "True" : "False"; }

std::string FormatDocumentColor(TColor value) {
  char buffer[16];
  // Always eight digits with leading zeros, so 0xFF gives "$000000FF".
  std::snprintf(buffer, sizeof buffer, "$%08X", static_cast<unsigned>(value));
  return buffer;
}

std::optional<std::int64_t> ParseDocumentInteger(std::string_view text) {
  text = Trim(text);
  // A leading "+" is accepted here, which from_chars alone would refuse.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int64_t value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // Text left after the number, such as "12px", or a value beyond the 64-bit range fails instead
  // of giving a partial result.
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> ParseDocumentFloat(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // Infinities and NaN, which from_chars reads from "inf" and "nan", are refused.
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() ||
      !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<bool> ParseDocumentBool(std::string_view text) {
  const std::string lower = Lower(Trim(text));
  // Lower-casing first makes "TRUE" and "Yes" match.
  if (lower == "true" || lower == "yes" || lower == "1" || lower == "-1") return true;
  if (lower == "false" || lower == "no" || lower == "0") return false;
  return std::nullopt;
}

std::optional<TColor> ParseDocumentColor(std::string_view text) {
  text = Trim(text);
  // The length check allows one to eight digits after "$", so the value fits in 32 bits.
  if (text.size() < 2 || text.size() > 9 || text.front() != '$') return std::nullopt;
  text.remove_prefix(1);
  TColor value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  const TColor top = value >> 24;
  // For example, "$FF000008" passes with top byte 0xFF, while "$01000000" is refused.
  if (top != 0x00 && top != 0xFF) return std::nullopt;
  return value;
}

}  // namespace qv
