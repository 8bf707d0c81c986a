/*
 * Writes a KML document as text: shared line styles first, then the map's notes, then a Placemark
 * per curve with its UT range, TimeSpan and geometry, then a Point Placemark for greatest eclipse.
 * StyleOf gives both the style definitions and each Placemark's styleUrl, so a curve always refers
 * to a style that was defined.
 */
#include "maps/MapKml.h"

#include <algorithm>

#include "maps/MapText.h"

namespace qv {
namespace {

struct TStyle {
  const char* Id;
  const char* Colour;  // aabbggrr
  const char* Width;
};

// Five styles cover every kind; the four sunrise and sunset curves fall to the default "outline"
// style. Colours are in KML's aabbggrr order, alpha first.
const TStyle& StyleOf(TMapCurveKind kind) {
  static const TStyle styles[] = {
      {"central", "ff2b39c0", "3"}, {"umbral", "ff8f3e2c", "2"}, {"penumbral", "ff578b2e", "2"},
      {"outline", "ff227ee6", "2"}, {"horizon", "ff8e4499", "2"},
  };
  switch (kind) {
    case mckCentralLine: return styles[0];
    case mckNorthernLimit:
    case mckSouthernLimit: return styles[1];
    case mckPenumbralNorthernLimit:
    case mckPenumbralSouthernLimit: return styles[2];
    case mckMoonHorizon: return styles[4];
    default: return styles[3];
  }
}

// KML wants xsd:dateTime; years before 1 or after 9999 are left without one.
std::string KmlWhen(double jdUT) {
  std::string t = MapDateTimeText(jdUT);
  // A leading '-' or the year 0000 in MapDateTimeText's output gives no time at all.
  if (t[0] == '-' || t.compare(0, 4, "0000") == 0) return "";
  // The character at index 10 of MapDateTimeText's text is replaced with xsd:dateTime's 'T', and Z
  // marks the time as UT.
  t[10] = 'T';
  return t + "Z";
}

std::string Coordinates(const TMapPolyline& line) {
  std::string out;
  // Triples of longitude, latitude and altitude 0, each followed by a space.
  for (const TMapPoint& p : line) out += MapNumber(p.Lon, 5) + "," + MapNumber(p.Lat, 5) + ",0 ";
  return out;
}

}  // namespace

std::string EclipseMapKml(const TEclipseMap& map) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n<Document>\n<name>" + XmlEscaped(map.Title) + "</name>\n";
  // One kind stands for each style, so each of the five styles is defined once.
  for (TMapCurveKind k : {mckCentralLine, mckNorthernLimit, mckPenumbralNorthernLimit, mckBeginsAtSunrise, mckMoonHorizon}) {
    const TStyle& s = StyleOf(k);
    out += std::string("<Style id=\"") + s.Id + "\"><LineStyle><color>" + s.Colour + "</color><width>" + s.Width +
           "</width></LineStyle></Style>\n";
  }
  for (const std::string& note : map.Notes) out += "<description>" + XmlEscaped(note) + "</description>\n";
  for (const TMapCurve& c : map.Curves) {
    if (c.Parts.empty()) continue;
    // Earliest and latest UT over all parts; the description shows a range only when they differ.
    double from = c.Parts[0][0].JDUT, to = from;
    for (const TMapPolyline& part : c.Parts)
      for (const TMapPoint& p : part) from = std::min(from, p.JDUT), to = std::max(to, p.JDUT);
    out += "<Placemark><name>" + XmlEscaped(c.Name) + "</name>\n<description>UT " + MapDateTimeText(from) +
           (to > from ? " to " + MapDateTimeText(to) : "") + "</description>\n";
    const std::string begin = KmlWhen(from), end = KmlWhen(to);
    // A TimeSpan is written only when both ends convert.
    if (!begin.empty() && !end.empty()) out += "<TimeSpan><begin>" + begin + "</begin><end>" + end + "</end></TimeSpan>\n";
    out += std::string("<styleUrl>#") + StyleOf(c.Kind).Id + "</styleUrl>\n";
    if (c.Parts.size() > 1) out += "<MultiGeometry>\n";
    // tessellate 1 asks the globe to drape each segment along the ground.
    for (const TMapPolyline& part : c.Parts)
      out += "<LineString><tessellate>1</tessellate><coordinates>" + Coordinates(part) + "</coordinates></LineString>\n";
    if (c.Parts.size() > 1) out += "</MultiGeometry>\n";
    out += "</Placemark>\n";
  }
  if (map.Greatest) {
    const TMapPoint& p = map.Greatest->Point;
    out += "<Placemark><name>" + XmlEscaped(map.Greatest->Name) + "</name>\n<description>UT " +
           MapDateTimeText(p.JDUT);
    if (map.PathWidthKm) out += ", path width " + MapNumber(*map.PathWidthKm, 0) + " km";
    if (map.CentralSeconds) out += ", central duration " + MapNumber(*map.CentralSeconds, 1) + " s";
    out += "</description>\n<Point><coordinates>" + MapNumber(p.Lon, 5) + "," + MapNumber(p.Lat, 5) +
           ",0</coordinates></Point></Placemark>\n";
  }
  return out + "</Document>\n</kml>\n";
}

}  // namespace qv
