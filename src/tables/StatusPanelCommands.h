#pragma once
// What a click on a panel of the status line runs: the command of the setting that the
// panel shows. Whether the command is available is decided by the command itself, as
// when it is chosen from the menu (CommandAvailability).
#include "tables/TableSettings.h"

namespace qv {

enum TPanelCommand {
  pcNone,
  pcBodySelection,
  pcTimeRange,
  pcTimeShiftMode,
  pcTimeScaleToggle,
  pcUTAndTimeShiftMode,  // switch to UT, then open the time-shift mode dialog
  pcDeltaT,
  pcEquinoxToggle,
  pcLocation,
  pcEclipseFilter,
  pcAzimuthModeToggle,
  pcRiseAndSet,
  pcRefraction
};

// The command of status panel 0..8 (the order of StatusPanels); pcNone for any other
// index. The time-scale panel of the local tables (types 7..11, always UT) opens the
// time-shift mode; elsewhere UT toggles to TD, and TD switches to UT and asks for the
// shift. The last panel is the rise/set settings in the rise/set table, else refraction.
TPanelCommand StatusPanelCommand(int panel, const TTableSettings& settings);

}  // namespace qv
