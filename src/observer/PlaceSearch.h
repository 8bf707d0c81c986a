#pragma once
// How a place matches a search text, and the order of the matches: the place whose
// name or one of whose other names (Kiev for Kyiv, Bombay for Mumbai, München for
// Munich) is the text, then names that begin with it, then names that contain it, then
// places whose region (country or province) contains it; within each of these the
// more populous place first (Mexico City before Mexico in the Philippines), then by
// name. Of the names that contain the text, those it spells at least half of come
// first ("urich": Zürich before Kallakurichi). All comparisons are on folded text
// (SearchFold.h), so case and accents do not matter.
#include <string>
#include <vector>

#include "observer/PlacesStore.h"

namespace qv {

// pmOtherContains: only one of the other names holds the text (after the names that do,
// as other names are many and some of them odd).
enum TPlaceMatch { pmExact, pmPrefix, pmContains, pmOtherContains, pmRegion, pmNone };

// The search text as compared: folded and trimmed of blanks. Empty means "no search".
std::string PlaceSearchKey(const std::string& text);

// How the place matches a key made by PlaceSearchKey. A name that carries its
// province in parentheses to tell it from a namesake ("Campinas (São Paulo)") is an
// exact match for the name alone, and the part in parentheses counts as region.
TPlaceMatch MatchOfPlace(const TPlaceRecord& place, const std::string& key);

// Drops the places that do not match and puts the rest in search order.
void RankPlaces(std::vector<TPlaceRecord>& places, const std::string& key);

}  // namespace qv
