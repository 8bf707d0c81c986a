/*
 * Turns arbitrary bytes into text an XML file accepts, in three layered passes: XmlEscaped runs
 * WithoutControlCharacters, which runs ValidUtf8. Because validation comes first, every later byte
 * below 0x80 is a plain ASCII character, so control characters and markup can be filtered byte by
 * byte.
 */
#include "files/TextForXml.h"

#include <cstddef>

namespace qv {

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the sequence a lead byte begins; 0 for a byte that begins none (a
// continuation byte, C0 and C1 that could only start overlong forms, F5 and above).
int SequenceLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The mask test catches the last two code points of every plane, e.g. U+1FFFE and U+10FFFF.
bool IsNoncharacter(char32_t code) { return (code >= 0xFDD0 && code <= 0xFDEF) || (code & 0xFFFE) == 0xFFFE; }

}  // namespace

std::string ValidUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      out += text[i++];
      continue;
    }
    const int length = SequenceLength(lead);
    char32_t code = length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    // A sequence cut off by the end of the text fails here before any byte past the end is read.
    bool ok = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
    for (int k = 1; ok && k < length; ++k) {
      const auto byte = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      ok = IsContinuation(byte);
      code = (code << 6) | (byte & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Example: E0 80 80 decodes to 0, below 0x800, so it is an overlong form and is rejected.
    ok = ok && code >= kSmallest[length] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    if (!ok) {
      out += kReplacement;
      // Only the lead byte is skipped, so in E0 80 80 each stray continuation byte becomes its own
      // U+FFFD: three in all.
      ++i;
      continue;
    }
    // A well-formed noncharacter becomes one U+FFFD for the whole sequence.
    if (IsNoncharacter(code)) out += kReplacement;
    else out.append(text, i, static_cast<std::size_t>(length));
    i += static_cast<std::size_t>(length);
  }
  return out;
}

std::string WithoutControlCharacters(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : ValidUtf8(text)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 || c == '\t' || c == '\n' || c == '\r') out += c;
  }
  return out;
}

std::string XmlEscaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : WithoutControlCharacters(text)) {
    // The apostrophe is left as is, so the result fits only attributes in double quotes.
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace qv
