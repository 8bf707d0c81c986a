#include "tables/StatusLine.h"

#include <utility>

#include "time/CalendarLabels.h"
#include "time/Calendars.h"
#include "time/DeltaTDetermination.h"
#include "time/DurationText.h"
#include "time/NumberText.h"

namespace qv {

namespace {

bool IsOneOf(TTableType type, std::initializer_list<TTableType> types) {
  for (TTableType t : types)
    if (t == type) return true;
  return false;
}

bool IsUT(const TTableSettings& s) { return s.TimeScale == kTimeScaleUT; }

// The span whose Delta T sources the status line describes. A rise/set table ignores
// JDStart..JDStop: its rows are the days of its months, from 0:00 of the first day to
// the end of the last.
std::pair<Extended, Extended> DeltaTSpan(const TTableSettings& s) {
  if (!UsesMonthRange(s.TableType)) return {s.JDStart, s.JDStop};
  TCalendarDate first;
  first.Year = AstronomicalToHistoricalYear(s.RCSRange.YearStart);
  first.Month = s.RCSRange.MonthStart;
  first.Day = 1;
  first.Hour = first.Minute = first.Second = 0;
  first.TimeShift = 0;
  const Extended start = CalendarDateToJD(first);
  return {start, start + s.RCSRange.NumDays};
}

}  // namespace

std::string EclipseFilterText(TTableType type, const TEclipseFilterInfo& filter) {
  if (!filter.IsFiltered || !IsOneOf(type, {tt5MCSE, tt5MCLE, ttSE, ttLE})) return {};
  const bool solar = type == tt5MCSE || type == ttSE;
  const char* const letters[4] = {solar ? "P" : "N", solar ? "T" : "P", solar ? "A" : "T", "H"};
  const int count = type == tt5MCSE ? 4 : 3;
  std::string selected;
  for (int i = 0; i < count; ++i)
    if (filter.EclipseTypes[static_cast<size_t>(i)])
      selected += (selected.empty() ? "" : ",") + std::string(letters[i]);
  std::string text = "[" + selected + "]";
  if (!filter.Saros.empty()) text += ", Saros: " + filter.Saros;
  if (filter.Magnitude > -3) text += ", Magnitude > " + FormatFixed(filter.Magnitude, 4);
  return text;
}

std::string TimeRangeText(const TTableSettings& settings) {
  if (UsesMonthRange(settings.TableType)) return MonthRangeText(settings.RCSRange);
  return FormatFixed(JDToEpoch(settings.JDStart), 2) + " - " +
         FormatFixed(JDToEpoch(settings.JDStop), 2);
}

std::string RiseSetConventionText(const TTableSettings& s) {
  if (s.TableType != ttRCS) return {};
  const TObserverData& place = s.Location;
  const std::string dip = "dip for " + FormatFixed(place.GetGeoElevation(), 0) + " m";
  const std::string weather = "refraction at " + FormatFixed(place.GetTemperature(), 0) + " \xC2\xB0" "C and " +
                              FormatFixed(place.GetPressure(), 0) + " hPa";
  switch (s.RCSMode) {
    case amAlmanac: return "almanac convention: upper limb 34' below the horizon, " + dip;
    case amHorizonDip: return "program convention: sea horizon, " + dip + ", " + weather;
    case amCriticalAlt: {
      const double altitude = s.Body < s.RCSCA.size() ? s.RCSCA[s.Body] : 0.0;
      return "program convention: critical apparent altitude " + FormatFixed(altitude, 2) + "\xC2\xB0";
    }
    case amHorizon: break;
  }
  return "program convention: geometric horizon, " + weather;
}

std::string EmptyTableText(const TTableSettings& s) {
  const std::string range = TimeRangeText(s);
  const bool eclipses = IsOneOf(s.TableType, {tt5MCSE, tt5MCLE, ttSE, ttLE});
  const std::string filter = EclipseFilterText(s.TableType, s.EclipseFilter);
  if (eclipses && !filter.empty()) return "No eclipse of " + range + " matches the filter " + filter + ".";
  if ((s.TableType == ttSE || s.TableType == ttLE) && !s.Location.GetPlace().empty())
    return "No eclipse of " + range + " can be seen from " + s.Location.GetPlace() + ".";
  return "No event in " + range + ".";
}

TStatusPanels StatusPanels(const TTableSettings& s, const TDeltaTModel& deltaT) {
  TStatusPanels panels;
  const TTableType type = s.TableType;
  panels[0] = BodyName(s.Body);
  panels[1] = TimeRangeText(s);
  if (IsUT(s)) {
    const std::string shift = TimeShiftText(s.TimeShift);
    panels[2] = "UT" + (shift.empty() ? std::string("\xC2\xB1" "0h") : shift);
    if (s.TimeShiftMode == tsmSTZDST) panels[2] += kDSTMark;
  } else {
    panels[2] = "TD";
  }
  const auto [deltaTStart, deltaTEnd] = DeltaTSpan(s);
  panels[3] = DeltaTDeterminationText(deltaT, s.TimeScale, deltaTStart, deltaTEnd);
  if (IsOneOf(type, {ttPeriapsisAndApoapsis, ttConjunctionsAndElongations,
                     ttConjunctionsAndOppositions, ttLunarPhases}))
    panels[4] = s.Equinox == eqJ2000 ? "J2000" : "of date";
  if (IsUT(s)) panels[5] = s.Location.GetPlace();
  panels[6] = EclipseFilterText(type, s.EclipseFilter);
  if (type == ttRCS) panels[7] = s.AzimuthMode == amNorth ? "N" : "S";
  // The rise and set table names the convention in force beside the refraction.
  if (type == ttRCS)
    panels[8] = std::string(s.Refraction ? "Refraction, " : "") +
                (s.RCSMode == amAlmanac ? "almanac convention" : "program convention");
  if (s.Refraction && IsOneOf(type, {ttSE, ttLE, ttTT, ttTwilight})) panels[8] = "Refraction";
  return panels;
}

TCommandAvailability CommandAvailability(const TTableSettings& s, const TTableState& state) {
  const TTableType type = s.TableType;
  const bool local = IsLocalTableType(type);
  TCommandAvailability a;
  a.TimeScaleToggle = type <= tt5MCLE;
  a.TimeScaleChoice = !local;
  a.BodySelection = type >= ttPeriapsisAndApoapsis;
  a.Equinox = type == ttPeriapsisAndApoapsis;
  a.ReferenceFrame = type >= ttPeriapsisAndApoapsis && type <= ttLunarPhases;
  a.TimeShiftMode = IsUT(s);
  // The place is the user's to set at any time: a TD table does not use it, but the
  // next UT or local table does, and a new user has to be able to find where.
  a.Location = true;
  a.Refraction = local;
  a.RiseSetSettings = type == ttRCS || type == ttTwilight;
  a.AzimuthMode = type == ttRCS;
  a.EclipseFilter = type >= tt5MCSE && type <= ttLE;
  a.Regression = state.ChartAxesChosen;
  a.TableCommands = state.HasData;
  a.CreateDiagram = state.HasData && state.CurrentColumnPlotable;
  a.Find = a.CreateDiagram;
  // The twilight table has no event of one body to hand over.
  a.HandOver = state.HasData && state.SiblingPresent && type != ttTwilight;
  a.CheckedJ2000 = s.Equinox == eqJ2000;
  a.CheckedEcliptical = s.ReferenceFrame == rfEcliptical;
  a.CheckedUT = IsUT(s);
  a.CheckedNorth = s.AzimuthMode == amNorth;
  return a;
}

TTableTypeDialogStates TableTypeDialogStates(TTableType type) {
  switch (type) {
    case ttEquinoxesAndSolstices: return {ssDisabled, ssHidden, ssEditable, ssHidden};
    case ttPeriapsisAndApoapsis: return {ssEditable, ssEditable, ssEditable, ssHidden};
    case ttConjunctionsAndElongations:
    case ttConjunctionsAndOppositions: return {ssEditable, ssFixed, ssEditable, ssHidden};
    case ttLunarPhases: return {ssFixed, ssFixed, ssEditable, ssHidden};
    case tt5MCSE:
    case tt5MCLE: return {ssFixed, ssHidden, ssEditable, ssEditable};
    case ttSE:
    case ttLE: return {ssFixed, ssHidden, ssFixed, ssEditable};
    case ttGT: return {ssEditable, ssHidden, ssEditable, ssHidden};
    case ttTT:
    case ttRCS: return {ssEditable, ssHidden, ssFixed, ssHidden};
    case ttTwilight: return {ssFixed, ssHidden, ssFixed, ssHidden};
  }
  return {ssHidden, ssHidden, ssHidden, ssHidden};
}

void ApplyTableTypeDefaults(TTableSettings& settings, TTableType type) {
  settings.TableType = type;
  settings.Body = TableTypeBodyOnSelection(type, settings.Body);
  if (type != ttPeriapsisAndApoapsis) settings.Equinox = eqOfDate;
  if (type >= ttSE) settings.TimeScale = kTimeScaleUT;
}

}  // namespace qv
