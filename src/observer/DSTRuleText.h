#pragma once
// English descriptions of daylight-saving rules, as shown in the rule lists and editors.
#include <string>
#include <string_view>

#include "observer/DaylightSavingTime.h"

namespace qv {

// One change rule in words, ending with a blank: "March 25 at 2:00 ",
// "last Sunday in March at 2:00 ", "the day before first Saturday in April at 0:00 ",
// "the day after  second Monday in May at 1:00 " (two blanks after "after").
// An invalid rule gives "invalid rule".
std::string DSTRuleText(std::string_view rule);

// A rule line in words: the validity ("Validity not limeted.", "Valid since 1996.",
// "Valid until 2005.", "Valid 1996 - 2005.", "Valid in 2000."), CR LF, then
// "All year round DST." or "DST starts: <start>(local time)" CR LF
// "DST ends: <stop>(local daylight time)". "invalid rule" when a change rule is invalid.
std::string DSTRuleSetText(const TDaylightSavingTime& rule);

}  // namespace qv
