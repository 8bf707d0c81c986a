#pragma once
// One daylight-saving rule line and the 10-character change rules inside it.
//
// A rules text is a list of lines separated by line breaks; anything from ";" to the end
// of a line is a comment and blanks around a line are ignored. A rule line then has
// exactly 32 characters:
//   1-10  start rule (local standard time)      21-24  first year of validity, 0000 = open
//   11-20 stop rule (local daylight time)       25-28  last year of validity, 0000 = open
//   29-31 DST shift in minutes                  32     "1" = daylight saving all year round
// A change rule (10 characters): column 1 the kind, columns 2-3 the hour (00..23).
//   kind "1", fixed date:      columns 4-5 the day, 6-7 the month, 8-10 "###";
//   kind "2", weekday of month: column 4 the occurrence "1".."4" or "-" (last), column 5
//     the weekday "0" (Sunday) .. "6", columns 6-7 the month, column 8 the day offset
//     "-" (day before), "#" (none), "+" (day after), columns 9-10 "##".
// Example: "202-003###203-010###199600000600" = last Sunday of March 2:00 to last Sunday
// of October 3:00, from 1996 on, 60 minutes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct TDaylightSavingTime {
  std::string StartRule = "0##########";  // the 11-character text marks "no rule"
  std::string StopRule = "0##########";
  int32_t value = 0;                      // DST shift, minutes
  int32_t YearStart = 1980;               // first year of validity, 0 = open
  int32_t YearStop = 0;                   // last year of validity, 0 = open
  bool WholeYear = false;                 // daylight saving all year round
  bool StartsInSecondHalfYear = false;    // start month after June: the period spans New Year

  bool operator==(const TDaylightSavingTime&) const = default;
};

// Reads a decimal integer (optional sign, digits, nothing else). Returns false and leaves
// `result` alone when the text does not read as a 32-bit integer.
bool ReadDSTInteger(std::string_view text, int32_t& result);

// The integer in columns first .. first + count - 1 (1-based) of a change rule, 0 when it
// does not read as one. Meant for rules that passed IsValidDSTRule.
int32_t DSTRuleColumn(std::string_view rule, std::size_t first, std::size_t count);

// True for a well-formed 10-character change rule (see the header comment): kind, hour
// 0..23, day 1..31 and month 1..12 (kind 1) or occurrence, weekday 0..6, month 1..12 and
// offset (kind 2). The filler columns are not examined.
bool IsValidDSTRule(std::string_view rule);

// Month 1..12 of a valid change rule, 0 for an invalid one.
int32_t DSTRuleMonth(std::string_view rule);

// Parses one rule line: the comment from the first ";" is cut, the rest trimmed, and it
// must have exactly 32 characters with integer years and shift. The change rules are
// copied as they stand (they are checked when used). On failure `rule` becomes the empty
// record (both rules invalid) and false is returned.
bool ParseDSTLine(std::string_view line, TDaylightSavingTime& rule);

// The 32-character line of a record: rules padded with blanks to 10, years zero-padded to
// at least 4 digits, shift to at least 3 digits, then "1" or "0" for WholeYear.
std::string FormatDSTLine(const TDaylightSavingTime& rule);

// False when the year (historical numbering, as in TCalendarDate) lies before YearStart
// or after YearStop where these are set (non-zero); else true.
bool DSTRuleAppliesToYear(const TDaylightSavingTime& rule, int32_t year);

// One line with the comment (from the first ";") cut and blanks and control characters
// trimmed from both ends.
std::string CutDSTComment(std::string_view line);

// The lines of a rules text, split at CR LF, LF or CR, in order, as they stand.
std::vector<std::string_view> SplitDSTLines(std::string_view rules);

// The first line of a rules text that is neither empty, a comment nor a readable rule
// with valid start and stop rules, as it stands; "" when every line reads. A mistyped
// rule must be refused: taken, it would silently give no daylight saving.
std::string FirstInvalidDSTLine(std::string_view rules);

}  // namespace qv
