#pragma once
// State of the place editor ("Add location" / "Edit location") without the widgets:
// the fields with their typing and shown forms, the reading of typed positions and
// zones (PlaceInput.h), the checks on OK, and the rule links. A field whose text does
// not read keeps that text and its message until it is corrected; OK is refused while
// any field is in that state, and a new place needs a latitude and a longitude typed.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "observer/PlacesStore.h"

namespace qv {

enum TPlaceEditorField { pefRegion, pefPlace, pefLatitude, pefLongitude, pefElevation, pefTimeZone };

// Heights and zones a place on Earth can have; beyond them a typed value is refused.
constexpr double MinPlaceElevation = -500;   // metres; the shore of the Dead Sea is at -430
constexpr double MaxPlaceElevation = 9000;   // metres
constexpr int32_t MaxTimeZoneMinutes = 14 * 60;

struct TPlaceEditorError {
  TPlaceEditorField Field;
  std::string Message;
};

class TPlaceEditorModel {
 public:
  // A new place: empty names, the continent of the list's filter when it is one, no
  // position yet (both must be typed), time zone 0, unknown height, no rules.
  static TPlaceEditorModel ForNew(int32_t continentFilter);
  // An existing place: every field from the record, the time zone in whole minutes,
  // the height rounded, an introduction date before 1582-10-15 raised to it.
  static TPlaceEditorModel ForEdit(const TPlaceRecord& place);

  bool IsNew() const { return FPlace.ID < 0; }
  std::string Caption() const { return IsNew() ? "Add location" : "Edit location"; }

  std::string Region;
  std::string Place;
  int32_t Continent = 0;

  // Latitude and longitude: the compact form while typing, the full form otherwise;
  // empty for a new place until typed, the typed text while it does not read.
  std::string LatitudeEditText() const;
  std::string LatitudeText() const;
  // Reads the typed latitude (any form of ReadCoordinate). Returns the message when it
  // does not read: the field then keeps the text, and OK is refused until it reads.
  std::optional<std::string> LeaveLatitude(const std::string& text);
  std::string LongitudeEditText() const;
  std::string LongitudeText() const;
  std::optional<std::string> LeaveLongitude(const std::string& text);
  double LatitudeDegrees() const { return FPlace.Lat; }
  double LongitudeDegreesEast() const { return FPlace.Long; }
  bool HasPosition() const { return FHasLatitude && FHasLongitude; }

  // Height: empty text = unknown (9999); digits read as metres; anything else keeps
  // the previous value. A height outside -500..9000 m is kept as typed (and shown) but
  // refused by Check.
  std::string ElevationText() const;
  void LeaveElevation(const std::string& text);
  double Elevation() const { return FPlace.Elev; }

  // The zone's text ("+1:00", "GMT"), or the typed text while it does not read.
  std::string TimeZoneText() const;
  // Reads the typed zone (any form of ReadTimeZone); the message when it does not read.
  std::optional<std::string> LeaveTimeZone(const std::string& text);
  int32_t TimeZoneMinutes() const { return FTimeZoneMinutes; }

  // The message of a field whose typed text does not read, or nullopt.
  std::optional<std::string> FieldError(TPlaceEditorField field) const;

  // The first fault on OK, in the order of the fields: a missing region or place, a
  // latitude or longitude not typed or not readable, a height outside -500..9000 m, a
  // time zone that does not read or lies outside -14:00..+14:00.
  std::optional<TPlaceEditorError> Check() const;

  // The rules linked to the place (for a new place those chosen so far).
  std::vector<TDSTRuleRecord> LinkedRules(const TPlacesStore& store) const;
  // A stored place is linked and unlinked at once; a new place keeps the choice until
  // it is stored, so its rules are not lost.
  void AttachRule(TPlacesStore& store, int64_t ruleId);
  void DetachRule(TPlacesStore& store, int64_t ruleId);

  // Writes the place (inserting a new one together with its chosen rules) and returns
  // its ID.
  int64_t Store(TPlacesStore& store);

 private:
  // The text of a field that does not read, with its message.
  struct TRefused {
    std::string Text;
    std::string Message;
  };
  TPlaceRecord FPlace;
  bool FHasLatitude = true;
  bool FHasLongitude = true;
  std::optional<TRefused> FLatitudeRefused;
  std::optional<TRefused> FLongitudeRefused;
  std::optional<TRefused> FTimeZoneRefused;
  int32_t FTimeZoneMinutes = 0;
  std::vector<int64_t> FPendingRules;
  std::optional<int32_t> FElevationOutOfRange;
};

}  // namespace qv
