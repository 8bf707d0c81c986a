#pragma once
// How instants of a Universal Time table are shifted into local time: not at all, by the
// mean local time of the observer's longitude, by the standard time zone of the place, or
// by the standard time zone and the daylight-saving rules of the place.
#include <cstdint>
#include <string>

#include "observer/ObserverData.h"

namespace qv {

enum TTimeShiftMode : int32_t {
  tsmNone = 0,    // "No time shift"
  tsmMLT = 1,     // "Mean local time"
  tsmSTZ = 2,     // "Standard time zone"
  tsmSTZDST = 3,  // "Standard time zone / DST"
};

// Time scale of a table: 0 = Dynamical Time, 1 = Universal Time.
inline constexpr int32_t kTimeScaleTD = 0;
inline constexpr int32_t kTimeScaleUT = 1;

// The shift of local time from the table's time scale, and whether the daylight-saving
// rules of the place apply on top of it.
struct TTimeShiftSetting {
  int32_t TimeShift = 0;  // seconds east of UT
  bool UseDST = false;

  bool operator==(const TTimeShiftSetting&) const = default;
};

// Dynamical Time (timeScale 0, or anything but 1) is never shifted. Universal Time:
// tsmNone 0, tsmMLT the observer's mean local time shift, tsmSTZ and tsmSTZDST the
// observer's standard time zone; DST only with tsmSTZDST.
TTimeShiftSetting TimeShiftForMode(int32_t timeScale, TTimeShiftMode mode,
                                   const TObserverData& observer);

// The caption of a mode ("No time shift", "Mean local time", "Standard time zone",
// "Standard time zone / DST"); empty for a value outside the enumeration.
std::string TimeShiftModeCaption(TTimeShiftMode mode);

// "TD" for time scale 0, "UT" for 1.
std::string TimeScaleText(int32_t timeScale);

// The time shift of the table settings overview: `shiftText` (the time shift as text),
// "±0h" when that is empty, followed by " / DST" in mode tsmSTZDST.
std::string TimeShiftOverviewText(const std::string& shiftText, TTimeShiftMode mode);

}  // namespace qv
