#include "observer/SearchFold.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace qv {

namespace {

struct TFold {
  uint32_t CodePoint;
  const char* Text;
};

// Sorted by code point.
constexpr TFold FoldTable[] = {
#include "observer/SearchFoldTable.inc"
};

// Decodes one UTF-8 sequence at `pos`; returns its length, 0 when the bytes there are
// not a well-formed sequence.
std::size_t DecodeUtf8(std::string_view text, std::size_t pos, uint32_t& codePoint) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  std::size_t length = 0;
  uint32_t cp = 0;
  if (lead >= 0xC2 && lead <= 0xDF) { length = 2; cp = lead & 0x1Fu; }
  else if (lead >= 0xE0 && lead <= 0xEF) { length = 3; cp = lead & 0x0Fu; }
  else if (lead >= 0xF0 && lead <= 0xF4) { length = 4; cp = lead & 0x07u; }
  else return 0;
  if (pos + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(pos + i) & 0xC0u) != 0x80u) return 0;
    cp = (cp << 6) | (byte(pos + i) & 0x3Fu);
  }
  const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  codePoint = cp;
  return length;
}

}  // namespace

std::string FoldForSearch(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const auto c = static_cast<unsigned char>(text[pos]);
    if (c < 0x80) {
      out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      ++pos;
      continue;
    }
    uint32_t cp = 0;
    const std::size_t length = DecodeUtf8(text, pos, cp);
    if (length == 0) {
      out += static_cast<char>(c);
      ++pos;
      continue;
    }
    const auto* found = std::lower_bound(std::begin(FoldTable), std::end(FoldTable), cp,
                                         [](const TFold& f, uint32_t key) { return f.CodePoint < key; });
    if (found != std::end(FoldTable) && found->CodePoint == cp)
      out += found->Text;
    else
      out.append(text.substr(pos, length));
    pos += length;
  }
  return out;
}

}  // namespace qv
