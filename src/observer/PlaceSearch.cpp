#include "observer/PlaceSearch.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "observer/SearchFold.h"

namespace qv {

std::string PlaceSearchKey(const std::string& text) {
  std::string key = FoldForSearch(text);
  const auto first = key.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = key.find_last_not_of(" \t\r\n");
  return key.substr(first, last - first + 1);
}

namespace {

// A name that ends in a part in parentheses ("Campinas (São Paulo)") is the name
// before it and a region inside it.
std::pair<std::string, std::string> SplitQualifiedName(const std::string& folded) {
  const auto open = folded.rfind(" (");
  if (open == std::string::npos || open == 0 || folded.back() != ')') return {folded, {}};
  return {folded.substr(0, open), folded.substr(open + 2, folded.size() - open - 3)};
}

// The match of a place whose name is already folded.
TPlaceMatch MatchOfFolded(const std::string& city, const TPlaceRecord& place, const std::string& key) {
  if (key.empty()) return pmNone;
  const auto [name, qualifier] = SplitQualifiedName(city);
  if (city == key || name == key) return pmExact;
  if (city.rfind(key, 0) == 0) return pmPrefix;
  if (name.find(key) != std::string::npos) return pmContains;
  if (qualifier.find(key) != std::string::npos || FoldForSearch(place.Country).find(key) != std::string::npos ||
      FoldForSearch(place.Province).find(key) != std::string::npos)
    return pmRegion;
  // Text that spans name and qualifier ("campinas (sao").
  if (city.find(key) != std::string::npos) return pmContains;
  return pmNone;
}

}  // namespace

TPlaceMatch MatchOfPlace(const TPlaceRecord& place, const std::string& key) {
  return MatchOfFolded(FoldForSearch(place.City), place, key);
}

void RankPlaces(std::vector<TPlaceRecord>& places, const std::string& key) {
  struct TRanked {
    TPlaceMatch Match;
    std::string Name;
    TPlaceRecord Place;
  };
  std::vector<TRanked> ranked;
  ranked.reserve(places.size());
  for (TPlaceRecord& place : places) {
    std::string name = FoldForSearch(place.City);
    const TPlaceMatch match = MatchOfFolded(name, place, key);
    if (match == pmNone) continue;
    ranked.push_back({match, std::move(name), std::move(place)});
  }
  std::sort(ranked.begin(), ranked.end(), [](const TRanked& a, const TRanked& b) {
    return std::tie(a.Match, b.Place.Population, a.Name, a.Place.Country, a.Place.ID) <
           std::tie(b.Match, a.Place.Population, b.Name, b.Place.Country, b.Place.ID);
  });
  places.clear();
  for (TRanked& r : ranked) places.push_back(std::move(r.Place));
}

}  // namespace qv
