#include "observer/PlaceEditorModel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "observer/PlaceText.h"
#include "time/DateErrors.h"
#include "time/DegAngle.h"
#include "time/PositionParser.h"
#include "time/PositionText.h"

namespace qv {

namespace {

double DegAngleToDegrees(const TDegAngle& a) {
  return a.signum * (a.deg + a.min / 60.0 + static_cast<double>(a.sec) / 3600.0);
}

}  // namespace

TPlaceEditorModel TPlaceEditorModel::ForNew(int32_t continentFilter) {
  TPlaceEditorModel m;
  m.Continent = continentFilter >= 1 && continentFilter <= 7 ? continentFilter : 0;
  m.FPlace.LocalCalendar = 0;
  m.FPlace.IGC = FirstGregorianJD;
  return m;
}

TPlaceEditorModel TPlaceEditorModel::ForEdit(const TPlaceRecord& place) {
  TPlaceEditorModel m;
  m.FPlace = place;
  m.Region = place.Country;
  m.Place = place.City;
  m.Continent = place.Continent >= 1 && place.Continent <= 7 ? place.Continent : 0;
  m.FTimeZoneMinutes = qv::TimeZoneMinutes(place.TimeZone);
  if (m.FPlace.Elev < PlaceElevationUnknownFrom) m.FPlace.Elev = std::round(m.FPlace.Elev);
  if (m.FPlace.IGC < FirstGregorianJD) m.FPlace.IGC = FirstGregorianJD;
  return m;
}

std::string TPlaceEditorModel::LatitudeEditText() const { return LatitudeTextCompact(DegreesToDegAngle(FPlace.Lat)); }
std::string TPlaceEditorModel::LatitudeText() const { return qv::LatitudeText(DegreesToDegAngle(FPlace.Lat)); }

void TPlaceEditorModel::LeaveLatitude(const std::string& text) {
  try {
    FPlace.Lat = DegAngleToDegrees(ParseLatitude(text));
  } catch (const EConvertError&) {
    // The previous latitude stays.
  }
}

std::string TPlaceEditorModel::LongitudeEditText() const {
  return LongitudeTextCompact(DegreesToDegAngle(-FPlace.Long));
}
std::string TPlaceEditorModel::LongitudeText() const { return qv::LongitudeText(DegreesToDegAngle(-FPlace.Long)); }

void TPlaceEditorModel::LeaveLongitude(const std::string& text) {
  try {
    FPlace.Long = -DegAngleToDegrees(ParseLongitude(text));
  } catch (const EConvertError&) {
    // The previous longitude stays.
  }
}

std::string TPlaceEditorModel::ElevationText() const {
  if (FElevationOutOfRange) return std::to_string(*FElevationOutOfRange);
  if (FPlace.Elev >= PlaceElevationUnknownFrom) return {};
  return std::to_string(std::lround(FPlace.Elev));
}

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

std::string TPlaceEditorModel::TimeZoneText() const { return qv::TimeZoneText(FTimeZoneMinutes); }

void TPlaceEditorModel::LeaveTimeZone(const std::string& text) {
  FTimeZoneMinutes = ParseTimeZoneText(text, FTimeZoneMinutes);
}

std::optional<TPlaceEditorError> TPlaceEditorModel::Check() const {
  const auto blank = [](const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; };
  if (blank(Region)) return TPlaceEditorError{pefRegion, "The field 'Country / Region' must have a value."};
  if (blank(Place)) return TPlaceEditorError{pefPlace, "The field 'Place' must have a value."};
  if (FElevationOutOfRange)
    return TPlaceEditorError{pefElevation, "The field 'Elevation' must be between -500 and 9000 m."};
  if (std::abs(FTimeZoneMinutes) > MaxTimeZoneMinutes)
    return TPlaceEditorError{pefTimeZone, "The field 'Time zone' must be between -14:00 and +14:00."};
  return std::nullopt;
}

std::vector<TDSTRuleRecord> TPlaceEditorModel::LinkedRules(const TPlacesStore& store) const {
  if (!IsNew()) return store.RulesOfPlace(FPlace.ID);
  std::vector<TDSTRuleRecord> rules;
  for (int64_t id : FPendingRules)
    if (auto rule = store.GetRule(id)) rules.push_back(*rule);
  return rules;
}

void TPlaceEditorModel::AttachRule(TPlacesStore& store, int64_t ruleId) {
  if (IsNew())
    FPendingRules.push_back(ruleId);
  else
    store.AttachRule(FPlace.ID, ruleId);
}

void TPlaceEditorModel::DetachRule(TPlacesStore& store, int64_t ruleId) {
  if (IsNew())
    FPendingRules.erase(std::remove(FPendingRules.begin(), FPendingRules.end(), ruleId), FPendingRules.end());
  else
    store.DetachRule(FPlace.ID, ruleId);
}

int64_t TPlaceEditorModel::Store(TPlacesStore& store) {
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
