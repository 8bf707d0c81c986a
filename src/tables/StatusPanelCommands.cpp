#include "tables/StatusPanelCommands.h"

namespace qv {

TPanelCommand StatusPanelCommand(int panel, const TTableSettings& settings) {
  switch (panel) {
    case 0: return pcBodySelection;
    case 1: return pcTimeRange;
    case 2:
      if (settings.TableType >= ttSE) return pcTimeShiftMode;
      return settings.TimeScale == kTimeScaleUT ? pcTimeScaleToggle : pcUTAndTimeShiftMode;
    case 3: return pcDeltaT;
    case 4: return pcEquinoxToggle;
    case 5: return pcLocation;
    case 6: return pcEclipseFilter;
    case 7: return pcAzimuthModeToggle;
    case 8: return settings.TableType == ttRCS || settings.TableType == ttTwilight ? pcRiseAndSet : pcRefraction;
    default: return pcNone;
  }
}

}  // namespace qv
