#pragma once
// State of the "Location database" window without the widgets: filters, sort order,
// the rows shown, their texts, the caption, the search, and the hand-over of the
// chosen place to the observer.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "observer/ObserverData.h"
#include "observer/PlacesStore.h"

namespace qv {

enum TPlaceColumn { plcRegion, plcLocation, plcLongitude, plcLatitude, plcElevation, plcTimeZone, plcColumnCount };

class TLocationListModel {
 public:
  explicit TLocationListModel(TPlacesStore& store);

  // Reads the places that pass the filters: with a search text only those that match
  // it, best match first (PlaceSearch.h); without one all, in the chosen order.
  void Refresh();
  const std::vector<TPlaceRecord>& Rows() const { return FRows; }

  // "Location database (N entries)" or "... (N entries, favorites only)".
  std::string Caption() const;
  static std::string HeaderText(int column);
  std::string CellText(std::size_t row, int column) const;

  // Turning the favourite filter on or off sets the continent filter back to "All".
  void SetFavoritesOnly(bool on);
  bool FavoritesOnly() const { return FFavoritesOnly; }
  // cfAll, cfNotAssigned or a continent 1..7.
  void SetContinent(int32_t continent);
  int32_t Continent() const { return FContinent; }
  // A click on a column header; the time-zone column does not sort. True when the
  // order changed (the list is then refreshed).
  bool SortByColumn(int column);
  TPlaceOrder Order() const { return FOrder; }

  // The search text ("Search for"); a blank text shows all places again.
  void SetSearchText(const std::string& text);
  const std::string& SearchText() const { return FSearchText; }
  bool Searching() const;
  // The row to select after a search: the best match, or -1 when nothing matches (so
  // nothing that does not match stays selected).
  int BestMatchRow() const { return Searching() && !FRows.empty() ? 0 : -1; }

  // Re-adds the shipped places the user deleted (the seed in `seedFolder`) and
  // refreshes; returns how many came back.
  int64_t RestoreShippedPlaces(const std::string& seedFolder);

  int RowOfId(int64_t id) const;
  // The row of the place nearest (along the globe) to longitude `lon` east and
  // latitude `lat`; -1 when the list is empty.
  int NearestRow(double lon, double lat) const;

  // The stored place of the observer (its name split at the last parenthesis).
  std::optional<int64_t> ObserverPlaceId(const TObserverData& observer) const;
  // Its row in the list as filtered now, or -1.
  int RowOfObserver(const TObserverData& observer) const;
  // The question asked when the observer's place is not in the store.
  static std::string AddObserverQuestion(const TObserverData& observer);
  // Stores the observer's place (no rules, no continent), refreshes, returns its row.
  int AddObserverPlace(const TObserverData& observer);

  // Marks the place of `row` as favourite at once; refreshes when only favourites
  // are shown.
  void SetFavorite(std::size_t row, bool favorite);
  void DeletePlace(std::size_t row);
  // The observer from the place of `row` and its linked rules.
  void ChooseFor(std::size_t row, TObserverData& observer) const;

  TPlacesStore& Store() { return FStore; }

 private:
  TPlacesStore& FStore;
  std::vector<TPlaceRecord> FRows;
  bool FFavoritesOnly = false;
  int32_t FContinent = cfAll;
  TPlaceOrder FOrder = poCountry;
  std::string FSearchText;
};

}  // namespace qv
