#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tables/EclipseFilter.h"

namespace qv {
namespace {

TEST(EclipseFilterTexts, SarosListsAreNormalisedOrRefused) {
  struct Case {
    const char* text;
    bool valid;
    const char* normalized;
  };
  const Case cases[] = {
      {" 130 , 131,132 ", true, "130,131,132"},
      {"", true, ""},
      {"   ", true, ""},
      {"-5", true, "-5"},
      {"130,,131", false, ""},
      {"130,", false, ""},
      {",130", false, ""},
      {"130;131", false, ""},
      {"13O", false, ""},
      {"130 131", false, ""},
      {"1.5", false, ""},
  };
  for (const Case& c : cases) {
    std::string normalized = "old";
    EXPECT_EQ(NormalizeSarosList(c.text, normalized), c.valid) << c.text;
    EXPECT_EQ(normalized, c.valid ? c.normalized : "old") << c.text;
  }
}

TEST(EclipseFilterTexts, MagnitudeTexts) {
  double magnitude = 0.3;
  EXPECT_TRUE(ReadFilterMagnitude(" 0.5 ", magnitude));
  EXPECT_EQ(magnitude, 0.5);
  EXPECT_TRUE(ReadFilterMagnitude("  ", magnitude));
  EXPECT_EQ(magnitude, -10.0);
  magnitude = 0.3;
  EXPECT_FALSE(ReadFilterMagnitude("0,5", magnitude));
  EXPECT_FALSE(ReadFilterMagnitude("big", magnitude));
  EXPECT_EQ(magnitude, 0.3);
  EXPECT_EQ(FilterMagnitudeText(0.5), "0.5000");
  EXPECT_EQ(FilterMagnitudeText(-2.5), "-2.5000");
  EXPECT_EQ(FilterMagnitudeText(-3), "");
  EXPECT_EQ(FilterMagnitudeText(-10), "");
}

TEST(EclipseFilterTexts, TypeListsByTableType) {
  EXPECT_EQ(EclipseFilterMode(tt5MCSE), 0);
  EXPECT_EQ(EclipseFilterMode(tt5MCLE), 1);
  EXPECT_EQ(EclipseFilterMode(ttSE), 2);
  EXPECT_EQ(EclipseFilterMode(ttLE), 3);
  EXPECT_EQ(EclipseFilterMode(ttGT), -1);
  EXPECT_EQ(EclipseFilterTypeNames(0), (std::vector<std::string>{"partial", "total", "annular", "hybrid"}));
  EXPECT_EQ(EclipseFilterTypeNames(3), (std::vector<std::string>{"penumbral", "partial", "total"}));
  EXPECT_EQ(EclipseFilterMagnitudeCaption(2), "Magnitude >");
  EXPECT_EQ(EclipseFilterMagnitudeCaption(1), "Mag. (umbral) >");

  TEclipseFilterInfo filter;
  EXPECT_TRUE(SelectEclipseFilterTypes(filter, 0, "Total, hybrid"));
  EXPECT_EQ(filter.EclipseTypes, (std::array<bool, 4>{false, true, false, true}));
  EXPECT_TRUE(SelectEclipseFilterTypes(filter, 1, "none"));
  EXPECT_EQ(filter.EclipseTypes, (std::array<bool, 4>{false, false, false, false}));
  filter.EclipseTypes = {true, true, true, true};
  EXPECT_FALSE(SelectEclipseFilterTypes(filter, 2, "partial,hybrid"));  // not listed for ttSE
  EXPECT_EQ(filter.EclipseTypes, (std::array<bool, 4>{true, true, true, true}));
}

TEST(EclipseFilterDialog, LoadEditAndOK) {
  TEclipseFilterDlg dlg;
  dlg.SetMode(1);
  ASSERT_EQ(dlg.GetTypeNames().size(), 3u);
  EXPECT_EQ(dlg.GetMagnitudeCaption(), "Mag. (umbral) >");
  TEclipseFilterInfo filter;
  filter.Saros = "130";
  dlg.SetEclipseFilter(filter);
  EXPECT_FALSE(dlg.ControlsEnabled());
  EXPECT_EQ(dlg.GetMagnitudeText(), "");

  dlg.ClickFiltered(true);
  EXPECT_TRUE(dlg.ControlsEnabled());
  dlg.SetSarosText("131 , 132");
  dlg.SetMagnitudeText("0.5");
  dlg.SetTypeChecked(0, false);
  std::vector<std::string> messages;
  ASSERT_TRUE(dlg.OK(messages));
  EXPECT_TRUE(messages.empty());
  const TEclipseFilterInfo& result = dlg.GetEclipseFilter();
  EXPECT_TRUE(result.IsFiltered);
  EXPECT_EQ(result.Saros, "131,132");
  EXPECT_EQ(dlg.GetSarosText(), "131,132");
  EXPECT_EQ(result.Magnitude, 0.5);
  EXPECT_EQ(dlg.GetMagnitudeText(), "0.5000");
  // Mode 1 lists three types: the fourth keeps its value.
  EXPECT_EQ(result.EclipseTypes, (std::array<bool, 4>{false, true, true, true}));
}

TEST(EclipseFilterDialog, BothChecksRunAndKeepOldValues) {
  TEclipseFilterDlg dlg;
  TEclipseFilterInfo filter;
  filter.IsFiltered = true;
  filter.Saros = "130";
  filter.Magnitude = 0.25;
  dlg.SetEclipseFilter(filter);
  dlg.SetSarosText("130,");
  dlg.SetMagnitudeText("x");
  std::vector<std::string> messages;
  EXPECT_FALSE(dlg.OK(messages));
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], "Invalid input (Saros number or Saros number list): 130,");
  EXPECT_EQ(messages[1], "Invalid input (magnitude value): x");
  EXPECT_EQ(dlg.GetEclipseFilter().Saros, "130");
  EXPECT_EQ(dlg.GetEclipseFilter().Magnitude, 0.25);

  // Clearing "Filtered" resets the filter but not what the controls show.
  dlg.ClickFiltered(false);
  EXPECT_EQ(dlg.GetEclipseFilter(), TEclipseFilterInfo{});
  EXPECT_EQ(dlg.GetSarosText(), "130,");
}

}  // namespace
}  // namespace qv
