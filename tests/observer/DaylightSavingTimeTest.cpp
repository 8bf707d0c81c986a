#include "observer/DaylightSavingTime.h"

#include <gtest/gtest.h>

#include <string>

#include "observer/DSTRuleText.h"

namespace qv {
namespace {

constexpr const char* kEuropeanLine = "202-003###203-010###199600000600";

TEST(DSTRule, Validity) {
  struct Case {
    const char* rule;
    bool valid;
    int32_t month;
  };
  const Case cases[] = {
      {"202-003###", true, 3},   {"203-010###", true, 10},  {"1022503###", true, 3},
      {"1000112###", true, 12},  {"2231601+##", true, 1},   {"20014099##", false, 0},  // offset 9
      {"2001409-##", true, 9},   {"2001409+##", true, 9},   {"2044503###", true, 3},
      {"224-003###", false, 0},  // hour 24
      {"202-703###", false, 0},  // weekday 7
      {"202-013###", false, 0},  // month 13
      {"202-000###", false, 0},  // month 0
      {"2020003###", false, 0},  // occurrence 0
      {"2025003###", false, 0},  // occurrence 5
      {"1023203###", false, 0},  // day 32
      {"1020003###", false, 0},  // day 0
      {"10225x3###", false, 0},  // month not a number
      {"1x22503###", false, 0},  // hour not a number
      {"302-003###", false, 0},  // kind 3
      {"202-003##", false, 0},   // 9 characters
      {"202-003####", false, 0},  // 11 characters
      {"0##########", false, 0},  // the empty record's rule
      {"", false, 0},
      {"1022503abc", true, 3},  // filler columns are not examined
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsValidDSTRule(c.rule), c.valid) << '"' << c.rule << '"';
    EXPECT_EQ(DSTRuleMonth(c.rule), c.month) << '"' << c.rule << '"';
  }
}

TEST(DSTLine, ParsesTheDefaultLine) {
  TDaylightSavingTime r;
  ASSERT_TRUE(ParseDSTLine(kEuropeanLine, r));
  EXPECT_EQ(r.StartRule, "202-003###");
  EXPECT_EQ(r.StopRule, "203-010###");
  EXPECT_EQ(r.YearStart, 1996);
  EXPECT_EQ(r.YearStop, 0);
  EXPECT_EQ(r.value, 60);
  EXPECT_FALSE(r.WholeYear);
  EXPECT_FALSE(r.StartsInSecondHalfYear);
  EXPECT_EQ(FormatDSTLine(r), kEuropeanLine);
}

TEST(DSTLine, CommentsBlanksAndFlags) {
  TDaylightSavingTime r;
  ASSERT_TRUE(ParseDSTLine("  \t202-003###203-010###199600000600   ; EU ; since 1996 ", r));
  EXPECT_EQ(r.YearStart, 1996);
  // Southern hemisphere: first Sunday of October to first Sunday of April.
  ASSERT_TRUE(ParseDSTLine("2021010###2031004###200820120301", r));
  EXPECT_TRUE(r.WholeYear);
  EXPECT_FALSE(r.StartsInSecondHalfYear) << "all year round is never split at New Year";
  ASSERT_TRUE(ParseDSTLine("2021010###2031004###200820120300", r));
  EXPECT_FALSE(r.WholeYear);
  EXPECT_TRUE(r.StartsInSecondHalfYear);
  EXPECT_EQ(r.value, 30);
  EXPECT_EQ(r.YearStop, 2012);
  // Column 32 other than "1" is "not all year".
  ASSERT_TRUE(ParseDSTLine("202-003###203-010###19960000060x", r));
  EXPECT_FALSE(r.WholeYear);
  // Rules are copied as they stand; invalid ones are only refused where they are used.
  ASSERT_TRUE(ParseDSTLine("245-003###203-010###199600000600", r));
  EXPECT_EQ(r.StartRule, "245-003###");
}

TEST(DSTLine, UnreadableLinesFailAndGiveTheEmptyRecord) {
  const std::string lines[] = {
      "202-003###203-010###19960000060",    // 31 characters
      "202-003###203-010###1996000006000",  // 33 characters
      "202-003###203-010###19x600000600",   // letters in the first year
      "202-003###203-010###1996abcd0600",   // letters in the last year
      "202-003###203-010###1996000006 0",   // blank inside the shift
      "",
      "; only a comment",
  };
  const TDaylightSavingTime empty;
  for (const std::string& line : lines) {
    TDaylightSavingTime r;
    r.value = 99;
    EXPECT_FALSE(ParseDSTLine(line, r)) << '"' << line << '"';
    EXPECT_EQ(r, empty) << '"' << line << '"';
    EXPECT_EQ(DSTRuleSetText(r), "invalid rule");
  }
  EXPECT_EQ(empty.StartRule, "0##########");
  EXPECT_EQ(empty.YearStart, 1980);
}

TEST(DSTLine, FormatPadsEveryField) {
  TDaylightSavingTime r;
  r.StartRule = "1022503";
  r.StopRule = "2031004###";
  r.YearStart = 5;
  r.YearStop = 12345;
  r.value = 7;
  r.WholeYear = true;
  EXPECT_EQ(FormatDSTLine(r), "1022503   2031004###000512345007" "1");
  TDaylightSavingTime parsed;
  r.YearStop = 2012;
  ASSERT_TRUE(ParseDSTLine(FormatDSTLine(r), parsed));
  EXPECT_EQ(parsed.StartRule, "1022503   ");
  EXPECT_EQ(parsed.YearStart, 5);
  EXPECT_EQ(parsed.value, 7);
}

TEST(DSTLine, AppliesToYear) {
  TDaylightSavingTime r;
  r.YearStart = 1996;
  r.YearStop = 0;
  EXPECT_FALSE(DSTRuleAppliesToYear(r, 1995));
  EXPECT_TRUE(DSTRuleAppliesToYear(r, 1996));
  EXPECT_TRUE(DSTRuleAppliesToYear(r, 2999));
  r.YearStart = 0;
  r.YearStop = 2000;
  EXPECT_TRUE(DSTRuleAppliesToYear(r, -500));
  EXPECT_TRUE(DSTRuleAppliesToYear(r, 2000));
  EXPECT_FALSE(DSTRuleAppliesToYear(r, 2001));
  r.YearStart = 2000;
  EXPECT_TRUE(DSTRuleAppliesToYear(r, 2000));
  EXPECT_FALSE(DSTRuleAppliesToYear(r, 1999));
}

TEST(DSTLine, SplitsRulesTextAtAnyLineBreak) {
  const auto lines = SplitDSTLines("a\r\nb\nc\rd\r\n\r\ne");
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "a");
  EXPECT_EQ(lines[3], "d");
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5], "e");
  EXPECT_TRUE(SplitDSTLines("").empty());
}

TEST(DSTRuleText, DescribesChangeRules) {
  struct Case {
    const char* rule;
    const char* text;
  };
  const Case cases[] = {
      {"202-003###", "last Sunday in March at 2:00 "},
      {"203-010###", "last Sunday in October at 3:00 "},
      {"1022503###", "March 25 at 2:00 "},
      {"1230112###", "December 1 at 23:00 "},
      {"2001604-##", "the day before first Saturday in April at 0:00 "},
      {"2012105+##", "the day after  second Monday in May at 1:00 "},
      {"2113511###", "third Friday in November at 11:00 "},
      {"2004301###", "fourth Wednesday in January at 0:00 "},
      {"224-003###", "invalid rule"},
      {"", "invalid rule"},
  };
  for (const Case& c : cases) EXPECT_EQ(DSTRuleText(c.rule), c.text) << c.rule;
}

TEST(DSTRuleText, DescribesRuleLines) {
  TDaylightSavingTime r;
  ASSERT_TRUE(ParseDSTLine(kEuropeanLine, r));
  EXPECT_EQ(DSTRuleSetText(r),
            "Valid since 1996.\r\n"
            "DST starts: last Sunday in March at 2:00 (local time)\r\n"
            "DST ends: last Sunday in October at 3:00 (local daylight time)");
  struct Case {
    int32_t from, to;
    const char* validity;
  };
  const Case cases[] = {{0, 0, "Validity not limeted."},
                        {0, 2005, "Valid until 2005."},
                        {1996, 2005, "Valid 1996 - 2005."},
                        {2000, 2000, "Valid in 2000."}};
  for (const Case& c : cases) {
    r.YearStart = c.from;
    r.YearStop = c.to;
    EXPECT_EQ(DSTRuleSetText(r).substr(0, DSTRuleSetText(r).find('\r')), c.validity);
  }
  r.WholeYear = true;
  EXPECT_EQ(DSTRuleSetText(r), "Valid in 2000.\r\nAll year round DST.");
  r.StopRule = "224-003###";
  EXPECT_EQ(DSTRuleSetText(r), "invalid rule");
}

}  // namespace
}  // namespace qv
