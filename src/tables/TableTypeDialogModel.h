#pragma once
// The "Table type and settings" dialog without its widgets: the dialog edits a copy of
// the engine's settings, shows each setting as text in one of four states, and on OK
// hands the copy to the engine, which calculates. A No to the size question drops the
// copy and leaves the engine as it was.
#include <cstdint>
#include <string>

#include "tables/StatusLine.h"
#include "tables/TableSettings.h"

namespace qv {

class TTableEngine;

class TTableTypeDialogModel {
 public:
  // Selects the engine's type (applying its defaults), then takes the body, equinox,
  // time range, RCS range, time scale, time-shift mode, location and filter from the
  // engine, so that the engine's values win over the defaults.
  explicit TTableTypeDialogModel(const TTableSettings& engineSettings);

  // Another type in the list: its body, equinox and time scale defaults
  // (ApplyTableTypeDefaults).
  void SelectType(TTableType type);

  const TTableSettings& Settings() const { return FSettings; }
  TTableSettings& MutableSettings() { return FSettings; }

  TTableTypeDialogStates States() const { return TableTypeDialogStates(FSettings.TableType); }
  // Local time needs Universal Time: the shift and the place only apply to UT.
  bool TimeShiftEditable() const { return FSettings.TimeScale == kTimeScaleUT; }
  bool LocationEditable() const { return FSettings.TimeScale == kTimeScaleUT; }

  // A body the type does not allow is ignored (the list offers only allowed ones).
  void SetBody(std::uint8_t body);
  void SetTimeRange(double start, double stop);
  void SetRCSRange(const TRCSRange& range);
  void SetTimeShiftMode(TTimeShiftMode mode);
  // The two toggles act only while their setting is editable for the type.
  void ToggleEquinox();
  void ToggleTimeScale();
  void SetEclipseFilter(const TEclipseFilterInfo& filter);
  void SetLocation(const TObserverData& location);

  // Texts of the settings.
  std::string BodyText() const;       // body name
  std::string EquinoxText() const;    // "J2000" / "of date"
  std::string TimeScaleText() const;  // "TD" / "UT"
  // UT: the shift of the mode and place as text, "±0h" for none, " / DST" appended for
  // tsmSTZDST; TD: empty, as Dynamical Time is never shifted.
  std::string TimeShiftText() const;
  std::string RangeText() const;   // decimal years, or the month range of ttRCS
  std::string PlaceText() const;   // place name
  std::string FilterText() const;  // "filtered" / "off"

  // OK: asks the engine's size question for the type, body and span about to be used
  // (the RCS range's days for ttRCS, else |JDStop - JDStart|); false after No, with
  // the engine untouched. Otherwise the engine takes the settings and calculates;
  // errors of the calculation propagate.
  bool Apply(TTableEngine& engine) const;

 private:
  // TimeShift and UseDST follow the time scale, mode and place.
  void ApplyTimeShiftRule();

  TTableSettings FSettings;
};

}  // namespace qv
