#include "observer/TimeShiftMode.h"

namespace qv {

TTimeShiftSetting TimeShiftForMode(int32_t timeScale, TTimeShiftMode mode,
                                   const TObserverData& observer) {
  if (timeScale != kTimeScaleUT) return {};
  switch (mode) {
    case tsmMLT: return {observer.GetMeanLocalTimeShift(), false};
    case tsmSTZ: return {observer.GetStdTimeZone(), false};
    case tsmSTZDST: return {observer.GetStdTimeZone(), true};
    default: return {};
  }
}

std::string TimeShiftModeCaption(TTimeShiftMode mode) {
  switch (mode) {
    case tsmNone: return "No time shift";
    case tsmMLT: return "Mean local time";
    case tsmSTZ: return "Standard time zone";
    case tsmSTZDST: return "Standard time zone / DST";
  }
  return "";
}

std::string TimeScaleText(int32_t timeScale) { return timeScale == kTimeScaleUT ? "UT" : "TD"; }

std::string TimeShiftOverviewText(const std::string& shiftText, TTimeShiftMode mode) {
  std::string text = shiftText.empty() ? "\u00B1" "0h" : shiftText;
  if (mode == tsmSTZDST) text += " / DST";
  return text;
}

}  // namespace qv
