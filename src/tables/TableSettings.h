#pragma once
// The settings of a table (TTableSettings): type, body, time range, time scale and
// shift, observer, eclipse filter, rise/set settings and the display formats. The
// table engine holds one record; the table-type dialog edits a copy.
#include <array>
#include <cstdint>

#include "ephemeris/AltitudeMode.h"
#include "ephemeris/BodyCodes.h"
#include "observer/ObserverData.h"
#include "observer/TimeShiftMode.h"
#include "tables/EclipseFilterInfo.h"
#include "tables/EphemerisTypes.h"
#include "tables/TableTypes.h"
#include "tables/ValueFormats.h"
#include "time/Calendars.h"

namespace qv {

struct TTableSettings {
  TTableType TableType = ttEquinoxesAndSolstices;
  // Time range, Julian days (not used by ttRCS).
  double JDStart = 2415020.5;
  double JDStop = 2415020.5;
  std::uint8_t Body = bcSun;
  // 0 = Dynamical Time (TD), 1 = Universal Time (UT).
  std::int32_t TimeScale = kTimeScaleTD;
  TTimeShiftMode TimeShiftMode = tsmNone;
  // Seconds added to UT for display; derived from the mode, never set directly.
  std::int32_t TimeShift = 0;
  // Daylight saving applies; derived.
  bool UseDST = false;
  TEquinox Equinox = eqOfDate;
  TObserverData Location;
  TEclipseFilterInfo EclipseFilter;
  TReferenceFrame ReferenceFrame = rfEquatorial;
  TAzimuthMode AzimuthMode = amSouth;
  bool Refraction = true;
  TRCSRange RCSRange = {2011, 1, 12, 365, 2011, 12};
  TAltitudeMode RCSMode = amHorizon;
  // Critical altitude per body code 0..10 (the Moon and the Sun -0.25).
  std::array<double, 11> RCSCA = {0, 0, 0, 0, 0, 0, 0, 0, 0, -0.25, -0.25};
  TAngleFmt AngleFmt = afSexagesimal;
  TRAFmt RAFmt = rafHours;
  TTimeSpanFmt TimeSpanFmt = tsfDHMS;
  TSatelliteDistFmt MoonDistFmt = mdfKM;
  TTimeFmt TimeFmt = tfBoth;

  // The five display formats as one record.
  TDisplayFormats DisplayFormats() const {
    return {TimeFmt, AngleFmt, RAFmt, TimeSpanFmt, MoonDistFmt};
  }
};

}  // namespace qv
