#pragma once
// The nine panels of the status line and the availability of the main window's
// commands, as pure functions of the table settings and the state of the table, so
// that the desktop window, the command line and the tests share them.
#include <array>
#include <string>

#include "tables/TableSettings.h"

namespace qv {

// Mark appended to the time scale panel in the daylight-saving mode, and to the
// times shown in daylight-saving time.
inline constexpr const char* kDSTMark = " *";

class TDeltaTModel;

// The filter panel: for types 5..8 with the filter on, "[P,T,A]" with the letters
// of the selected types, ", Saros: ..." and ", Magnitude > 0.5000"; else empty.
std::string EclipseFilterText(TTableType type, const TEclipseFilterInfo& filter);

// Panel texts 0..8: body, time range, time scale, Delta T sources (of `deltaT` for
// the time range), equinox, place, eclipse filter, azimuth mode, refraction.
using TStatusPanels = std::array<std::string, 9>;
TStatusPanels StatusPanels(const TTableSettings& settings, const TDeltaTModel& deltaT);

// Width of a status panel: its text plus 10 pixels, 0 when empty (text width by the
// caller's font).
inline int StatusPanelWidth(const std::string& text, int textWidth) {
  return text.empty() ? 0 : textWidth + 10;
}

// State of the table besides its settings.
struct TTableState {
  bool HasData = false;
  bool CurrentColumnPlotable = false;  // the grid's current column is a plotable column
  bool ChartAxesChosen = false;        // the chart has both axes chosen
  bool SiblingPresent = false;         // the sibling program is installed
};

struct TCommandAvailability {
  bool TimeScaleToggle = false;
  bool TimeScaleChoice = false;  // the TD and UT choices
  bool BodySelection = false;
  bool Equinox = false;
  bool ReferenceFrame = false;
  bool TimeShiftMode = false;
  bool Location = false;
  bool Refraction = false;
  bool RiseSetSettings = false;
  bool AzimuthMode = false;
  bool EclipseFilter = false;
  bool Regression = false;
  // Print, export, copy, select row/column/all, go to first/last row, go to, find again.
  bool TableCommands = false;
  bool CreateDiagram = false;
  bool Find = false;
  bool HandOver = false;
  // Check marks.
  bool CheckedJ2000 = false;
  bool CheckedEcliptical = false;
  bool CheckedUT = false;
  bool CheckedNorth = false;
};

TCommandAvailability CommandAvailability(const TTableSettings& settings, const TTableState& state);

// States of a setting in the table-type dialog.
enum TSettingState { ssEditable, ssDisabled, ssFixed, ssHidden };

struct TTableTypeDialogStates {
  TSettingState Body;
  TSettingState Equinox;
  TSettingState TimeScale;
  TSettingState Filter;
};

TTableTypeDialogStates TableTypeDialogStates(TTableType type);

// Selecting a type in the table-type dialog: its body (fixed or when the current one
// is not allowed), equinox of date except for type 1, UT for types 7..11.
void ApplyTableTypeDefaults(TTableSettings& settings, TTableType type);

// What the grid and the status line say when a calculated table has no rows: "No
// eclipse of 2000.00 - 2100.00 matches the filter [T], Saros: 200." when the eclipse
// filter is on, "No eclipse of RANGE can be seen from PLACE." for the local eclipse
// tables, else "No event in RANGE.".
std::string EmptyTableText(const TTableSettings& settings);

// The rise and set convention in force for ttRCS, in words: "almanac convention: upper
// limb 34' below the horizon, dip for 2854 m", "program convention: geometric horizon,
// refraction at 20 °C and 1010 hPa", "... sea horizon, dip for 665 m, refraction at ...",
// "... critical apparent altitude -0.25°" (the body's); empty for other types.
std::string RiseSetConventionText(const TTableSettings& settings);

// The time range as two decimal years with 2 decimals, "1900.00 - 2000.00"; for
// ttRCS the month range ("Jan-Dec 2011").
std::string TimeRangeText(const TTableSettings& settings);

}  // namespace qv
