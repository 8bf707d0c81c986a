#include "observer/PlaceInput.h"

#include <cctype>
#include <cmath>
#include <vector>

namespace qv {
// Named, not anonymous: the library is compiled in batches of files.
namespace place_input {

constexpr char DegreeMark = '\x01';

// The typed text with the marks people type or paste turned into one ASCII form each:
// degree signs into DegreeMark, primes and typographic apostrophes into ', double
// primes, typographic quotes and '' into ", the minus sign into -, no-break spaces into
// blanks.
std::string NormalizeMarks(const std::string& text) {
  static const struct {
    const char* from;
    char to;
  } marks[] = {
      {"\xC2\xB0", DegreeMark},  // degree sign
      {"\xC2\xBA", DegreeMark},  // masculine ordinal, typed for the degree sign
      {"\xE2\x80\xB2", '\''},    // prime
      {"\xE2\x80\x99", '\''},    // right single quotation mark
      {"\xC2\xB4", '\''},        // acute accent
      {"\xE2\x80\xB3", '"'},     // double prime
      {"\xE2\x80\x9D", '"'},     // right double quotation mark
      {"''", '"'},
      {"\xE2\x88\x92", '-'},     // minus sign
      {"\xC2\xA0", ' '},         // no-break space
      {"\t", ' '},
  };
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    bool replaced = false;
    for (const auto& m : marks) {
      const std::string from = m.from;
      if (text.compare(i, from.size(), from) == 0) {
        out += m.to;
        i += from.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += text[i++];
  }
  return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// A number at `pos`: digits, optionally "." or "," and more digits. Moves `pos` past it.
struct TNumber {
  double Value = 0;
  bool HasFraction = false;
};
std::optional<TNumber> ReadNumber(const std::string& s, std::size_t& pos) {
  const std::size_t start = pos;
  std::string digits;
  while (pos < s.size() && IsDigit(s[pos])) digits += s[pos++];
  if (digits.empty()) return std::nullopt;
  TNumber n;
  if (pos + 1 < s.size() && (s[pos] == '.' || s[pos] == ',') && IsDigit(s[pos + 1])) {
    digits += '.';
    ++pos;
    while (pos < s.size() && IsDigit(s[pos])) digits += s[pos++];
    n.HasFraction = true;
  }
  if (pos - start > 24) return std::nullopt;
  n.Value = std::strtod(digits.c_str(), nullptr);
  return n;
}

void SkipBlanks(const std::string& s, std::size_t& pos) {
  while (pos < s.size() && s[pos] == ' ') ++pos;
}

// A lone hemisphere letter at `pos` (not the start of a word). Moves `pos` past it.
std::optional<char> ReadLetter(const std::string& s, std::size_t& pos) {
  if (pos >= s.size() || !IsLetter(s[pos])) return std::nullopt;
  if (pos + 1 < s.size() && IsLetter(s[pos + 1])) return std::nullopt;
  return static_cast<char>(std::toupper(static_cast<unsigned char>(s[pos++])));
}

// Degrees north or east, or nullopt when the text is not one of the accepted forms.
std::optional<double> ParseCoordinate(const std::string& typed, TCoordinateAxis axis) {
  const std::string s = NormalizeMarks(typed);
  const char positive = axis == caLatitude ? 'N' : 'E';
  const char negative = axis == caLatitude ? 'S' : 'W';
  std::size_t pos = 0;
  SkipBlanks(s, pos);
  std::optional<char> letter = ReadLetter(s, pos);
  SkipBlanks(s, pos);
  int sign = 0;
  if (!letter && pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
    sign = s[pos] == '-' ? -1 : 1;
    ++pos;
    SkipBlanks(s, pos);
  }
  // Up to three numbers, degrees, minutes, seconds; a mark after a number says which
  // it is and must agree with its place.
  std::vector<TNumber> parts;
  while (parts.size() < 3) {
    std::size_t at = pos;
    const auto n = ReadNumber(s, at);
    if (!n) break;
    if (!parts.empty() && parts.back().HasFraction) return std::nullopt;  // decimals only on the last
    pos = at;
    SkipBlanks(s, pos);
    if (pos < s.size()) {
      const char mark = s[pos];
      const int unit = mark == DegreeMark ? 0 : mark == '\'' ? 1 : mark == '"' ? 2 : -1;
      if (unit >= 0) {
        if (unit != static_cast<int>(parts.size())) return std::nullopt;
        ++pos;
        SkipBlanks(s, pos);
      }
    }
    parts.push_back(*n);
  }
  if (parts.empty()) return std::nullopt;
  if (!letter && sign == 0) {
    letter = ReadLetter(s, pos);
    SkipBlanks(s, pos);
  }
  if (pos != s.size()) return std::nullopt;
  if (letter && *letter != positive && *letter != negative) return std::nullopt;

  double degrees = parts[0].Value;
  if (parts.size() > 1) {
    if (parts[1].Value >= 60) return std::nullopt;
    degrees += parts[1].Value / 60;
  }
  if (parts.size() > 2) {
    if (parts[2].Value >= 60) return std::nullopt;
    degrees += parts[2].Value / 3600;
  }
  const double limit = axis == caLatitude ? 90 : 180;
  if (!(degrees <= limit)) return std::nullopt;
  if (sign < 0 || (letter && *letter == negative)) degrees = -degrees;
  return degrees;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::optional<int32_t> ParseTimeZone(const std::string& typed) {
  std::string s;
  for (char c : NormalizeMarks(typed))
    if (c != ' ') s += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const char* prefix : {"UTC", "GMT", "UT"}) {
    const std::string p = prefix;
    if (s.compare(0, p.size(), p) == 0) {
      s.erase(0, p.size());
      break;
    }
  }
  if (s.empty()) return 0;
  int sign = 1;
  if (s[0] == '+' || s[0] == '-') {
    sign = s[0] == '-' ? -1 : 1;
    s.erase(0, 1);
  }
  std::size_t pos = 0;
  const auto first = ReadNumber(s, pos);
  if (!first) return std::nullopt;
  // Hours of a zone come to whole minutes.
  const auto wholeMinutes = [](double hours) -> std::optional<int32_t> {
    const double minutes = hours * 60;
    if (std::abs(minutes - std::round(minutes)) > 1e-6) return std::nullopt;
    return static_cast<int32_t>(std::lround(minutes));
  };
  const auto readMinutes = [&s](std::size_t& at) -> std::optional<int32_t> {
    const auto m = ReadNumber(s, at);
    if (!m || m->HasFraction || m->Value >= 60) return std::nullopt;
    return static_cast<int32_t>(m->Value);
  };
  if (pos == s.size()) {
    if (first->Value <= 14) {
      const auto minutes = wholeMinutes(first->Value);
      if (!minutes) return std::nullopt;
      return sign * *minutes;
    }
    // Larger bare numbers are minutes.
    if (first->HasFraction || first->Value > 99999) return std::nullopt;
    return sign * static_cast<int32_t>(first->Value);
  }
  if (first->HasFraction && s[pos] == ':') return std::nullopt;
  if (s[pos] == ':') {
    ++pos;
    const auto minutes = readMinutes(pos);
    if (!minutes || pos != s.size() || first->Value > 99) return std::nullopt;
    return sign * (static_cast<int32_t>(first->Value) * 60 + *minutes);
  }
  if (s[pos] == 'H') {
    ++pos;
    if (first->Value > 99) return std::nullopt;
    auto minutes = wholeMinutes(first->Value);
    if (!minutes) return std::nullopt;
    if (pos == s.size()) return sign * *minutes;
    if (first->HasFraction) return std::nullopt;
    const auto extra = readMinutes(pos);
    if (!extra) return std::nullopt;
    if (s.compare(pos, std::string::npos, "MIN") == 0 || s.compare(pos, std::string::npos, "M") == 0) pos = s.size();
    if (pos != s.size()) return std::nullopt;
    return sign * (*minutes + *extra);
  }
  return std::nullopt;
}

}  // namespace place_input

std::string CoordinateFormsMessage(const std::string& text, TCoordinateAxis axis) {
  if (axis == caLatitude)
    return "The latitude '" + place_input::Trimmed(text) +
           "' does not read. Type it as decimal degrees (-33.8688, 33,8688 S, S 33.8688), as degrees and "
           "minutes (33 52.13 S) or as degrees, minutes and seconds (33 52 7.7 S, 33\xC2\xB0" "52'07.7\"S). "
           "N or S may stand before or after the number; - means south. The latitude lies between "
           "90 S and 90 N.";
  return "The longitude '" + place_input::Trimmed(text) +
         "' does not read. Type it as decimal degrees (-3.7038, 3,7038 W, W 3.7038), as degrees and "
         "minutes (3 42.23 W) or as degrees, minutes and seconds (3 42 13.7 W, 3\xC2\xB0" "42'13.7\"W). "
         "E or W may stand before or after the number; - means west. The longitude lies between "
         "180 W and 180 E.";
}

TCoordinateReading ReadCoordinate(const std::string& text, TCoordinateAxis axis) {
  TCoordinateReading r;
  r.Degrees = place_input::ParseCoordinate(text, axis);
  if (!r.Degrees) r.Error = CoordinateFormsMessage(text, axis);
  return r;
}

TTimeZoneReading ReadTimeZone(const std::string& text) {
  TTimeZoneReading r;
  r.Minutes = place_input::ParseTimeZone(text);
  if (!r.Minutes)
    r.Error = "The time zone '" + place_input::Trimmed(text) +
              "' does not read. Type hours east of UT (1, -5, +5.5, 5,75), hours and minutes (+5:30, "
              "-3:30, 5h30) or a whole number of minutes (90 for +1:30); GMT or nothing for 0.";
  return r;
}

}  // namespace qv
