#pragma once
// What the "Refraction" dialog shows and accepts, free of any user-interface toolkit: a
// private copy of a refraction table, the three weather edits with their ranges, and the
// 4 x 4 grid of refraction values.
#include <array>
#include <string>

#include "ephemeris/Refraction.h"

namespace qv {

class TRefractionDialogModel {
 public:
  using TGrid = std::array<std::array<std::string, 4>, 4>;

  // Works on a copy of `source` (TRefractionTable::Assign).
  explicit TRefractionDialogModel(const TRefractionTable& source);

  // Each edit reads a decimal number ("." as separator, blanks around it allowed). A text
  // that is not a number or lies outside the range keeps the old value and returns false;
  // otherwise the copy's table is recomputed. Ranges: temperature -80..80 deg C, pressure
  // 850..1200 mbar, humidity 0 <= h < 100 %.
  bool EditTemperature(const std::string& text);
  bool EditPressure(const std::string& text);
  bool EditHumidity(const std::string& text);

  // The edit texts: the value rounded to an integer followed by a blank ("10 ").
  std::string TemperatureText() const;
  std::string PressureText() const;
  std::string HumidityText() const;

  // Header "App. alt.", "Refraction", "App. alt.", "Refraction"; rows for 0 deg, 30' and
  // 1 deg (left pair) and 2, 5 and 10 deg (right pair); each refraction is RefA at that
  // apparent altitude in arcminutes with one decimal followed by "'" ("33.7'").
  TGrid GridCells() const;

  // The copy, for the caller to assign to its own table when the dialog ends with OK.
  const TRefractionTable& GetTable() const { return FTable; }

 private:
  TRefractionTable FTable;
};

}  // namespace qv
