#pragma once
// State of the rule editor ("Daylight Savings Time Rule") without the widgets: a rule
// line decoded into the editor's controls and encoded back on OK, and the texts and
// questions of the rules list.
#include <string>

#include "observer/DaylightSavingTime.h"

namespace qv {

// The line and description a new rule starts with: first Sunday of March 2:00 to first
// Sunday of October 2:00, from 2000, 60 minutes.
inline constexpr const char* NewDSTRuleLine = "2021003###2021010###200000000600";
inline constexpr const char* NewDSTRuleDescription = "New Daylight Savings Time Rule";
inline constexpr const char* EditDSTRuleQuestion =
    "Changes in the selected Daylight Savings Time rule will affect all connected places.\r\n"
    "Do you wish to continue?";
inline constexpr const char* DeleteDSTRuleQuestion =
    "Deleting the selected Daylight Savings Time rule will affect all connected places.\r\n"
    "Do you wish to continue?";

// One change rule as the editor shows it.
struct TChangeRuleControls {
  bool WeekdayKind = true;  // "rule defined by a weekday of a given month"
  int Hour = 2;             // 0..23
  int Day = 1;              // 1..31 (date kind)
  int Month = 3;            // 1..12
  int Occurrence = 0;       // 0..3 first..fourth, 4 last
  int Weekday = 0;          // 0 = Sunday
  int Offset = 1;           // 0 day before, 1 no offset, 2 day after

  bool operator==(const TChangeRuleControls&) const = default;
};

struct TDSTRuleEditorState {
  std::string Description;
  int Shift = 60;            // minutes, 0..240 in steps of 30
  int YearFrom = 2000;       // 1900..4000
  bool YearLimited = false;  // the "to" year is used
  int YearTo = 2000;
  bool WholeYear = false;
  TChangeRuleControls Start;
  TChangeRuleControls Stop;
};

// Decodes a 10-character change rule (an invalid one gives the defaults).
TChangeRuleControls DecodeChangeRule(const std::string& rule);
// "1" hour day month "###" or "2" hour occurrence weekday month offset "##".
std::string EncodeChangeRule(const TChangeRuleControls& controls);

// The editor loaded with a description and a rule line; a line that does not read is
// replaced by the new-rule line.
TDSTRuleEditorState LoadDSTRuleEditor(const std::string& description, const std::string& line);
// The 32-character line of the editor's state (FormatDSTLine of the edited record).
std::string EncodeDSTRuleEditor(const TDSTRuleEditorState& state);

// The description shown under the rules list: DSTRuleSetText of the line, or empty when
// the line does not read (the shown text then stays as it was).
std::string DSTRuleLineDescription(const std::string& line);

// Whether a rule's description holds every word of a search text, anywhere in it and
// whatever the case and accents ("spain" finds "Germany, Spain, Italy, ..."). A blank
// text matches every rule.
bool DSTRuleMatches(const std::string& description, const std::string& searchText);

}  // namespace qv
