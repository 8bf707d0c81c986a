/*
 * Builds GeoJSON as text: one line feature per curve that has points, then a Point feature for
 * greatest eclipse. A curve's coordinates and times are built in the same loop, so its "ut" arrays
 * follow the nesting of its coordinates.
 */
#include "maps/MapGeoJson.h"

#include "maps/MapText.h"

namespace qv {
namespace {

// Escapes quotes and backslashes, then wraps the text in quotes.
std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Longitude comes first, as GeoJSON requires, at 5 decimals.
std::string Position(const TMapPoint& p) {
  return "[" + MapNumber(p.Lon, 5) + "," + MapNumber(p.Lat, 5) + "]";
}

}  // namespace

std::string EclipseMapGeoJson(const TEclipseMap& map) {
  std::string out = "{\"type\":\"FeatureCollection\",\n\"name\":" + JsonString(map.Title) + ",\n\"features\":[";
  bool first = true;
  // Puts the separator before every feature but the first, so the array never ends with a comma.
  const auto begin = [&] {
    out += first ? "\n" : ",\n";
    first = false;
  };
  for (const TMapCurve& c : map.Curves) {
    // Curves without parts produce no feature.
    if (c.Parts.empty()) continue;
    const bool multi = c.Parts.size() > 1;
    std::string coords, times;
    for (std::size_t i = 0; i < c.Parts.size(); ++i) {
      std::string line = "[", lineTimes = "[";
      for (std::size_t k = 0; k < c.Parts[i].size(); ++k) {
        line += (k ? "," : "") + Position(c.Parts[i][k]);
        lineTimes += (k ? "," : "") + JsonString(MapDateTimeText(c.Parts[i][k].JDUT));
      }
      coords += (i ? "," : "") + line + "]";
      times += (i ? "," : "") + lineTimes + "]";
    }
    // Several parts add one level of nesting for a MultiLineString; a single part stays a
    // LineString.
    if (multi) {
      coords = "[" + coords + "]";
      times = "[" + times + "]";
    }
    begin();
    out += "{\"type\":\"Feature\",\"properties\":{\"name\":" + JsonString(c.Name) + ",\"ut\":" + times +
           "},\n \"geometry\":{\"type\":\"" + (multi ? "MultiLineString" : "LineString") +
           "\",\"coordinates\":" + coords + "}}";
  }
  if (map.Greatest) {
    begin();
    out += "{\"type\":\"Feature\",\"properties\":{\"name\":" + JsonString(map.Greatest->Name) +
           ",\"ut\":" + JsonString(MapDateTimeText(map.Greatest->Point.JDUT));
    // Optional figures are written only when present, to one decimal.
    if (map.PathWidthKm) out += ",\"path_width_km\":" + MapNumber(*map.PathWidthKm, 1);
    if (map.CentralSeconds) out += ",\"central_duration_s\":" + MapNumber(*map.CentralSeconds, 1);
    out += "},\n \"geometry\":{\"type\":\"Point\",\"coordinates\":" + Position(map.Greatest->Point) + "}}";
  }
  return out + "\n]}\n";
}

}  // namespace qv
