#pragma once
// The world map of the place list: the Robinson projection (A. H. Robinson, 1974; the
// published table of X and Y in 5-degree steps of latitude, interpolated linearly) on
// a map of 527 x 266 pixels, and the land outline drawn on it.
#include <optional>
#include <string>
#include <vector>

namespace qv {

struct TRobinsonPoint {
  double x = 0;  // -1 .. 1 times the table's X (0.5322 .. 1 at the map's edge)
  double y = 0;  // -1 (90 S) .. 1 (90 N)
};

struct TMapPixel {
  int Column = 0;
  int Row = 0;
};

constexpr int RobinsonMapWidth = 527;
constexpr int RobinsonMapHeight = 266;

// Projected position of longitude `lon` (degrees, positive EAST) and latitude `lat`
// (degrees north): x = sign(lon) X(|lat|) |lon|/180, y = sign(lat) Y(|lat|).
TRobinsonPoint RobinsonPosition(double lon, double lat);

// Pixel of a place on the map: column round(257 x) + 264, row 133 - round(131 y);
// 0/0 is (264, 133), 180 E / 90 N is (401, 2).
TMapPixel RobinsonPixel(double lon, double lat);

// The same position without rounding, for drawing outlines.
void RobinsonPixelF(double lon, double lat, double& column, double& row);

// Land outline: one ring of (lon, lat) points in degrees per polygon.
struct TLonLat {
  double Lon = 0;
  double Lat = 0;
};

// The longitude (east) and latitude of a point of the map (pixel column and row, not
// rounded); none outside the globe's outline. Inverse of RobinsonPixelF.
std::optional<TLonLat> RobinsonLonLat(double column, double row);

// Great-circle angle between two points, degrees.
double AngularDistanceDeg(const TLonLat& a, const TLonLat& b);
using TLandRings = std::vector<std::vector<TLonLat>>;

// Reads a land file: one ring a line as "lon,lat lon,lat ..."; lines starting with "#"
// are comments. A missing or unreadable file gives no rings (the map shows sea only).
TLandRings LoadLandRings(const std::string& file);

}  // namespace qv
