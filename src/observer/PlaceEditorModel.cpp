/*
 * Turns the editor's typed texts into one place record and writes it. ForNew or ForEdit fills the
 * record. Each Leave call reads one field: it stores the value, or keeps the typed text and its
 * message so the text getters and Check show that text instead. Check reports the first fault in
 * field order, and Store runs it before writing. Rule links go to the store at once for a stored
 * place, but are kept in FPendingRules for a new one until Store inserts it.
 */
#include "observer/PlaceEditorModel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "observer/PlaceInput.h"
#include "observer/PlaceText.h"
#include "time/DegAngle.h"
#include "time/PositionText.h"

namespace qv {

// A filter of cfAll, cfNotAssigned or anything outside 1..7 gives continent 0. Both position flags
// start true in the class, so they are cleared here to make Check demand a typed latitude and
// longitude.
TPlaceEditorModel TPlaceEditorModel::ForNew(int32_t continentFilter) {
  TPlaceEditorModel m;
  m.Continent = continentFilter >= 1 && continentFilter <= 7 ? continentFilter : 0;
  m.FPlace.LocalCalendar = 0;
  m.FPlace.IGC = FirstGregorianJD;
  m.FHasLatitude = false;
  m.FHasLongitude = false;
  return m;
}

// The position flags keep their default true, so the stored position is shown and accepted
// unchanged.
TPlaceEditorModel TPlaceEditorModel::ForEdit(const TPlaceRecord& place) {
  TPlaceEditorModel m;
  m.FPlace = place;
  m.Region = place.Country;
  m.Place = place.City;
  m.Continent = place.Continent >= 1 && place.Continent <= 7 ? place.Continent : 0;
  // Qualified because the member TimeZoneMinutes() hides the namespace function inside the class.
  m.FTimeZoneMinutes = qv::TimeZoneMinutes(place.TimeZone);
  // Heights in the unknown range are not rounded, so the unknown marker stays intact.
  if (m.FPlace.Elev < PlaceElevationUnknownFrom) m.FPlace.Elev = std::round(m.FPlace.Elev);
  if (m.FPlace.IGC < FirstGregorianJD) m.FPlace.IGC = FirstGregorianJD;
  return m;
}

// A refused text takes precedence, so the user sees what they typed until it reads.
std::string TPlaceEditorModel::LatitudeEditText() const {
  if (FLatitudeRefused) return FLatitudeRefused->Text;
  return FHasLatitude ? LatitudeTextCompact(DegreesToDegAngle(FPlace.Lat)) : std::string();
}
std::string TPlaceEditorModel::LatitudeText() const {
  if (FLatitudeRefused) return FLatitudeRefused->Text;
  return FHasLatitude ? qv::LatitudeText(DegreesToDegAngle(FPlace.Lat)) : std::string();
}

// On failure the previous FPlace.Lat and FHasLatitude stay as they are; the refused text only
// hides them until a later call reads and clears it.
std::optional<std::string> TPlaceEditorModel::LeaveLatitude(const std::string& text) {
  const TCoordinateReading r = ReadCoordinate(text, caLatitude);
  if (!r.Degrees) {
    FLatitudeRefused = TRefused{text, r.Error};
    return r.Error;
  }
  FPlace.Lat = *r.Degrees;
  FHasLatitude = true;
  FLatitudeRefused.reset();
  return std::nullopt;
}

std::string TPlaceEditorModel::LongitudeEditText() const {
  if (FLongitudeRefused) return FLongitudeRefused->Text;
  return FHasLongitude ? LongitudeTextCompact(DegreesToDegAngle(-FPlace.Long)) : std::string();
}
std::string TPlaceEditorModel::LongitudeText() const {
  if (FLongitudeRefused) return FLongitudeRefused->Text;
  return FHasLongitude ? qv::LongitudeText(DegreesToDegAngle(-FPlace.Long)) : std::string();
}

// A reading of -180 (180 W) is stored as 180, so both spellings of the meridian give one stored
// value.
std::optional<std::string> TPlaceEditorModel::LeaveLongitude(const std::string& text) {
  const TCoordinateReading r = ReadCoordinate(text, caLongitude);
  if (!r.Degrees) {
    FLongitudeRefused = TRefused{text, r.Error};
    return r.Error;
  }
  // 180 W and 180 E are one meridian; the store keeps it as 180 E.
  FPlace.Long = *r.Degrees == -180 ? 180 : *r.Degrees;
  FHasLongitude = true;
  FLongitudeRefused.reset();
  return std::nullopt;
}

// An out-of-range typed height such as 9500 is shown as typed; a stored unknown height shows as
// empty.
std::string TPlaceEditorModel::ElevationText() const {
  if (FElevationOutOfRange) return std::to_string(*FElevationOutOfRange);
  if (FPlace.Elev >= PlaceElevationUnknownFrom) return {};
  return std::to_string(std::lround(FPlace.Elev));
}

// std::from_chars takes an optional '-' but no '+' and no leading blank, so "+50", " 50", "12.5"
// or "50 m" leave height and any earlier out-of-range mark unchanged.
void TPlaceEditorModel::LeaveElevation(const std::string& text) {
  if (text.find_first_not_of(" \t") == std::string::npos) {
    FPlace.Elev = PlaceElevationUnknown;
    FElevationOutOfRange.reset();
    return;
  }
  int32_t metres = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), metres);
  if (ec != std::errc() || end != text.data() + text.size()) return;
  // A height beyond the Earth's (and beyond the 9900 m from which a stored height
  // means "unknown") is refused on OK rather than turned silently into "unknown".
  if (metres < MinPlaceElevation || metres > MaxPlaceElevation) {
    FElevationOutOfRange = metres;
    return;
  }
  FPlace.Elev = metres;
  FElevationOutOfRange.reset();
}

std::string TPlaceEditorModel::TimeZoneText() const {
  if (FTimeZoneRefused) return FTimeZoneRefused->Text;
  return qv::TimeZoneText(FTimeZoneMinutes);
}

std::optional<std::string> TPlaceEditorModel::LeaveTimeZone(const std::string& text) {
  const TTimeZoneReading r = ReadTimeZone(text);
  if (!r.Minutes) {
    FTimeZoneRefused = TRefused{text, r.Error};
    return r.Error;
  }
  FTimeZoneMinutes = *r.Minutes;
  FTimeZoneRefused.reset();
  return std::nullopt;
}

// Region, place and elevation keep no refused text, so they always give nullopt here.
std::optional<std::string> TPlaceEditorModel::FieldError(TPlaceEditorField field) const {
  const std::optional<TRefused>* refused = field == pefLatitude    ? &FLatitudeRefused
                                           : field == pefLongitude ? &FLongitudeRefused
                                           : field == pefTimeZone  ? &FTimeZoneRefused
                                                                   : nullptr;
  if (refused && *refused) return (*refused)->Message;
  return std::nullopt;
}

// A refusal is tested before the missing flag, so a new place with an unreadable latitude gets the
// reading message, not "must have a value". A bare "900" reads as 900 minutes and fails the limit
// of 840.
std::optional<TPlaceEditorError> TPlaceEditorModel::Check() const {
  const auto blank = [](const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; };
  if (blank(Region)) return TPlaceEditorError{pefRegion, "The field 'Country / Region' must have a value."};
  if (blank(Place)) return TPlaceEditorError{pefPlace, "The field 'Place' must have a value."};
  if (FLatitudeRefused) return TPlaceEditorError{pefLatitude, FLatitudeRefused->Message};
  if (!FHasLatitude) return TPlaceEditorError{pefLatitude, "The field 'Latitude' must have a value."};
  if (FLongitudeRefused) return TPlaceEditorError{pefLongitude, FLongitudeRefused->Message};
  if (!FHasLongitude) return TPlaceEditorError{pefLongitude, "The field 'Longitude' must have a value."};
  if (FElevationOutOfRange)
    return TPlaceEditorError{pefElevation, "The field 'Elevation' must be between -500 and 9000 m."};
  if (FTimeZoneRefused) return TPlaceEditorError{pefTimeZone, FTimeZoneRefused->Message};
  if (std::abs(FTimeZoneMinutes) > MaxTimeZoneMinutes)
    return TPlaceEditorError{pefTimeZone, "The field 'Time zone' must be between -14:00 and +14:00."};
  return std::nullopt;
}

// Pending IDs the store no longer finds are skipped.
std::vector<TDSTRuleRecord> TPlaceEditorModel::LinkedRules(const TPlacesStore& store) const {
  if (!IsNew()) return store.RulesOfPlace(FPlace.ID);
  std::vector<TDSTRuleRecord> rules;
  for (int64_t id : FPendingRules)
    if (auto rule = store.GetRule(id)) rules.push_back(*rule);
  return rules;
}

// The pending list takes the ID even if it is already there.
void TPlaceEditorModel::AttachRule(TPlacesStore& store, int64_t ruleId) {
  if (IsNew())
    FPendingRules.push_back(ruleId);
  else
    store.AttachRule(FPlace.ID, ruleId);
}

// The erase-remove removes every pending copy of the ID.
void TPlaceEditorModel::DetachRule(TPlacesStore& store, int64_t ruleId) {
  if (IsNew())
    FPendingRules.erase(std::remove(FPendingRules.begin(), FPendingRules.end(), ruleId), FPendingRules.end());
  else
    store.DetachRule(FPlace.ID, ruleId);
}

// Throws with Check's message before anything is written. The zone goes back to hours, e.g. 330
// minutes to 5.5. Pending rules are attached only after InsertPlace has given the ID, then cleared
// so a later Store does not attach them again.
int64_t TPlaceEditorModel::Store(TPlacesStore& store) {
  // Never a place at a position or zone the user did not give.
  if (const auto error = Check()) throw EPlacesStoreError(error->Message);
  FPlace.City = Place;
  FPlace.Country = Region;
  FPlace.Continent = Continent;
  FPlace.TimeZone = FTimeZoneMinutes / 60.0;
  if (IsNew()) {
    FPlace.ID = store.InsertPlace(FPlace);
    for (int64_t rule : FPendingRules) store.AttachRule(FPlace.ID, rule);
    FPendingRules.clear();
  } else {
    store.UpdatePlace(FPlace);
  }
  return FPlace.ID;
}

}  // namespace qv
