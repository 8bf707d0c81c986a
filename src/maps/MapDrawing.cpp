#include "maps/MapDrawing.h"

#include <algorithm>
#include <cmath>

#include "maps/MapText.h"

namespace qv {
namespace {

// The Robinson map's proportions: half-width 257, half-height 131 (observer/RobinsonMap.h).
constexpr double kHeightPerWidth = 131.0 / 257.0;

constexpr TMapColour kSea{214, 230, 242};
constexpr TMapColour kLand{244, 241, 232};
constexpr TMapColour kCoast{170, 160, 138};
constexpr TMapColour kGraticule{140, 165, 190, 0.55};
constexpr TMapColour kBorder{80, 95, 110};
constexpr TMapColour kInk{30, 30, 30};
constexpr TMapColour kGrey{90, 90, 90};
constexpr TMapColour kWhite{255, 255, 255};
constexpr TMapColour kNight{20, 30, 45};
constexpr TMapColour kGreatest{255, 200, 0};
constexpr TMapColour kObserver{220, 0, 0};

// The map's outline: the meridians of 180 W and 180 E.
std::vector<TMapXY> Outline(const TMapViewport& v) {
  std::vector<TMapXY> ring;
  for (int lat = -90; lat <= 90; lat += 5) ring.push_back(v.Project(180, lat));
  for (int lat = 90; lat >= -90; lat -= 5) ring.push_back(v.Project(-180, lat));
  return ring;
}

std::vector<TMapXY> Projected(const TMapViewport& v, const TMapPolyline& line) {
  std::vector<TMapXY> out;
  out.reserve(line.size());
  for (const TMapPoint& p : line) out.push_back(v.Project(p.Lon, p.Lat));
  return out;
}

void DrawLand(const TMapViewport& v, const TLandRings& land, TMapCanvas& canvas) {
  std::vector<std::vector<TMapXY>> rings;
  for (const std::vector<TLonLat>& ring : land) {
    std::vector<TMapXY> r;
    r.reserve(ring.size());
    // Rings across 180 run on past it; the clip of the outline cuts them there.
    for (const TLonLat& p : ring) r.push_back(v.Project(std::clamp(p.Lon, -200.0, 200.0), p.Lat));
    rings.push_back(std::move(r));
  }
  canvas.Polygon(rings, kLand, kCoast, 0.6);
}

void DrawGraticule(const TMapViewport& v, TMapCanvas& canvas) {
  for (int lon = -150; lon <= 150; lon += 30) {
    std::vector<TMapXY> line;
    for (int lat = -90; lat <= 90; lat += 5) line.push_back(v.Project(lon, lat));
    canvas.Polyline(line, kGraticule, lon == 0 ? 0.9 : 0.6, false);
  }
  for (int lat = -60; lat <= 60; lat += 30) {
    canvas.Polyline({v.Project(-180, lat), v.Project(180, lat)}, kGraticule, lat == 0 ? 0.9 : 0.6, false);
  }
}

// Where the Moon is below the horizon at some contacts: darker where it is up at fewer.
void DrawMoonUpShading(const TEclipseMap& map, const TMapViewport& v, TMapCanvas& canvas) {
  if (map.MoonUpCounts.empty() || map.ContactCount == 0) return;
  const double step = map.GridStepDeg;
  const int rows = static_cast<int>(std::lround(180.0 / step));
  const int cols = static_cast<int>(std::lround(360.0 / step));
  for (int level = 0; level < map.ContactCount; ++level) {
    std::vector<std::vector<TMapXY>> cells;
    for (int r = 0; r < rows; ++r) {
      const double south = -90.0 + r * step, north = south + step;
      for (int c = 0; c < cols;) {
        const auto at = [&](int col) {
          return static_cast<int>(map.MoonUpCounts[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) +
                                                   static_cast<std::size_t>(col)]);
        };
        if (at(c) != level) {
          ++c;
          continue;
        }
        int end = c;
        while (end < cols && at(end) == level) ++end;
        const double west = -180.0 + c * step, east = -180.0 + end * step;
        cells.push_back({v.Project(west, south), v.Project(east, south), v.Project(east, north),
                         v.Project(west, north)});
        c = end;
      }
    }
    TMapColour shade = kNight;
    shade.Alpha = 0.55 * (1.0 - static_cast<double>(level) / map.ContactCount);
    if (!cells.empty()) canvas.Polygon(cells, shade, shade, 0);
  }
}

void DrawTimeLabels(const TMapCurve& curve, const TMapViewport& v, TMapCanvas& canvas) {
  double from = 1e300, to = -1e300;
  for (const TMapPolyline& part : curve.Parts)
    for (const TMapPoint& p : part) from = std::min(from, p.JDUT), to = std::max(to, p.JDUT);
  const double minutes = (to - from) * 1440.0;
  // About six to twelve labels along the path.
  double step = 10;
  for (double s : {10.0, 15.0, 20.0, 30.0, 60.0})
    if (minutes / s <= 12) {
      step = s;
      break;
    }
  const TMapColour colour = MapCurveColour(curve);
  for (const TMapPoint& t : TimeTicks(curve, step)) {
    const TMapXY p = v.Project(t.Lon, t.Lat);
    canvas.Circle(p, 2.6, colour, kWhite, 0.8);
    canvas.Text({p.X + 5, p.Y - 4}, MapClockText(t.JDUT), 11, kInk, mtaStart, false);
  }
}

// The contact's name on its horizon curve, at the curve's point nearest the equator.
void DrawContactLabel(const TMapCurve& curve, const TMapViewport& v, TMapCanvas& canvas) {
  const TMapPoint* best = nullptr;
  for (const TMapPolyline& part : curve.Parts)
    for (const TMapPoint& p : part)
      if (std::fabs(p.Lon) < 175 && (!best || std::fabs(p.Lat - 10) < std::fabs(best->Lat - 10))) best = &p;
  if (!best) return;
  const std::string name = curve.Name.substr(curve.Name.rfind(' ') + 1);
  const TMapXY at = v.Project(best->Lon, best->Lat);
  canvas.Text({at.X + 3, at.Y - 3}, name, 11, MapCurveColour(curve), mtaStart, true);
}

std::string LatLonText(const TMapPoint& p) {
  return MapNumber(std::fabs(p.Lat), 1) + (p.Lat >= 0 ? " N " : " S ") + MapNumber(std::fabs(p.Lon), 1) +
         (p.Lon >= 0 ? " E" : " W");
}

}  // namespace

void DrawMapLegend(const TEclipseMap& map, const TMapViewport& v, TMapCanvas& canvas) {
  const double top = v.VisibleHeight();
  const double left = 12;
  const double right = v.VisibleWidth();
  canvas.Polygon({{{0, top}, {right, top}, {right, top + kMapLegendHeight}, {0, top + kMapLegendHeight}}}, kWhite,
                 kWhite, 0);
  std::string heading = map.Title;
  if (map.CatNo > 0) heading += "  (catalogue number " + std::to_string(map.CatNo) + ", type " + map.EclipseType + ")";
  canvas.Text({left, top + 22}, heading, 16, kInk, mtaStart, true);
  std::string figures;
  if (map.Greatest) {
    figures = (map.Lunar ? "Moon in the zenith at greatest eclipse " : "Greatest eclipse ") +
              MapDateTimeText(map.Greatest->Point.JDUT) + " UT at " + LatLonText(map.Greatest->Point);
  }
  if (map.PathWidthKm) figures += ", path width " + MapNumber(*map.PathWidthKm, 0) + " km";
  if (map.CentralSeconds) {
    const long s = std::lround(*map.CentralSeconds);
    figures += ", central duration " + std::to_string(s / 60) + "m" + (s % 60 < 10 ? "0" : "") +
               std::to_string(s % 60) + "s";
  }
  canvas.Text({left, top + 42}, figures, 12, kGrey, mtaStart, false);
  std::string notes;
  for (const std::string& n : map.Notes) notes += (notes.empty() ? "" : "; ") + n;
  if (map.Lunar && !map.MoonUpCounts.empty())
    notes += (notes.empty() ? "" : "; ") +
             std::string("darker where the Moon is below the horizon at more contacts; times UT");
  else if (!map.Lunar)
    notes += (notes.empty() ? "" : "; ") + std::string("times UT");
  canvas.Text({left, top + 60}, notes, 12, kGrey, mtaStart, false);
  // One sample line per kind of curve drawn.
  double x = left;
  std::vector<std::string> seen;
  for (const TMapCurve& c : map.Curves) {
    std::string label = c.Kind == mckMoonHorizon ? c.Name.substr(c.Name.rfind(' ') + 1) : c.Name;
    if (c.Kind == mckNorthernLimit || c.Kind == mckSouthernLimit) label = "path limits";
    if (c.Kind == mckPenumbralNorthernLimit || c.Kind == mckPenumbralSouthernLimit) label = "penumbral limits";
    if (std::find(seen.begin(), seen.end(), label) != seen.end()) continue;
    seen.push_back(label);
    canvas.Polyline({{x, top + 78}, {x + 22, top + 78}}, MapCurveColour(c), 2.0, MapCurveDashed(c));
    canvas.Text({x + 26, top + 82}, label, 11, kInk, mtaStart, false);
    x += 34 + 6.2 * static_cast<double>(label.size());
  }
}

double TMapViewport::WorldHeight() const { return WorldWidth() * kHeightPerWidth; }
double TMapViewport::VisibleHeight() const { return FrameHeight > 0 ? FrameHeight : Width * kHeightPerWidth; }

void ClampViewport(TMapViewport& v) {
  v.Zoom = std::max(v.Zoom, std::max(1.0, v.VisibleHeight() / (v.Width * kHeightPerWidth)));
  v.PanX = std::clamp(v.PanX, v.VisibleWidth() - v.WorldWidth(), 0.0);
  v.PanY = std::clamp(v.PanY, v.VisibleHeight() - v.WorldHeight(), 0.0);
}

TMapViewport FitViewport(const TEclipseMap& map, double frameWidth, double frameHeight,
                         const std::optional<TMapObserver>& observer, double maxZoom) {
  TMapViewport v;
  v.Width = frameWidth;
  v.FrameWidth = frameWidth;
  v.FrameHeight = frameHeight;
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  const auto include = [&](double lon, double lat) {
    const TMapXY p = v.Project(lon, lat);
    x0 = std::min(x0, p.X), x1 = std::max(x1, p.X), y0 = std::min(y0, p.Y), y1 = std::max(y1, p.Y);
  };
  if (!map.Lunar) {
    for (const TMapCurve& c : map.Curves)
      for (const TMapPolyline& part : c.Parts)
        for (const TMapPoint& p : part) include(p.Lon, p.Lat);
    if (map.Greatest) include(map.Greatest->Point.Lon, map.Greatest->Point.Lat);
    if (observer && x1 > x0) include(observer->LonEast, observer->Lat);
  }
  if (x1 > x0 && y1 > y0) {
    const double margin = 0.08;
    const double w = (x1 - x0) * (1 + 2 * margin), h = (y1 - y0) * (1 + 2 * margin);
    v.Zoom = std::clamp(std::min(frameWidth / w, frameHeight / h), 1.0, maxZoom);
    v.PanX = frameWidth / 2 - (x0 + x1) / 2 * v.Zoom;
    v.PanY = frameHeight / 2 - (y0 + y1) / 2 * v.Zoom;
  }
  ClampViewport(v);
  return v;
}

TMapXY TMapViewport::Project(double lonEast, double latDeg) const {
  const TRobinsonPoint p = RobinsonPosition(lonEast, latDeg);
  return {PanX + WorldWidth() / 2 * (1 + p.x), PanY + WorldHeight() / 2 * (1 - p.y)};
}

std::optional<TLonLat> TMapViewport::Unproject(const TMapXY& pixel) const {
  const double x = (pixel.X - PanX) / (WorldWidth() / 2) - 1;
  const double y = 1 - (pixel.Y - PanY) / (WorldHeight() / 2);
  if (std::fabs(y) > 1) return std::nullopt;
  double lo = 0, hi = 90;
  for (int i = 0; i < 50; ++i) {
    const double mid = (lo + hi) / 2;
    (RobinsonPosition(0, mid).y < std::fabs(y) ? lo : hi) = mid;
  }
  const double lat = y < 0 ? -lo : lo;
  const double parallel = RobinsonPosition(180, lat).x;  // X of the parallel
  const double lon = x / parallel * 180;
  if (std::fabs(lon) > 180) return std::nullopt;
  return TLonLat{lon, lat};
}

TMapColour MapCurveColour(const TMapCurve& c) {
  switch (c.Kind) {
    case mckCentralLine: return {192, 32, 32};
    case mckNorthernLimit:
    case mckSouthernLimit: return {31, 58, 147};
    case mckPenumbralNorthernLimit:
    case mckPenumbralSouthernLimit: return {39, 128, 75};
    case mckBeginsAtSunrise:
    case mckBeginsAtSunset: return {211, 84, 0};
    case mckEndsAtSunrise:
    case mckEndsAtSunset: return {125, 60, 152};
    case mckMoonHorizon: break;
  }
  const char contact = c.Name.empty() ? 'P' : c.Name[c.Name.size() - 1];
  const char kind = c.Name.size() < 2 ? 'P' : c.Name[c.Name.size() - 2];
  if (kind == 'P') return {31, 97, 141};
  return contact == '1' || contact == '4' ? TMapColour{185, 119, 14} : TMapColour{146, 43, 33};
}

bool MapCurveDashed(const TMapCurve& c) {
  switch (c.Kind) {
    case mckBeginsAtSunrise:
    case mckBeginsAtSunset:
    case mckEndsAtSunrise:
    case mckEndsAtSunset: return true;
    case mckMoonHorizon: {
      const char contact = c.Name.empty() ? '1' : c.Name.back();
      return contact == '3' || contact == '4';  // the contacts after greatest eclipse
    }
    default: return false;
  }
}

void DrawEclipseMap(const TEclipseMap& map, const TMapViewport& view, const TMapDrawOptions& options,
                    TMapCanvas& canvas) {
  const std::vector<TMapXY> outline = Outline(view);
  canvas.Polygon({outline}, kSea, kSea, 0);
  canvas.BeginClip(outline);
  if (options.Land) DrawLand(view, *options.Land, canvas);
  DrawMoonUpShading(map, view, canvas);
  DrawGraticule(view, canvas);
  canvas.EndClip();
  canvas.Polygon({outline}, TMapColour{0, 0, 0, 0}, kBorder, 1.0);

  for (const TMapCurve& c : map.Curves) {
    const double width = c.Kind == mckCentralLine ? 2.0 : 1.4;
    for (const TMapPolyline& part : c.Parts)
      canvas.Polyline(Projected(view, part), MapCurveColour(c), width, MapCurveDashed(c));
  }
  // Times along the path: the central line, else a limit of the path, else of the penumbra.
  const TMapCurve* labelled = nullptr;
  for (TMapCurveKind k : {mckCentralLine, mckNorthernLimit, mckSouthernLimit, mckPenumbralNorthernLimit,
                          mckPenumbralSouthernLimit}) {
    if (labelled) break;
    for (const TMapCurve& c : map.Curves)
      if (c.Kind == k && !map.Lunar) labelled = &c;
  }
  if (labelled) DrawTimeLabels(*labelled, view, canvas);
  for (const TMapCurve& c : map.Curves)
    if (c.Kind == mckMoonHorizon) DrawContactLabel(c, view, canvas);

  if (map.Greatest) {
    const TMapXY g = view.Project(map.Greatest->Point.Lon, map.Greatest->Point.Lat);
    canvas.Circle(g, 5.5, kGreatest, kInk, 1.2);
  }
  if (options.Observer) {
    const TMapXY o = view.Project(options.Observer->LonEast, options.Observer->Lat);
    canvas.Polygon({{{o.X - 4, o.Y - 4}, {o.X + 4, o.Y - 4}, {o.X + 4, o.Y + 4}, {o.X - 4, o.Y + 4}}}, kObserver,
                   kWhite, 1.0);
    // On the left of the mark: the time labels of a path stand on the right of it.
    if (!options.Observer->Name.empty())
      canvas.Text({o.X - 7, o.Y + 4}, options.Observer->Name, 12, kObserver, mtaEnd, true);
  }
  if (options.Legend) DrawMapLegend(map, view, canvas);
}

}  // namespace qv
