#include "observer/PlaceSearch.h"

#include <algorithm>
#include <string_view>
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

// The best match of the key with one of the place's other names (comma-separated).
TPlaceMatch MatchOfOtherNames(const std::string& names, const std::string& key) {
  TPlaceMatch best = pmNone;
  if (names.empty()) return best;
  const std::string folded = FoldForSearch(names);
  if (folded.find(key) == std::string::npos) return best;
  std::size_t start = 0;
  while (start <= folded.size() && best != pmExact) {
    const std::size_t end = std::min(folded.find(',', start), folded.size());
    const std::string_view name(folded.data() + start, end - start);
    if (name == key) best = pmExact;
    else if (name.substr(0, key.size()) == key) best = std::min(best, pmPrefix);
    else if (name.find(key) != std::string_view::npos) best = std::min(best, pmOtherContains);
    start = end + 1;
  }
  return best;
}

// The match of a place whose name is already folded.
TPlaceMatch MatchOfFolded(const std::string& city, const TPlaceRecord& place, const std::string& key) {
  if (key.empty()) return pmNone;
  const auto [name, qualifier] = SplitQualifiedName(city);
  if (city == key || name == key) return pmExact;
  const TPlaceMatch other = MatchOfOtherNames(place.Names, key);
  if (other == pmExact) return pmExact;
  if (city.rfind(key, 0) == 0 || other == pmPrefix) return pmPrefix;
  if (name.find(key) != std::string::npos) return pmContains;
  if (other == pmOtherContains) return pmOtherContains;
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
    bool Partial;  // the text is less than half of the name it is found in
    std::string Name;
    TPlaceRecord Place;
  };
  std::vector<TRanked> ranked;
  ranked.reserve(places.size());
  for (TPlaceRecord& place : places) {
    std::string name = FoldForSearch(place.City);
    const TPlaceMatch match = MatchOfFolded(name, place, key);
    if (match == pmNone) continue;
    // Within the names that contain the text, a name the text nearly spells ("urich" in
    // Zürich) comes before a longer name with the text inside (Kallakurichi).
    const bool partial = match == pmContains && 2 * key.size() < SplitQualifiedName(name).first.size();
    ranked.push_back({match, partial, std::move(name), std::move(place)});
  }
  std::sort(ranked.begin(), ranked.end(), [](const TRanked& a, const TRanked& b) {
    return std::tie(a.Match, a.Partial, b.Place.Population, a.Name, a.Place.Country, a.Place.ID) <
           std::tie(b.Match, b.Partial, a.Place.Population, b.Name, b.Place.Country, b.Place.ID);
  });
  places.clear();
  for (TRanked& r : ranked) places.push_back(std::move(r.Place));
}

}  // namespace qv
