#include <gtest/gtest.h>

#include "tables/StatusPanelToolTips.h"
#include "time/DeltaTModel.h"

namespace qv {
namespace {

TTableSettings CenturySettings(TTableType type, std::uint8_t body) {
  TTableSettings s;
  s.TableType = type;
  s.Body = body;
  s.JDStart = 2415020.5;
  s.JDStop = 2451544.5;
  return s;
}

std::string Tip(int panel, const TTableSettings& s) {
  return StatusPanelToolTip(panel, s, StatusPanels(s, TDeltaTModel()));
}

void ExpectHas(const std::string& tip, const std::string& part) {
  EXPECT_NE(tip.find(part), std::string::npos) << "\"" << tip << "\" lacks \"" << part << "\"";
}

// The time-scale panel says which time the table shows and what a click does, which
// differs between the tables that may be in TD and the local ones (always UT).
TEST(StatusPanelToolTips, TimeScalePanelSaysTheShiftAndTheClick) {
  TTableSettings s = CenturySettings(ttLunarPhases, 9);
  ExpectHas(Tip(2, s), "Dynamical Time (TD)");
  ExpectHas(Tip(2, s), "click to switch to Universal Time and choose the time shift.");

  s.TimeScale = kTimeScaleUT;
  s.TimeShiftMode = tsmSTZDST;
  s.TimeShift = -5 * 3600;
  ASSERT_EQ(StatusPanels(s, TDeltaTModel())[2], "UT-5h *");
  ExpectHas(Tip(2, s), "time zone UT-5h with daylight saving");
  ExpectHas(Tip(2, s), "click to switch to Dynamical Time (TD).");

  s.TableType = ttSE;
  ExpectHas(Tip(2, s), "click to change the time shift.");
  s.TimeShiftMode = tsmMLT;
  s.TimeShift = 3216;
  ExpectHas(Tip(2, s), "mean local time (UT+0h 53m 36s)");
  s.TimeShiftMode = tsmNone;
  s.TimeShift = 0;
  ExpectHas(Tip(2, s), "Universal Time (UT) without time shift");
}

TEST(StatusPanelToolTips, EachPanelNamesItsSettingAndCommand) {
  TTableSettings s = CenturySettings(ttRCS, 10);
  s.TimeScale = kTimeScaleUT;
  s.AzimuthMode = amSouth;
  ExpectHas(Tip(0, s), "The body of the table: Sun; click to choose the body.");
  ExpectHas(Tip(1, s), "The months of the table:");
  ExpectHas(Tip(1, s), "click to change the time range.");
  ExpectHas(Tip(3, s), "Delta T (TD - UT) from the program's built-in table; click to choose the Delta T table.");
  ExpectHas(Tip(5, s), "Observer: Berlin (Germany), 52\xC2\xB0");
  ExpectHas(Tip(5, s), "click to choose another place.");
  EXPECT_EQ(Tip(7, s),
            "Azimuths counted from the south through the west (astronomy); click to count azimuths from the north.");
  ExpectHas(Tip(8, s), "Refraction applied");
  ExpectHas(Tip(8, s), "click to choose the altitude of rise and set.");

  s.TableType = ttLE;
  s.Body = 9;
  ExpectHas(Tip(8, s), "click to change the refraction settings.");
  ExpectHas(Tip(0, s), "the only body of this table type");
}

TEST(StatusPanelToolTips, FilterAndEquinoxInWords) {
  TTableSettings s = CenturySettings(tt5MCLE, 9);
  s.EclipseFilter.IsFiltered = true;
  s.EclipseFilter.EclipseTypes = {false, true, true, true};
  s.EclipseFilter.Saros = "130,131";
  s.EclipseFilter.Magnitude = 0.5;
  EXPECT_EQ(Tip(6, s),
            "Eclipse filter on: only partial, total eclipses of the Saros series 130,131, umbral magnitude above "
            "0.5000; click to change the eclipse filter.");

  s = CenturySettings(ttPeriapsisAndApoapsis, 9);
  ExpectHas(Tip(4, s), "true equator and equinox of date; click to refer them to the equinox J2000.0.");
  s.Equinox = eqJ2000;
  ExpectHas(Tip(4, s), "J2000.0; click to refer them to the equinox of date.");
  s.TableType = ttLunarPhases;
  s.Equinox = eqOfDate;
  ExpectHas(Tip(4, s), "this table type offers no other equinox");
}

TEST(StatusPanelToolTips, EmptyOrUnknownPanelsHaveNone) {
  const TTableSettings s = CenturySettings(ttEquinoxesAndSolstices, 10);  // TD: no place, no Delta T
  for (int panel : {3, 4, 5, 6, 7, 8, -1, 9}) EXPECT_EQ(Tip(panel, s), "") << panel;
  TStatusPanels panels = StatusPanels(s, TDeltaTModel());
  panels[3] = "JPL HORIZONS / internal";
  TTableSettings ut = s;
  ut.TimeScale = kTimeScaleUT;
  ExpectHas(StatusPanelToolTip(3, ut, panels), "table file \"JPL HORIZONS\" before 1620 and from the built-in table after");
}

}  // namespace
}  // namespace qv
