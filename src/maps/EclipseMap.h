#pragma once
// The map of one eclipse: curves of latitude/longitude with the Universal Time of every
// point, a marked point (greatest eclipse, or the Moon in the zenith), and for a lunar
// eclipse the contacts whose horizon curves are drawn. Longitudes here count positive
// EAST in (-180, 180], as maps and GIS files do (the engine counts them west).
#include <optional>
#include <string>
#include <vector>

namespace qv {

struct TMapPoint {
  double Lat = 0;   // degrees, geodetic, north positive
  double Lon = 0;   // degrees, east positive
  double JDUT = 0;  // Julian day, UT, of the point (for a marker: of the instant it shows)
};

// One unbroken piece of a curve. Pieces never cross the 180th meridian: a curve that
// does is cut there into a piece ending at one edge and one starting at the other.
using TMapPolyline = std::vector<TMapPoint>;

enum TMapCurveKind {
  mckCentralLine,
  mckNorthernLimit,
  mckSouthernLimit,
  mckPenumbralNorthernLimit,
  mckPenumbralSouthernLimit,
  mckBeginsAtSunrise,
  mckEndsAtSunrise,
  mckBeginsAtSunset,
  mckEndsAtSunset,
  mckMoonHorizon,  // the Moon on the horizon at one contact of a lunar eclipse
};

struct TMapCurve {
  TMapCurveKind Kind = mckCentralLine;
  std::string Name;  // "central line", "northern limit", ... "Moon on the horizon at U1"
  std::vector<TMapPolyline> Parts;
};

struct TMapMarker {
  std::string Name;  // "greatest eclipse", "Moon in the zenith at greatest eclipse"
  TMapPoint Point;
};

struct TEclipseMap {
  bool Lunar = false;
  int CatNo = 0;
  std::string Title;  // "Total solar eclipse 2024-04-08" (date of greatest eclipse, TD)
  std::string EclipseType;  // the catalogue's type code
  std::vector<TMapCurve> Curves;
  std::optional<TMapMarker> Greatest;
  // Central eclipses: width of the path (km) and central duration (s) at greatest eclipse.
  std::optional<double> PathWidthKm;
  std::optional<double> CentralSeconds;
  // What the map cannot show, in words ("partial eclipse: no central line").
  std::vector<std::string> Notes;
  // Lunar eclipses: where the Moon is above the horizon, as the number of the contacts
  // (of ContactCount) seen on a grid of GridStepDeg from 90 S / 180 W, row by row south to
  // north; empty for solar eclipses.
  int ContactCount = 0;
  double GridStepDeg = 0;
  std::vector<unsigned char> MoonUpCounts;
};

// The caption of a curve kind (the names the map files use).
const char* MapCurveName(TMapCurveKind kind);

// Cuts a traced curve (longitudes unreduced or in any turn) into pieces that never cross
// the 180th meridian: where one step changes the longitude by more than 180 degrees
// once reduced, both pieces get a point on the meridian, interpolated on the step taken
// the short way round. Pieces of fewer than two points are dropped.
std::vector<TMapPolyline> SplitAtDateLine(const TMapPolyline& traced);

// Points of a curve at the whole multiples of stepMinutes of UT that it passes, by
// linear interpolation between its points, for time labels.
std::vector<TMapPoint> TimeTicks(const TMapCurve& curve, double stepMinutes);

// Reduces a longitude to (-180, 180].
double ReduceLongitude(double lonDeg);

}  // namespace qv
