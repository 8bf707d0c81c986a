#include "observer/DaylightSavingTime.h"

#include <charconv>

namespace qv {

namespace {

constexpr std::size_t kRuleLength = 10;
constexpr std::size_t kLineLength = 32;

bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Reads columns [first, first + count) (1-based) of `text` as an integer within [lo, hi].
bool ColumnInRange(std::string_view text, std::size_t first, std::size_t count, int32_t lo,
                   int32_t hi) {
  int32_t v = 0;
  return ReadDSTInteger(text.substr(first - 1, count), v) && v >= lo && v <= hi;
}

// Zero-padded decimal with at least `digits` digits; the sign goes in front of the zeros.
std::string ZeroPadded(int32_t v, std::size_t digits) {
  const bool negative = v < 0;
  std::string magnitude = std::to_string(negative ? -static_cast<int64_t>(v) : v);
  if (magnitude.size() < digits) magnitude.insert(0, digits - magnitude.size(), '0');
  return negative ? "-" + magnitude : magnitude;
}

std::string PaddedRule(const std::string& rule) {
  std::string r = rule;
  if (r.size() < kRuleLength) r.append(kRuleLength - r.size(), ' ');
  return r;
}

}  // namespace

bool ReadDSTInteger(std::string_view text, int32_t& result) {
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  }
  int32_t v = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || ptr != end) return false;
  result = v;
  return true;
}

int32_t DSTRuleColumn(std::string_view rule, std::size_t first, std::size_t count) {
  int32_t v = 0;
  if (first == 0 || first - 1 >= rule.size()) return 0;
  return ReadDSTInteger(rule.substr(first - 1, count), v) ? v : 0;
}

bool IsValidDSTRule(std::string_view rule) {
  if (rule.size() != kRuleLength) return false;
  if (!ColumnInRange(rule, 2, 2, 0, 23)) return false;
  switch (rule[0]) {
    case '1':
      return ColumnInRange(rule, 6, 2, 1, 12) && ColumnInRange(rule, 4, 2, 1, 31);
    case '2': {
      const char occurrence = rule[3];
      const char offset = rule[7];
      return (occurrence == '-' || (occurrence >= '1' && occurrence <= '4')) &&
             ColumnInRange(rule, 5, 1, 0, 6) && ColumnInRange(rule, 6, 2, 1, 12) &&
             (offset == '#' || offset == '+' || offset == '-');
    }
    default:
      return false;
  }
}

int32_t DSTRuleMonth(std::string_view rule) {
  int32_t month = 0;
  if (!IsValidDSTRule(rule) || !ReadDSTInteger(rule.substr(5, 2), month)) return 0;
  return month;
}

std::string CutDSTComment(std::string_view line) {
  const std::size_t comment = line.find(';');
  if (comment != std::string_view::npos) line = line.substr(0, comment);
  while (!line.empty() && IsTrimmed(line.front())) line.remove_prefix(1);
  while (!line.empty() && IsTrimmed(line.back())) line.remove_suffix(1);
  return std::string(line);
}

std::vector<std::string_view> SplitDSTLines(std::string_view rules) {
  std::vector<std::string_view> lines;
  std::size_t begin = 0;
  for (std::size_t i = 0; i < rules.size(); ++i) {
    if (rules[i] != '\r' && rules[i] != '\n') continue;
    lines.push_back(rules.substr(begin, i - begin));
    if (rules[i] == '\r' && i + 1 < rules.size() && rules[i + 1] == '\n') ++i;
    begin = i + 1;
  }
  if (begin < rules.size()) lines.push_back(rules.substr(begin));
  return lines;
}

std::string FirstInvalidDSTLine(std::string_view rules) {
  for (std::string_view line : SplitDSTLines(rules)) {
    if (CutDSTComment(line).empty()) continue;
    TDaylightSavingTime rule;
    if (!ParseDSTLine(line, rule) || !IsValidDSTRule(rule.StartRule) || !IsValidDSTRule(rule.StopRule))
      return std::string(line);
  }
  return {};
}

bool ParseDSTLine(std::string_view line, TDaylightSavingTime& rule) {
  rule = TDaylightSavingTime{};
  const std::string text = CutDSTComment(line);
  if (text.size() != kLineLength) return false;
  const std::string_view t = text;
  TDaylightSavingTime parsed;
  if (!ReadDSTInteger(t.substr(20, 4), parsed.YearStart) ||
      !ReadDSTInteger(t.substr(24, 4), parsed.YearStop) ||
      !ReadDSTInteger(t.substr(28, 3), parsed.value))
    return false;
  parsed.StartRule = text.substr(0, kRuleLength);
  parsed.StopRule = text.substr(kRuleLength, kRuleLength);
  parsed.WholeYear = t[31] == '1';
  parsed.StartsInSecondHalfYear = !parsed.WholeYear && DSTRuleMonth(parsed.StartRule) > 6;
  rule = parsed;
  return true;
}

std::string FormatDSTLine(const TDaylightSavingTime& rule) {
  return PaddedRule(rule.StartRule) + PaddedRule(rule.StopRule) + ZeroPadded(rule.YearStart, 4) +
         ZeroPadded(rule.YearStop, 4) + ZeroPadded(rule.value, 3) + (rule.WholeYear ? "1" : "0");
}

bool DSTRuleAppliesToYear(const TDaylightSavingTime& rule, int32_t year) {
  if (rule.YearStart != 0 && year < rule.YearStart) return false;
  if (rule.YearStop != 0 && year > rule.YearStop) return false;
  return true;
}

}  // namespace qv
