#include "observer/DSTRuleEditorModel.h"

#include <algorithm>
#include <cstdio>

#include "observer/DSTRuleText.h"
#include "observer/SearchFold.h"

namespace qv {

TChangeRuleControls DecodeChangeRule(const std::string& rule) {
  TChangeRuleControls c;
  if (!IsValidDSTRule(rule)) return c;
  c.Hour = DSTRuleColumn(rule, 2, 2);
  c.Month = DSTRuleColumn(rule, 6, 2);
  if (rule[0] == '1') {
    c.WeekdayKind = false;
    c.Day = DSTRuleColumn(rule, 4, 2);
  } else {
    c.WeekdayKind = true;
    c.Occurrence = rule[3] == '-' ? 4 : rule[3] - '1';
    c.Weekday = DSTRuleColumn(rule, 5, 1);
    c.Offset = rule[7] == '-' ? 0 : (rule[7] == '+' ? 2 : 1);
  }
  return c;
}

std::string EncodeChangeRule(const TChangeRuleControls& c) {
  char buffer[16];
  if (!c.WeekdayKind) {
    std::snprintf(buffer, sizeof buffer, "1%02d%02d%02d###", c.Hour, c.Day, c.Month);
  } else {
    const char occurrence = c.Occurrence >= 4 ? '-' : static_cast<char>('1' + c.Occurrence);
    const char offset = c.Offset == 0 ? '-' : (c.Offset == 2 ? '+' : '#');
    std::snprintf(buffer, sizeof buffer, "2%02d%c%d%02d%c##", c.Hour, occurrence, c.Weekday, c.Month, offset);
  }
  return buffer;
}

TDSTRuleEditorState LoadDSTRuleEditor(const std::string& description, const std::string& line) {
  TDaylightSavingTime rule;
  if (!ParseDSTLine(line, rule)) ParseDSTLine(NewDSTRuleLine, rule);
  TDSTRuleEditorState s;
  s.Description = description;
  s.WholeYear = rule.WholeYear;
  s.Start = DecodeChangeRule(rule.StartRule);
  s.Stop = DecodeChangeRule(rule.StopRule);
  s.Shift = rule.value;
  s.YearFrom = rule.YearStart;
  s.YearLimited = rule.YearStop != 0;
  s.YearTo = rule.YearStop != 0 ? rule.YearStop : rule.YearStart;
  return s;
}

std::string EncodeDSTRuleEditor(const TDSTRuleEditorState& s) {
  TDaylightSavingTime rule;
  rule.StartRule = EncodeChangeRule(s.Start);
  rule.StopRule = EncodeChangeRule(s.Stop);
  rule.YearStart = s.YearFrom;
  rule.YearStop = s.YearLimited ? s.YearTo : 0;
  rule.value = s.Shift;
  rule.WholeYear = s.WholeYear;
  return FormatDSTLine(rule);
}

std::string DSTRuleLineDescription(const std::string& line) {
  TDaylightSavingTime rule;
  if (!ParseDSTLine(line, rule)) return {};
  return DSTRuleSetText(rule);
}

bool DSTRuleMatches(const std::string& description, const std::string& searchText) {
  const std::string folded = FoldForSearch(description);
  const std::string key = FoldForSearch(searchText);
  std::size_t start = 0;
  while (start < key.size()) {
    const std::size_t end = std::min(key.find(' ', start), key.size());
    if (end > start && folded.find(key.substr(start, end - start)) == std::string::npos) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace qv
