/*
 * Formats place fields for lists and the editor, and converts between a stored place (degrees with
 * east positive, hours) and the observer record (radians with west positive, seconds).
 * ObserverFromPlace and PlaceFromObserver are the two directions of that conversion. PlaceName and
 * SplitPlaceName build and take apart the "City (Country)" text that the observer record carries.
 */
#include "observer/PlaceText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace qv {

namespace {

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Degrees divided by this give radians, and radians multiplied by it give degrees; it is about
// 57.2958.
constexpr double DegPerRad = 180.0 / std::numbers::pi;

}  // namespace

std::string ContinentName(int32_t continent) {
  static constexpr std::array<const char*, 8> names = {
      "(not assigned)", "Asia", "Africa", "North America", "South America", "Europe", "Australia / Oceania",
      "Antarctica"};
  // Index 0 holds the text for "not assigned", so 5 gives "Europe", while 0, 8 or -1 all give
  // names[0].
  return continent >= 1 && continent <= 7 ? names[static_cast<std::size_t>(continent)] : names[0];
}

std::string PlaceElevationText(double elevation) {
  if (elevation >= PlaceElevationUnknownFrom) return {};
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.0f m", std::round(elevation));
  return buffer;
}

// Rounds to the nearest minute: 5.75 h gives 345 and -3.5 h gives -210.
int32_t TimeZoneMinutes(double hours) { return static_cast<int32_t>(std::lround(60.0 * hours)); }

std::string TimeZoneText(int32_t minutes) {
  if (minutes == 0) return "GMT";
  const int32_t n = std::abs(minutes);
  char buffer[32];
  // The sign comes from minutes and the digits from its absolute value: -210 gives n = 210, 210 /
  // 60 = 3 and 210 % 60 = 30, so the text is "-3:30".
  std::snprintf(buffer, sizeof buffer, "%c%d:%02d", minutes < 0 ? '-' : '+', n / 60, n % 60);
  return buffer;
}

std::pair<std::string, std::string> SplitPlaceName(const std::string& place) {
  const auto open = place.rfind('(');
  if (open == std::string::npos) return {Trim(place), {}};
  std::string country = Trim(place.substr(open + 1));
  // The text after the last "(" still ends in ")", as in "Brazil)", and that last character is
  // dropped; a name whose final "(" is never closed keeps all its text.
  if (!country.empty() && country.back() == ')') country.pop_back();
  return {Trim(place.substr(0, open)), Trim(country)};
}

std::string CoordinatesPlaceName(double latitudeDeg, double longitudeEastDeg) {
  char buffer[96];
  // -0.0000 is written without its sign, as 0.0000 N.
  const double lat = std::abs(latitudeDeg) < 0.00005 ? 0.0 : latitudeDeg;
  // 0.00005 is half of the fourth decimal, so any value that would print as 0.0000 becomes +0 and
  // is written as N or E.
  const double lon = std::abs(longitudeEastDeg) < 0.00005 ? 0.0 : longitudeEastDeg;
  std::snprintf(buffer, sizeof buffer, "%.4f\xC2\xB0 %c, %.4f\xC2\xB0 %c", std::abs(lat), lat < 0 ? 'S' : 'N',
                std::abs(lon), lon < 0 ? 'W' : 'E');
  return buffer;
}

std::string PlaceName(const TPlaceRecord& place) { return place.City + " (" + place.Country + ")"; }

void ObserverFromPlace(const TPlaceRecord& place, const std::string& rules, TObserverData& observer) {
  observer.SetPlace(PlaceName(place));
  observer.SetGeoLatitude(place.Lat / DegPerRad);
  // Stored longitudes are east-positive and the observer's are west-positive, so Madrid at -3.7038
  // becomes +3.7038 / 57.2958 radians.
  observer.SetGeoLongitude(-place.Long / DegPerRad);
  observer.SetGeoElevation(place.Elev >= PlaceElevationUnknownFrom ? 0.0 : place.Elev);
  // Hours to whole seconds: 5.5 h gives 19800 s.
  observer.SetStdTimeZone(static_cast<int32_t>(std::lround(3600.0 * place.TimeZone)));
  observer.SetDSTs(rules);
}

TPlaceRecord PlaceFromObserver(const TObserverData& observer) {
  TPlaceRecord p;
  const auto [city, country] = SplitPlaceName(observer.GetPlace());
  p.City = city;
  p.Country = country;
  // The inverse of ObserverFromPlace: a west-positive radian value becomes east-positive degrees
  // again.
  p.Long = -static_cast<double>(observer.GetGeoLongitude()) * DegPerRad;
  p.Lat = static_cast<double>(observer.GetGeoLatitude()) * DegPerRad;
  p.Elev = static_cast<double>(observer.GetGeoElevation());
  // Seconds back to hours: 19800 gives 5.5.
  p.TimeZone = observer.GetStdTimeZone() / 3600.0;
  // 0 is the continent that ContinentName shows as "(not assigned)".
  p.Continent = 0;
  return p;
}

}  // namespace qv
