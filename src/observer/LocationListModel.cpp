#include "observer/LocationListModel.h"

#include <limits>

#include "observer/PlaceSearch.h"
#include "observer/PlaceText.h"
#include "observer/RobinsonMap.h"
#include "time/DegAngle.h"
#include "time/PositionText.h"

namespace qv {

TLocationListModel::TLocationListModel(TPlacesStore& store) : FStore(store) {}

void TLocationListModel::Refresh() {
  if (!Searching()) {
    FRows = FStore.ListPlaces(FFavoritesOnly, FContinent, FOrder);
    return;
  }
  TPlaceSearch search;
  search.Text = FSearchText;
  search.FavoritesOnly = FFavoritesOnly;
  search.Continent = FContinent;
  search.Limit = std::numeric_limits<std::size_t>::max();
  FRows = FStore.SearchPlaces(search);
}

void TLocationListModel::SetSearchText(const std::string& text) {
  FSearchText = text;
  Refresh();
}

bool TLocationListModel::Searching() const { return !PlaceSearchKey(FSearchText).empty(); }

int64_t TLocationListModel::RestoreShippedPlaces(const std::string& seedFolder) {
  const int64_t added = FStore.RestoreShippedPlaces(seedFolder);
  Refresh();
  return added;
}

std::string TLocationListModel::Caption() const {
  return "Location database (" + std::to_string(FRows.size()) +
         (FFavoritesOnly ? " entries, favorites only)" : " entries)");
}

std::string TLocationListModel::HeaderText(int column) {
  switch (column) {
    case plcRegion: return "Region";
    case plcLocation: return "Location";
    case plcLongitude: return "Longitude";
    case plcLatitude: return "Latitude";
    case plcElevation: return "Elevation";
    case plcTimeZone: return "Time zone";
    default: return {};
  }
}

std::string TLocationListModel::CellText(std::size_t row, int column) const {
  if (row >= FRows.size()) return {};
  const TPlaceRecord& p = FRows[row];
  switch (column) {
    case plcRegion: return p.Country;
    case plcLocation: return p.City;
    case plcLongitude: return LongitudeText(DegreesToDegAngle(-p.Long));
    case plcLatitude: return LatitudeText(DegreesToDegAngle(p.Lat));
    case plcElevation: return PlaceElevationText(p.Elev);
    case plcTimeZone: return TimeZoneText(TimeZoneMinutes(p.TimeZone));
    default: return {};
  }
}

void TLocationListModel::SetFavoritesOnly(bool on) {
  FFavoritesOnly = on;
  FContinent = cfAll;
  Refresh();
}

void TLocationListModel::SetContinent(int32_t continent) {
  FContinent = continent;
  Refresh();
}

bool TLocationListModel::SortByColumn(int column) {
  static constexpr TPlaceOrder orders[] = {poCountry, poCity, poLong, poLat, poElev};
  if (column < plcRegion || column > plcElevation) return false;
  FOrder = orders[column];
  Refresh();
  return true;
}

int TLocationListModel::RowOfId(int64_t id) const {
  for (std::size_t i = 0; i < FRows.size(); ++i)
    if (FRows[i].ID == id) return static_cast<int>(i);
  return -1;
}

int TLocationListModel::NearestRow(double lon, double lat) const {
  int best = -1;
  double bestDistance = 0;
  for (std::size_t i = 0; i < FRows.size(); ++i) {
    const double d = AngularDistanceDeg({lon, lat}, {FRows[i].Long, FRows[i].Lat});
    if (best < 0 || d < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = d;
    }
  }
  return best;
}

std::optional<int64_t> TLocationListModel::ObserverPlaceId(const TObserverData& observer) const {
  const auto [city, country] = SplitPlaceName(observer.GetPlace());
  const auto place = FStore.FindPlace(city, country);
  if (!place) return std::nullopt;
  return place->ID;
}

int TLocationListModel::RowOfObserver(const TObserverData& observer) const {
  const auto id = ObserverPlaceId(observer);
  return id ? RowOfId(*id) : -1;
}

std::string TLocationListModel::AddObserverQuestion(const TObserverData& observer) {
  return "Do you wish to add the current location (" + observer.GetPlace() + ") to database?";
}

int TLocationListModel::AddObserverPlace(const TObserverData& observer) {
  const int64_t id = FStore.InsertPlace(PlaceFromObserver(observer));
  Refresh();
  return RowOfId(id);
}

void TLocationListModel::SetFavorite(std::size_t row, bool favorite) {
  if (row >= FRows.size()) return;
  FStore.SetFavorite(FRows[row].ID, favorite);
  FRows[row].Fav = favorite;
  if (FFavoritesOnly) Refresh();
}

void TLocationListModel::DeletePlace(std::size_t row) {
  if (row >= FRows.size()) return;
  FStore.DeletePlace(FRows[row].ID);
  Refresh();
}

void TLocationListModel::ChooseFor(std::size_t row, TObserverData& observer) const {
  if (row >= FRows.size()) return;
  ObserverFromPlace(FRows[row], FStore.RulesTextOfPlace(FRows[row].ID), observer);
}

}  // namespace qv
