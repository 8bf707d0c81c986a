#include "observer/DSTRuleText.h"

#include "time/Calendars.h"

namespace qv {

namespace {

constexpr const char* kInvalidRule = "invalid rule";
constexpr const char* kLineBreak = "\r\n";

std::string OffsetText(char offset) {
  if (offset == '+') return "the day after  ";
  if (offset == '-') return "the day before ";
  return "";
}

std::string OccurrenceText(char occurrence) {
  switch (occurrence) {
    case '1': return "first ";
    case '2': return "second ";
    case '3': return "third ";
    case '4': return "fourth ";
    default: return "last ";
  }
}

std::string ValidityText(const TDaylightSavingTime& rule) {
  const std::string from = std::to_string(rule.YearStart);
  const std::string to = std::to_string(rule.YearStop);
  if (rule.YearStart == 0 && rule.YearStop == 0) return "Validity not limeted.";
  if (rule.YearStop == 0) return "Valid since " + from + ".";
  if (rule.YearStart == 0) return "Valid until " + to + ".";
  if (rule.YearStart == rule.YearStop) return "Valid in " + from + ".";
  return "Valid " + from + " - " + to + ".";
}

}  // namespace

std::string DSTRuleText(std::string_view rule) {
  if (!IsValidDSTRule(rule)) return kInvalidRule;
  const std::string month = MonthName(DSTRuleColumn(rule, 6, 2));
  std::string text;
  if (rule[0] == '1') {
    text = month + " " + std::to_string(DSTRuleColumn(rule, 4, 2));
  } else {
    text = OffsetText(rule[7]) + OccurrenceText(rule[3]) +
           WeekdayName(DSTRuleColumn(rule, 5, 1)) + " in " + month;
  }
  return text + " at " + std::to_string(DSTRuleColumn(rule, 2, 2)) + ":00 ";
}

std::string DSTRuleSetText(const TDaylightSavingTime& rule) {
  if (!IsValidDSTRule(rule.StartRule) || !IsValidDSTRule(rule.StopRule)) return kInvalidRule;
  std::string text = ValidityText(rule) + kLineBreak;
  if (rule.WholeYear) return text + "All year round DST.";
  return text + "DST starts: " + DSTRuleText(rule.StartRule) + "(local time)" + kLineBreak +
         "DST ends: " + DSTRuleText(rule.StopRule) + "(local daylight time)";
}

}  // namespace qv
