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

  enum TWeatherEdit { weTemperature, wePressure, weHumidity };

  // Each edit reads a decimal number ("." as separator, blanks around it allowed). A text
  // that is not a number or lies outside the range keeps the old value and returns the
  // message, which quotes the text ("'730x' is not a numerical value." + CR LF + "The
  // value was not changed.", "'250' is out of range (300 .. 1200 mbar)." + ...);
  // otherwise the copy's table is recomputed and the result is empty. Ranges:
  // temperature -80..80 deg C, pressure 300..1200 mbar, humidity 0 <= h < 100 %.
  std::string Edit(TWeatherEdit edit, const std::string& text);
  // The same, true when the text was taken.
  bool EditTemperature(const std::string& text) { return Edit(weTemperature, text).empty(); }
  bool EditPressure(const std::string& text) { return Edit(wePressure, text).empty(); }
  bool EditHumidity(const std::string& text) { return Edit(weHumidity, text).empty(); }

  // The pressure offered for the table's height (the standard atmosphere's,
  // StandardPressureMbar), as edit text, and the caption of the button that takes it:
  // "Standard for 2850 m: 712 mbar".
  std::string StandardPressureText() const;
  std::string StandardPressureCaption() const;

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
