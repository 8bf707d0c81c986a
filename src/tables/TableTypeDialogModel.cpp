#include "tables/TableTypeDialogModel.h"

#include <cmath>

#include "tables/TableEngine.h"
#include "time/DurationText.h"

namespace qv {

TTableTypeDialogModel::TTableTypeDialogModel(const TTableSettings& engineSettings)
    : FSettings(engineSettings) {
  SelectType(engineSettings.TableType);
  FSettings.Body = engineSettings.Body;
  FSettings.Equinox = engineSettings.Equinox;
  FSettings.JDStart = engineSettings.JDStart;
  FSettings.JDStop = engineSettings.JDStop;
  FSettings.RCSRange = engineSettings.RCSRange;
  FSettings.TimeScale = engineSettings.TimeScale;
  FSettings.TimeShiftMode = engineSettings.TimeShiftMode;
  FSettings.Location.Assign(engineSettings.Location);
  FSettings.EclipseFilter = engineSettings.EclipseFilter;
  ApplyTimeShiftRule();
}

void TTableTypeDialogModel::ApplyTimeShiftRule() {
  const TTimeShiftSetting shift =
      TimeShiftForMode(FSettings.TimeScale, FSettings.TimeShiftMode, FSettings.Location);
  FSettings.TimeShift = shift.TimeShift;
  FSettings.UseDST = shift.UseDST;
}

void TTableTypeDialogModel::SelectType(TTableType type) {
  ApplyTableTypeDefaults(FSettings, type);
  ApplyTimeShiftRule();
}

void TTableTypeDialogModel::SetBody(std::uint8_t body) {
  if (TableTypeAllowedBodies(FSettings.TableType).Contains(body)) FSettings.Body = body;
}

void TTableTypeDialogModel::SetTimeRange(double start, double stop) {
  FSettings.JDStart = start;
  FSettings.JDStop = stop;
}

void TTableTypeDialogModel::SetRCSRange(const TRCSRange& range) { FSettings.RCSRange = range; }

void TTableTypeDialogModel::SetTimeShiftMode(TTimeShiftMode mode) {
  FSettings.TimeShiftMode = mode;
  ApplyTimeShiftRule();
}

void TTableTypeDialogModel::ToggleEquinox() {
  if (States().Equinox != ssEditable) return;
  FSettings.Equinox = FSettings.Equinox == eqJ2000 ? eqOfDate : eqJ2000;
}

void TTableTypeDialogModel::ToggleTimeScale() {
  if (States().TimeScale != ssEditable) return;
  FSettings.TimeScale = FSettings.TimeScale == kTimeScaleUT ? kTimeScaleTD : kTimeScaleUT;
  ApplyTimeShiftRule();
}

void TTableTypeDialogModel::SetEclipseFilter(const TEclipseFilterInfo& filter) {
  FSettings.EclipseFilter = filter;
}

void TTableTypeDialogModel::SetLocation(const TObserverData& location) {
  FSettings.Location.Assign(location);
  ApplyTimeShiftRule();  // mean local time and the zone belong to the place
}

std::string TTableTypeDialogModel::BodyText() const { return BodyName(FSettings.Body); }

std::string TTableTypeDialogModel::EquinoxText() const {
  return FSettings.Equinox == eqJ2000 ? "J2000" : "of date";
}

std::string TTableTypeDialogModel::TimeScaleText() const {
  return qv::TimeScaleText(FSettings.TimeScale);
}

std::string TTableTypeDialogModel::TimeShiftText() const {
  if (FSettings.TimeScale != kTimeScaleUT) return {};
  return TimeShiftOverviewText(qv::TimeShiftText(FSettings.TimeShift), FSettings.TimeShiftMode);
}

std::string TTableTypeDialogModel::RangeText() const { return TimeRangeText(FSettings); }

std::string TTableTypeDialogModel::PlaceText() const { return FSettings.Location.GetPlace(); }

std::string TTableTypeDialogModel::FilterText() const {
  return FSettings.EclipseFilter.IsFiltered ? "filtered" : "off";
}

bool TTableTypeDialogModel::Apply(TTableEngine& engine) const {
  const TTableSettings& s = FSettings;
  const double span = UsesMonthRange(s.TableType) ? static_cast<double>(s.RCSRange.NumDays)
                                           : std::fabs(s.JDStop - s.JDStart);
  if (!engine.ConfirmTableSize(s.TableType, s.Body, span)) return false;
  engine.SetTableType(s.TableType);
  engine.SetBody(s.Body);
  engine.SetEquinox(s.Equinox);
  if (UsesMonthRange(s.TableType)) {
    engine.SetRCSRange(s.RCSRange);
  } else {
    engine.SetJDStart(s.JDStart);
    engine.SetJDStop(s.JDStop);
  }
  engine.SetTimeScale(s.TimeScale);
  engine.SetTimeShiftMode(s.TimeShiftMode);
  engine.SetLocation(s.Location);
  engine.SetEclipseFilter(s.EclipseFilter);
  engine.CalculateTable();
  return true;
}

}  // namespace qv
