/*
 * Projects longitude and latitude onto the Robinson map, maps clicked pixels back to longitude and
 * latitude, measures great-circle angles and reads land outlines. RobinsonPosition interpolates
 * linearly between the 5-degree rows of the X and Y tables. Both pixel functions scale its result
 * by 257 and 131 around the centre (264, 133). RobinsonLonLat undoes that scaling and searches the
 * Y table to recover the latitude.
 */
#include "observer/RobinsonMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace qv {

namespace {

// Robinson's table: X (length of the parallel) and Y (distance from the equator) for
// latitudes 0, 5, ..., 90 degrees.
constexpr std::array<double, 19> RobinsonX = {1.0000, 0.9986, 0.9954, 0.9900, 0.9822, 0.9730, 0.9600,
                                              0.9427, 0.9216, 0.8962, 0.8679, 0.8350, 0.7986, 0.7597,
                                              0.7186, 0.6732, 0.6213, 0.5722, 0.5322};
constexpr std::array<double, 19> RobinsonY = {0.0000, 0.0620, 0.1240, 0.1860, 0.2480, 0.3100, 0.3720,
                                              0.4340, 0.4958, 0.5571, 0.6176, 0.6769, 0.7346, 0.7903,
                                              0.8435, 0.8936, 0.9394, 0.9761, 1.0000};

double Sign(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

}  // namespace

TRobinsonPoint RobinsonPosition(double lon, double lat) {
  // No place at all: no point (the latitude would otherwise pick a row of the tables).
  if (std::isnan(lat) || std::isnan(lon)) return {std::nan(""), std::nan("")};
  const double a = std::min(std::fabs(lat), 90.0);
  // f is the table row at or below |lat|. At exactly 90 degrees f is 18, the last row, so no step
  // to a next row follows.
  const auto f = static_cast<std::size_t>(std::trunc(a / 5));
  double X = RobinsonX[f];
  double Y = RobinsonY[f];
  if (f < 18) {
    // Worked example: for latitude 47, f = 9 and t = 0.4, so Y = 0.5571 + 0.4 × (0.6176 − 0.5571)
    // ≈ 0.5813.
    const double t = (a - 5.0 * static_cast<double>(f)) / 5.0;
    X += t * (RobinsonX[f + 1] - RobinsonX[f]);
    Y += t * (RobinsonY[f + 1] - RobinsonY[f]);
  }
  // |lon|/180 scales the parallel's length, so 180 E on the equator gives x = 1.
  return {Sign(lon) * X * std::fabs(lon) / 180.0, Sign(lat) * Y};
}

TMapPixel RobinsonPixel(double lon, double lat) {
  const TRobinsonPoint p = RobinsonPosition(lon, lat);
  // For example, x = 1 gives column 521 and y = 1 (90 N) gives row 2.
  return {static_cast<int>(std::lround(257 * p.x)) + 264, 133 - static_cast<int>(std::lround(131 * p.y))};
}

void RobinsonPixelF(double lon, double lat, double& column, double& row) {
  const TRobinsonPoint p = RobinsonPosition(lon, lat);
  column = 257 * p.x + 264;
  row = 133 - 131 * p.y;
}

std::optional<TLonLat> RobinsonLonLat(double column, double row) {
  const double y = (133 - row) / 131;
  const double x = (column - 264) / 257;
  const double ay = std::fabs(y);
  if (ay > 1) return std::nullopt;
  // Y grows with latitude: find the table step that holds |y| and interpolate back.
  std::size_t f = 0;
  while (f < 17 && RobinsonY[f + 1] < ay) ++f;
  const double t = (ay - RobinsonY[f]) / (RobinsonY[f + 1] - RobinsonY[f]);
  const double lat = Sign(y) * 5.0 * (static_cast<double>(f) + t);
  const double X = RobinsonX[f] + t * (RobinsonX[f + 1] - RobinsonX[f]);
  const double lon = x * 180.0 / X;
  // A point beyond the end of its parallel lies outside the globe's outline.
  if (std::fabs(lon) > 180) return std::nullopt;
  return TLonLat{lon, lat};
}

double AngularDistanceDeg(const TLonLat& a, const TLonLat& b) {
  constexpr double rad = 3.14159265358979323846 / 180;
  const double s = std::sin(a.Lat * rad) * std::sin(b.Lat * rad) +
                   std::cos(a.Lat * rad) * std::cos(b.Lat * rad) * std::cos((a.Lon - b.Lon) * rad);
  // The clamp keeps rounding from pushing the cosine past ±1, where acos would give NaN.
  return std::acos(std::clamp(s, -1.0, 1.0)) / rad;
}

TLandRings LoadLandRings(const std::string& file) {
  TLandRings rings;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<TLonLat> ring;
    std::istringstream points(line);
    std::string point;
    while (points >> point) {
      const auto comma = point.find(',');
      // Tokens without a comma are skipped; a half that does not parse is read as 0 by strtod.
      if (comma == std::string::npos) continue;
      char* end = nullptr;
      const double lon = std::strtod(point.c_str(), &end);
      const double lat = std::strtod(point.c_str() + comma + 1, &end);
      ring.push_back({lon, lat});
    }
    // Lines with fewer than three points are dropped because they enclose no area.
    if (ring.size() >= 3) rings.push_back(std::move(ring));
  }
  return rings;
}

}  // namespace qv
