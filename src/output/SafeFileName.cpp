/*
 * Replaces each control character and "/\:*?\"<>|" with "-", cuts the name to 200 bytes on a UTF-8
 * character boundary, then trims blanks and dots at both ends, returning `fallback` when nothing
 * is left.
 */
#include "output/SafeFileName.h"

#include <cstring>

namespace qv {

namespace {

constexpr size_t kMaxNameBytes = 200;

// The zero check keeps strchr from matching the list's terminating zero.
bool Refused(unsigned char ch) { return ch < 0x20 || ch == 0x7F || (ch != 0 && std::strchr("/\\:*?\"<>|", ch)); }

bool IsContinuation(unsigned char ch) { return (ch & 0xC0) == 0x80; }

}  // namespace

std::string SafeFileName(const std::string& text, const std::string& fallback) {
  std::string name;
  name.reserve(text.size());
  for (char ch : text) name += Refused(static_cast<unsigned char>(ch)) ? '-' : ch;
  if (name.size() > kMaxNameBytes) {
    size_t end = kMaxNameBytes;
    while (end > 0 && IsContinuation(static_cast<unsigned char>(name[end]))) --end;
    name.resize(end);
  }
  const size_t first = name.find_first_not_of(" .");
  if (first == std::string::npos) return fallback;
  // A non-blank, non-dot byte exists here, so find_last_not_of cannot return npos.
  return name.substr(first, name.find_last_not_of(" .") - first + 1);
}

}  // namespace qv
