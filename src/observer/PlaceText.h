#pragma once
// Texts of the place list and the place editor, and the hand-over between a stored
// place and the observer record.
#include <cstdint>
#include <string>
#include <utility>

#include "observer/ObserverData.h"
#include "observer/PlacesStore.h"

namespace qv {

// "Asia", "Africa", "North America", "South America", "Europe", "Australia / Oceania",
// "Antarctica" for 1..7; "(not assigned)" for 0 and any other value.
std::string ContinentName(int32_t continent);

// Empty for an unknown height (9900 m and more), else whole metres and " m".
std::string PlaceElevationText(double elevation);

// Minutes east of UT of a TIME_ZONE in hours, rounded to the minute.
int32_t TimeZoneMinutes(double hours);
// "GMT" for 0, else the sign, the whole hours, ":" and two-digit minutes: "+1:00",
// "-3:30", "+5:45".
std::string TimeZoneText(int32_t minutes);

// Typed time zones are read by ReadTimeZone (PlaceInput.h).

// "Rio de Janeiro (RJ) (Brazil)" -> {"Rio de Janeiro (RJ)", "Brazil"}: split at the
// LAST "(", both parts trimmed, the closing ")" dropped. No "(": the whole text is the
// city and the country is empty.
std::pair<std::string, std::string> SplitPlaceName(const std::string& place);

// The name of a place given only by its position: "40.4168° N, 3.7038° W" (degrees to
// four decimals, about ten metres).
std::string CoordinatesPlaceName(double latitudeDeg, double longitudeEastDeg);

// The observer's place name of a stored place: CITY + " (" + COUNTRY + ")".
std::string PlaceName(const TPlaceRecord& place);

// Sets the observer from a stored place and its rules text: place name, latitude,
// longitude (sign changed to positive west), height (0 m when unknown, so an unknown
// height does not turn into a 9999 m horizon dip), standard time zone rounded to the
// second and the rules. The weather values stay.
void ObserverFromPlace(const TPlaceRecord& place, const std::string& rules, TObserverData& observer);

// A new place from the observer: city and country from its place name, position,
// height, time zone; no continent, no rules.
TPlaceRecord PlaceFromObserver(const TObserverData& observer);

}  // namespace qv
