#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tables/StatusLine.h"
#include "time/DeltaTModel.h"

namespace qv {
namespace {

TTableSettings Settings(TTableType type, std::uint8_t body) {
  TTableSettings s;
  s.TableType = type;
  s.Body = body;
  return s;
}

TEST(StatusLine, PanelsOfATDTable) {
  TTableSettings s = Settings(ttPeriapsisAndApoapsis, 9);
  s.JDStart = 2415020.5;  // 1900.00
  s.JDStop = 2451544.5;   // 2000.00
  s.Equinox = eqJ2000;
  const TStatusPanels p = StatusPanels(s, TDeltaTModel());
  EXPECT_EQ(p, (TStatusPanels{"Moon", "1900.00 - 2000.00", "TD", "", "J2000", "", "", "", ""}));
}

TEST(StatusLine, PanelsOfALocalUTTable) {
  TTableSettings s = Settings(ttRCS, 10);
  s.TimeScale = kTimeScaleUT;
  s.TimeShiftMode = tsmSTZDST;
  s.TimeShift = 3600;
  s.RCSRange = {2011, 12, 3, 90, 2012, 2};
  s.AzimuthMode = amNorth;
  const TStatusPanels p = StatusPanels(s, TDeltaTModel());
  EXPECT_EQ(p[1], "Dec 2011-Feb 2012");
  EXPECT_EQ(p[2], "UT+1h *");
  EXPECT_EQ(p[4], "");  // no equinox for type 11
  EXPECT_EQ(p[5], "Berlin (Germany)");
  EXPECT_EQ(p[7], "N");
  // The rise and set table names its convention beside the refraction.
  EXPECT_EQ(p[8], "Refraction, program convention");
  s.TimeShiftMode = tsmNone;
  s.TimeShift = 0;
  EXPECT_EQ(StatusPanels(s, TDeltaTModel())[2], "UT\xC2\xB1" "0h");
  s.Refraction = false;
  EXPECT_EQ(StatusPanels(s, TDeltaTModel())[8], "program convention");
  s.RCSMode = amAlmanac;
  EXPECT_EQ(StatusPanels(s, TDeltaTModel())[8], "almanac convention");
  s.TableType = ttLE;
  EXPECT_EQ(StatusPanels(s, TDeltaTModel())[8], "");
  s.Refraction = true;
  EXPECT_EQ(StatusPanels(s, TDeltaTModel())[8], "Refraction");
}

TEST(StatusLine, RiseSetConventionInWords) {
  TTableSettings s = Settings(ttRCS, 10);
  s.Location.SetGeoElevation(2854);
  EXPECT_EQ(RiseSetConventionText(s), "program convention: geometric horizon, refraction at 20 \xC2\xB0" "C and 1010 hPa");
  s.RCSMode = amHorizonDip;
  EXPECT_EQ(RiseSetConventionText(s),
            "program convention: sea horizon, dip for 2854 m, refraction at 20 \xC2\xB0" "C and 1010 hPa");
  s.RCSMode = amCriticalAlt;
  EXPECT_EQ(RiseSetConventionText(s), "program convention: critical apparent altitude -0.25\xC2\xB0");
  s.RCSMode = amAlmanac;
  EXPECT_EQ(RiseSetConventionText(s), "almanac convention: upper limb 34' below the horizon, dip for 2854 m");
  s.TableType = ttLE;
  EXPECT_EQ(RiseSetConventionText(s), "");
}

TEST(StatusLine, DeltaTPanelOfAUTTable) {
  TTableSettings s = Settings(ttEquinoxesAndSolstices, 10);
  const TDeltaTModel model;  // built-in table on, no table file
  s.JDStart = 2341972.5;     // 1700
  s.JDStop = 2378496.5;      // 1800
  EXPECT_EQ(StatusPanels(s, model)[3], "");  // TD
  s.TimeScale = kTimeScaleUT;
  EXPECT_EQ(StatusPanels(s, model)[3], "internal");
}

// A rise/set table's rows are the days of its months, whatever JDStart..JDStop still
// hold from another table type: the Delta T panel describes those months.
TEST(StatusLine, DeltaTPanelOfARiseSetTableDescribesItsMonths) {
  const auto file = std::filesystem::temp_directory_path() / "qv_status_delta_t.txt";
  std::ofstream(file) << "1500 : 200\n1700 : 9\n";
  TDeltaTModel model;
  model.LoadDeltaTTable(file.string());
  TTableSettings s = Settings(ttRCS, 10);
  s.TimeScale = kTimeScaleUT;
  struct Case {
    TRCSRange months;
    double jdStart, jdStop;
    const char* panel;
  };
  const Case cases[] = {
      {{1700, 1, 12, 365, 1700, 12}, 2268923.5, 2305447.5, "internal"},  // range 1500..1600
      {{1550, 3, 2, 61, 1550, 4}, 2341972.5, 2378496.5, "qv_status_delta_t.txt"},  // range 1700..1800
      {{1619, 12, 2, 62, 1620, 1}, 2341972.5, 2378496.5, "qv_status_delta_t.txt / internal"},
  };
  for (const Case& c : cases) {
    s.RCSRange = c.months;
    s.JDStart = c.jdStart;
    s.JDStop = c.jdStop;
    EXPECT_EQ(StatusPanels(s, model)[3], c.panel) << c.months.YearStart;
  }
  std::filesystem::remove(file);
}

TEST(StatusLine, EclipseFilterPanel) {
  TEclipseFilterInfo f;
  EXPECT_EQ(EclipseFilterText(tt5MCSE, f), "");  // not filtered
  f.IsFiltered = true;
  EXPECT_EQ(EclipseFilterText(tt5MCSE, f), "[P,T,A,H]");
  EXPECT_EQ(EclipseFilterText(ttSE, f), "[P,T,A]");
  EXPECT_EQ(EclipseFilterText(tt5MCLE, f), "[N,P,T]");
  f.EclipseTypes = {false, true, false, true};
  f.Saros = "130,131";
  f.Magnitude = 0.5;
  EXPECT_EQ(EclipseFilterText(tt5MCSE, f), "[T,H], Saros: 130,131, Magnitude > 0.5000");
  EXPECT_EQ(EclipseFilterText(ttLE, f), "[P], Saros: 130,131, Magnitude > 0.5000");
  f.Magnitude = -3;
  EXPECT_EQ(EclipseFilterText(ttLE, f), "[P], Saros: 130,131");
  EXPECT_EQ(EclipseFilterText(ttGT, f), "");
}

TEST(StatusLine, CommandAvailabilityByTypeAndState) {
  TTableSettings s = Settings(ttEquinoxesAndSolstices, 10);
  TTableState state;
  TCommandAvailability a = CommandAvailability(s, state);
  EXPECT_TRUE(a.TimeScaleToggle);
  EXPECT_TRUE(a.TimeScaleChoice);
  EXPECT_FALSE(a.BodySelection);
  EXPECT_FALSE(a.TimeShiftMode);  // TD
  EXPECT_TRUE(a.Location);        // the place can be set in every time scale
  EXPECT_FALSE(a.TableCommands);  // no rows: print, export, copy, go-to and find unavailable
  EXPECT_FALSE(a.Find);

  s = Settings(ttSE, 10);
  s.TimeScale = kTimeScaleUT;
  state.HasData = true;
  a = CommandAvailability(s, state);
  EXPECT_FALSE(a.TimeScaleToggle);
  EXPECT_FALSE(a.TimeScaleChoice);
  EXPECT_TRUE(a.Refraction);
  EXPECT_TRUE(a.EclipseFilter);
  EXPECT_TRUE(a.Location);
  EXPECT_TRUE(a.TableCommands);
  EXPECT_FALSE(a.CreateDiagram);  // current column not plotable
  EXPECT_FALSE(a.HandOver);       // no sibling program
  state.CurrentColumnPlotable = true;
  state.SiblingPresent = true;
  a = CommandAvailability(s, state);
  EXPECT_TRUE(a.CreateDiagram);
  EXPECT_TRUE(a.Find);
  EXPECT_TRUE(a.HandOver);

  s = Settings(ttPeriapsisAndApoapsis, 4);
  a = CommandAvailability(s, state);
  EXPECT_TRUE(a.Equinox);
  EXPECT_TRUE(a.ReferenceFrame);
  EXPECT_FALSE(a.RiseSetSettings);
  s = Settings(ttRCS, 10);
  a = CommandAvailability(s, state);
  EXPECT_TRUE(a.RiseSetSettings);
  EXPECT_TRUE(a.AzimuthMode);
  EXPECT_FALSE(a.ReferenceFrame);
}

TEST(TableTypeDialog, TypeDefaultsAndStates) {
  TTableSettings s = Settings(ttPeriapsisAndApoapsis, 4);
  s.Equinox = eqJ2000;
  ApplyTableTypeDefaults(s, ttConjunctionsAndOppositions);
  EXPECT_EQ(s.Body, 4);  // allowed, kept
  EXPECT_EQ(s.Equinox, eqOfDate);
  ApplyTableTypeDefaults(s, ttConjunctionsAndElongations);
  EXPECT_EQ(s.Body, 1);  // Venus when not allowed
  ApplyTableTypeDefaults(s, ttGT);
  EXPECT_EQ(s.Body, 0);  // always Mercury
  EXPECT_EQ(s.TimeScale, kTimeScaleUT);
  ApplyTableTypeDefaults(s, ttPeriapsisAndApoapsis);
  EXPECT_EQ(s.Body, 0);  // Mercury is allowed for apsides
  ApplyTableTypeDefaults(s, ttEquinoxesAndSolstices);
  EXPECT_EQ(s.Body, 10);
  ApplyTableTypeDefaults(s, ttPeriapsisAndApoapsis);
  EXPECT_EQ(s.Body, 13);  // the Sun is not: the Earth
  EXPECT_EQ(TableTypeDialogStates(ttEquinoxesAndSolstices).Body, ssDisabled);
  EXPECT_EQ(TableTypeDialogStates(ttLE).TimeScale, ssFixed);
  EXPECT_EQ(TableTypeDialogStates(tt5MCSE).Filter, ssEditable);
  EXPECT_EQ(TableTypeDialogStates(ttTT).Equinox, ssHidden);
}

}  // namespace
}  // namespace qv
