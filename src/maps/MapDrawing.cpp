/*
 * Renders an eclipse map onto any TMapCanvas and works out the viewport and legend layout it
 * needs. FitViewport and ClampViewport choose zoom and pan, and TMapViewport::Project turns
 * longitude and latitude into canvas pixels through RobinsonPosition. DrawEclipseMap paints in a
 * fixed order: sea; then land, Moon-up shading and graticule clipped to the map outline; the
 * border; the curves and their labels; the markers; and last the legend band. LayOutLegend does
 * the legend layout for both MapLegendHeight and DrawMapLegend, so the two agree when given the
 * same map and width. MapCurveColour and MapCurveDash serve both the curves and their legend
 * samples, so each sample looks like its curve.
 */
#include "maps/MapDrawing.h"

#include <algorithm>
#include <cmath>

#include "maps/MapText.h"

namespace qv {
namespace {

// The Robinson map's proportions: half-width 257, half-height 131 (observer/RobinsonMap.h).
constexpr double kHeightPerWidth = 131.0 / 257.0;

// Fill and stroke colours; an Alpha below 1 makes the canvas blend the colour, as the graticule's
// 0.55 does over land and sea.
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
  // Goes up the east edge from the south pole and back down the west edge in 5 degree steps, so
  // the ring closes around the whole world.
  std::vector<TMapXY> ring;
  for (int lat = -90; lat <= 90; lat += 5) ring.push_back(v.Project(180, lat));
  for (int lat = 90; lat >= -90; lat -= 5) ring.push_back(v.Project(-180, lat));
  return ring;
}

// One pixel point per input point, in the same order.
std::vector<TMapXY> Projected(const TMapViewport& v, const TMapPolyline& line) {
  std::vector<TMapXY> out;
  out.reserve(line.size());
  for (const TMapPoint& p : line) out.push_back(v.Project(p.Lon, p.Lat));
  return out;
}

// All rings go into one Polygon call, so under the even-odd rule a ring lying inside another
// becomes a hole; longitudes are clamped to ±200 first, e.g. 190 stays 190 and 250 becomes 200.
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

// Meridians every 30 degrees from 150 W to 150 E, each a 5 degree polyline, then parallels every
// 30 degrees from 60 S to 60 N; the prime meridian and the equator get the wider 0.9 stroke, and
// the 180 meridian is left to the outline.
void DrawGraticule(const TMapViewport& v, TMapCanvas& canvas) {
  for (int lon = -150; lon <= 150; lon += 30) {
    std::vector<TMapXY> line;
    for (int lat = -90; lat <= 90; lat += 5) line.push_back(v.Project(lon, lat));
    canvas.Polyline(line, kGraticule, lon == 0 ? 0.9 : 0.6, mdSolid);
  }
  for (int lat = -60; lat <= 60; lat += 30) {
    // A parallel is a straight line on the Robinson projection, so its two end points are enough.
    canvas.Polyline({v.Project(-180, lat), v.Project(180, lat)}, kGraticule, lat == 0 ? 0.9 : 0.6, mdSolid);
  }
}

// Where the Moon is below the horizon at some contacts: darker where it is up at fewer.
void DrawMoonUpShading(const TEclipseMap& map, const TMapViewport& v, TMapCanvas& canvas) {
  // Nothing to shade without a grid or contacts; the zero test also keeps the alpha below from
  // dividing by zero.
  if (map.MoonUpCounts.empty() || map.ContactCount == 0) return;
  const double step = map.GridStepDeg;
  // The grid is row-major, with row 0 starting at 90 S and column 0 at 180 W; a 2 degree step
  // gives 90 rows of 180 cells, and MoonUpCounts must hold rows * cols entries.
  const int rows = static_cast<int>(std::lround(180.0 / step));
  const int cols = static_cast<int>(std::lround(360.0 / step));
  // One Polygon per count, from 0 up to ContactCount - 1; cells where the Moon is up at every
  // contact are never shaded.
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
        // Run-length merge: consecutive cells of a row with this count become a single rectangle,
        // so a row of 180 equal cells costs one ring instead of 180.
        int end = c;
        while (end < cols && at(end) == level) ++end;
        const double west = -180.0 + c * step, east = -180.0 + end * step;
        cells.push_back({v.Project(west, south), v.Project(east, south), v.Project(east, north),
                         v.Project(west, north)});
        c = end;
      }
    }
    TMapColour shade = kNight;
    // Alpha falls linearly with the count: with 4 contacts, count 0 gives 0.55, count 2 gives
    // 0.275 and count 3 gives 0.1375.
    shade.Alpha = 0.55 * (1.0 - static_cast<double>(level) / map.ContactCount);
    // Runs of one count never overlap, so the even-odd fill covers each of them exactly once.
    if (!cells.empty()) canvas.Polygon(cells, shade, shade, 0);
  }
}

void DrawTimeLabels(const TMapCurve& curve, const TMapViewport& v, TMapCanvas& canvas) {
  // Time span of the whole curve, taken over all its parts.
  double from = 1e300, to = -1e300;
  for (const TMapPolyline& part : curve.Parts)
    for (const TMapPoint& p : part) from = std::min(from, p.JDUT), to = std::max(to, p.JDUT);
  // JDUT is in days, so multiplying by 1440 gives minutes.
  const double minutes = (to - from) * 1440.0;
  // About six to twelve labels along the path.
  double step = 10;
  // The first step giving at most 12 labels wins; for a 200 minute path, 10 gives 20 labels, 15
  // gives 13.3 and 20 gives 10, so ticks fall every 20 minutes.
  for (double s : {10.0, 15.0, 20.0, 30.0, 60.0})
    if (minutes / s <= 12) {
      step = s;
      break;
    }
  const TMapColour colour = MapCurveColour(curve);
  for (const TMapPoint& t : TimeTicks(curve, step)) {
    const TMapXY p = v.Project(t.Lon, t.Lat);
    // Each tick is a dot in the curve's colour, with its clock time just right of it and above it.
    canvas.Circle(p, 2.6, colour, kWhite, 0.8);
    canvas.Text({p.X + 5, p.Y - 4}, MapClockText(t.JDUT), 11, kInk, mtaStart, false);
  }
}

// The contact's name on its horizon curve, at the curve's point nearest the equator.
void DrawContactLabel(const TMapCurve& curve, const TMapViewport& v, TMapCanvas& canvas) {
  // Takes the point whose latitude is nearest 10 degrees and skips points within 5 degrees of the
  // 180 meridian; the strict comparison keeps the first of equally near points.
  const TMapPoint* best = nullptr;
  for (const TMapPolyline& part : curve.Parts)
    for (const TMapPoint& p : part)
      if (std::fabs(p.Lon) < 175 && (!best || std::fabs(p.Lat - 10) < std::fabs(best->Lat - 10))) best = &p;
  // A curve with no usable point gets no label.
  if (!best) return;
  // Keeps the text after the last space; for a name without spaces rfind gives npos, npos + 1
  // wraps to 0, and the whole name is used.
  const std::string name = curve.Name.substr(curve.Name.rfind(' ') + 1);
  const TMapXY at = v.Project(best->Lon, best->Lat);
  canvas.Text({at.X + 3, at.Y - 3}, name, 11, MapCurveColour(curve), mtaStart, true);
}

// The signs choose the hemisphere letters, with zero counted as north or east; the magnitudes are
// printed to one decimal.
std::string LatLonText(const TMapPoint& p) {
  return MapNumber(std::fabs(p.Lat), 1) + (p.Lat >= 0 ? " N " : " S ") + MapNumber(std::fabs(p.Lon), 1) +
         (p.Lon >= 0 ? " E" : " W");
}

}  // namespace

namespace {

// The legend's lines of text and its rows of curve samples, laid out for one width.
struct TLegendText {
  double Y = 0;  // baseline below the frame
  std::string Text;
  double Size = 12;
  bool Bold = false;
  bool Grey = false;
};
struct TLegendSample {
  double X = 0, Y = 0;  // left end of the sample line, below the frame
  // Points into the map's Curves, so a layout can be used only while that map lives and its curves
  // are unchanged.
  const TMapCurve* Curve = nullptr;
  std::string Label;
};
// Height covers the whole band in pixels, rounded up.
struct TLegendLayout {
  std::vector<TLegendText> Texts;
  std::vector<TLegendSample> Samples;
  double Height = 0;
};

// Legend geometry in pixels, shared by LayOutLegend and DrawMapLegend so the drawing lands where
// the layout measured.
constexpr double kLegendLeft = 12;
constexpr double kSampleLength = 22;
constexpr double kSampleGap = 4;     // between the sample line and its label
constexpr double kSampleSpacing = 14;  // between one label and the next sample
constexpr double kSampleRow = 18;    // height of a row of samples
constexpr double kLabelSize = 11;

// Words of `text` filled into lines no wider than `width`; a word longer than a line
// stands alone on its line.
std::vector<std::string> WrappedLines(const std::string& text, double size, bool bold, double width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  // Greedy fill: a word joins the line while the line still fits the width; otherwise the line is
  // closed and the word starts the next one. An empty line always takes its word, which is how an
  // over-long word gets a line to itself.
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && MapTextWidth(longer, size, bold) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    // After the last word this becomes text.size() + 1, which ends the loop.
    at = end + 1;
  }
  // Empty text yields no lines at all.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Curves with the same label share one legend sample: both path limits become "path limits", both
// penumbral limits become "penumbral limits", and a Moon horizon curve is labelled with the last
// word of its name.
std::string LegendLabel(const TMapCurve& c) {
  if (c.Kind == mckMoonHorizon) return c.Name.substr(c.Name.rfind(' ') + 1);
  if (c.Kind == mckNorthernLimit || c.Kind == mckSouthernLimit) return "path limits";
  if (c.Kind == mckPenumbralNorthernLimit || c.Kind == mckPenumbralSouthernLimit) return "penumbral limits";
  return c.Name;
}

TLegendLayout LayOutLegend(const TEclipseMap& map, double width) {
  TLegendLayout layout;
  // At least 100 pixels of text width, however narrow the frame.
  const double textWidth = std::max(100.0, width - 2 * kLegendLeft);
  double y = 6;
  const auto add = [&](const std::string& text, double size, bool bold, bool grey) {
    if (text.empty()) return;
    for (const std::string& line : WrappedLines(text, size, bold, textWidth)) {
      y += size * 1.35;
      layout.Texts.push_back({y, line, size, bold, grey});
    }
    y += 2;
  };
  std::string heading = map.Title;
  // The catalogue number and type are added only when CatNo is positive.
  if (map.CatNo > 0) heading += "  (catalogue number " + std::to_string(map.CatNo) + ", type " + map.EclipseType + ")";
  add(heading, 16, true, false);
  std::string figures;
  if (map.Greatest) {
    figures = (map.Lunar ? "Moon in the zenith at greatest eclipse " : "Greatest eclipse ") +
              MapDateTimeText(map.Greatest->Point.JDUT) + " UT at " + LatLonText(map.Greatest->Point);
  }
  if (map.PathWidthKm) figures += ", path width " + MapNumber(*map.PathWidthKm, 0) + " km";
  if (map.CentralSeconds) {
    // Rounded to whole seconds and shown as minutes plus zero-padded seconds, e.g. 125.4 s gives
    // 2m05s.
    const long s = std::lround(*map.CentralSeconds);
    figures += ", central duration " + std::to_string(s / 60) + "m" + (s % 60 < 10 ? "0" : "") +
               std::to_string(s % 60) + "s";
  }
  add(figures, 12, false, true);
  std::string notes;
  // Notes are joined with "; " separators.
  for (const std::string& n : map.Notes) notes += (notes.empty() ? "" : "; ") + n;
  // A lunar map mentions the shading only when it has a Moon-up grid; a solar map just states that
  // times are UT.
  if (map.Lunar && !map.MoonUpCounts.empty())
    notes += (notes.empty() ? "" : "; ") +
             std::string("darker where the Moon is below the horizon at more contacts; times UT");
  else if (!map.Lunar)
    notes += (notes.empty() ? "" : "; ") + std::string("times UT");
  add(notes, 12, false, true);
  // One sample line per kind of curve drawn, filled into rows.
  double x = kLegendLeft;
  // Samples start 10 pixels below the last text block.
  double rowY = y + 10;
  bool any = false;
  std::vector<std::string> seen;
  for (const TMapCurve& c : map.Curves) {
    const std::string label = LegendLabel(c);
    // A label already placed is skipped, so each kind of curve shows once.
    if (std::find(seen.begin(), seen.end(), label) != seen.end()) continue;
    seen.push_back(label);
    const double w = kSampleLength + kSampleGap + MapTextWidth(label, kLabelSize);
    // A sample that would pass the right edge of the text area starts a new row 18 pixels lower;
    // the first sample stays on the first row even if it is too wide.
    if (any && x + w > kLegendLeft + textWidth) {
      x = kLegendLeft;
      rowY += kSampleRow;
    }
    layout.Samples.push_back({x, rowY, &c, label});
    x += w + kSampleSpacing;
    any = true;
  }
  // The band ends 12 pixels below the last row of samples, or 6 pixels below the text when there
  // are no samples.
  layout.Height = std::ceil((any ? rowY + 12 : y + 6));
  return layout;
}

}  // namespace

// Sums the advance of each character in thousandths of the size; digits take 636 units each, so
// "12" at 10 pixels is 1272 units, and 1.272 * 10 * 1.05 gives 13.356 pixels.
double MapTextWidth(const std::string& text, double size, bool bold) {
  // Advance widths of DejaVu Sans in thousandths of the font size.
  static constexpr unsigned short kLower[26] = {613, 635, 550, 635, 615, 352, 635, 634, 278, 278, 579, 278, 974,
                                                634, 612, 635, 635, 411, 521, 392, 634, 592, 818, 592, 592, 525};
  static constexpr unsigned short kUpper[26] = {684, 686, 698, 770, 632, 575, 775, 752, 295, 295, 656, 557, 863,
                                                748, 787, 603, 787, 695, 635, 611, 732, 684, 989, 685, 611, 685};
  double units = 0;
  // A multi-byte UTF-8 character counts once: its lead byte takes the default 700 units and its
  // continuation bytes are skipped.
  for (const unsigned char c : text) {
    // ASCII letters index the tables by their offset from 'a' or 'A'.
    if (c >= 'a' && c <= 'z') units += kLower[c - 'a'];
    else if (c >= 'A' && c <= 'Z') units += kUpper[c - 'A'];
    else if (c >= '0' && c <= '9') units += 636;
    else if (c == ' ' || c == '.' || c == ',' || c == ':' || c == ';' || c == '\'') units += 318;
    else if (c == '(' || c == ')' || c == '[' || c == ']' || c == '-') units += 390;
    else if (c >= 0x80 && c < 0xC0) continue;  // a continuation byte of UTF-8
    else units += 700;
  }
  // Bold runs about a tenth wider; a twentieth more for fonts that stand in for it.
  return units / 1000.0 * size * (bold ? 1.1 : 1.0) * 1.05;
}

// Runs the full layout and keeps only the height, so it matches the band DrawMapLegend draws for
// the same map at the viewport's visible width.
double MapLegendHeight(const TEclipseMap& map, double width) { return LayOutLegend(map, width).Height; }

void DrawMapLegend(const TEclipseMap& map, const TMapViewport& v, TMapCanvas& canvas) {
  // The band starts at the bottom of the visible frame, and the layout's Y values are offsets from
  // there.
  const double top = v.VisibleHeight();
  const double right = v.VisibleWidth();
  const TLegendLayout layout = LayOutLegend(map, right);
  // The white fill covers any map drawing that runs on below the frame.
  canvas.Polygon({{{0, top}, {right, top}, {right, top + layout.Height}, {0, top + layout.Height}}}, kWhite, kWhite,
                 0);
  for (const TLegendText& t : layout.Texts)
    canvas.Text({kLegendLeft, top + t.Y}, t.Text, t.Size, t.Grey ? kGrey : kInk, mtaStart, t.Bold);
  for (const TLegendSample& s : layout.Samples) {
    canvas.Polyline({{s.X, top + s.Y}, {s.X + kSampleLength, top + s.Y}}, MapCurveColour(*s.Curve), 2.0,
                    MapCurveDash(*s.Curve));
    // The label's baseline sits 4 pixels below the sample line, which puts the text roughly level
    // with the line.
    canvas.Text({s.X + kSampleLength + kSampleGap, top + s.Y + 4}, s.Label, kLabelSize, kInk, mtaStart, false);
  }
}

double TMapViewport::WorldHeight() const { return WorldWidth() * kHeightPerWidth; }
// Without a frame height, the visible height is that of the whole world at zoom 1.
double TMapViewport::VisibleHeight() const { return FrameHeight > 0 ? FrameHeight : Width * kHeightPerWidth; }

void ClampViewport(TMapViewport& v) {
  // Zoom is raised until the world is at least as tall as the visible frame; Width 1200 with an
  // 800 pixel frame needs 800 / (1200 * 131/257), about 1.31.
  v.Zoom = std::max(v.Zoom, std::max(1.0, v.VisibleHeight() / (v.Width * kHeightPerWidth)));
  // Pan stays between the frame's size minus the world's size and 0, so the world's edges never
  // come inside the frame.
  v.PanX = std::clamp(v.PanX, v.VisibleWidth() - v.WorldWidth(), 0.0);
  v.PanY = std::clamp(v.PanY, v.VisibleHeight() - v.WorldHeight(), 0.0);
}

TMapViewport FitViewport(const TEclipseMap& map, double frameWidth, double frameHeight,
                         const std::optional<TMapObserver>& observer, double maxZoom) {
  TMapViewport v;
  v.Width = frameWidth;
  v.FrameWidth = frameWidth;
  v.FrameHeight = frameHeight;
  // Bounding box in pixels at zoom 1 with no pan, because v still has its default Zoom and Pan
  // while include projects.
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  const auto include = [&](double lon, double lat) {
    const TMapXY p = v.Project(lon, lat);
    x0 = std::min(x0, p.X), x1 = std::max(x1, p.X), y0 = std::min(y0, p.Y), y1 = std::max(y1, p.Y);
  };
  // A lunar map includes nothing, so the box stays empty and the whole world is shown at zoom 1.
  if (!map.Lunar) {
    for (const TMapCurve& c : map.Curves)
      for (const TMapPolyline& part : c.Parts)
        for (const TMapPoint& p : part) include(p.Lon, p.Lat);
    if (map.Greatest) include(map.Greatest->Point.Lon, map.Greatest->Point.Lat);
    // The observer widens the box only when the curves have already made one.
    if (observer && x1 > x0) include(observer->LonEast, observer->Lat);
  }
  if (x1 > x0 && y1 > y0) {
    const double margin = 0.08;
    // An 8% margin on each side multiplies each span by 1.16.
    const double w = (x1 - x0) * (1 + 2 * margin), h = (y1 - y0) * (1 + 2 * margin);
    // The tighter of the two fits, kept between 1 and maxZoom; a box 200 pixels wide in a 1200
    // pixel frame gives 1200 / 232, about 5.17, unless the height fits less.
    v.Zoom = std::clamp(std::min(frameWidth / w, frameHeight / h), 1.0, maxZoom);
    // Centres the box: with no pan, pixel positions scale with Zoom, so the box's centre at zoom 1
    // times Zoom is where it now lies.
    v.PanX = frameWidth / 2 - (x0 + x1) / 2 * v.Zoom;
    v.PanY = frameHeight / 2 - (y0 + y1) / 2 * v.Zoom;
  }
  // Clamping can move the box off centre when it lies near the world's edges.
  ClampViewport(v);
  return v;
}

TMapXY TMapViewport::Project(double lonEast, double latDeg) const {
  const TRobinsonPoint p = RobinsonPosition(lonEast, latDeg);
  // RobinsonPosition's x and y are scaled by half the world's size about its centre, with y
  // flipped because pixel y grows downward.
  return {PanX + WorldWidth() / 2 * (1 + p.x), PanY + WorldHeight() / 2 * (1 - p.y)};
}

std::optional<TLonLat> TMapViewport::Unproject(const TMapXY& pixel) const {
  // Undoes Project's scaling to get the projection's x and y back.
  const double x = (pixel.X - PanX) / (WorldWidth() / 2) - 1;
  const double y = 1 - (pixel.Y - PanY) / (WorldHeight() / 2);
  // The pixel is above the top or below the bottom of the map.
  if (std::fabs(y) > 1) return std::nullopt;
  // Finds the latitude by bisection on [0, 90], which relies on RobinsonPosition's y growing with
  // latitude; 50 halvings shrink the interval far below a pixel.
  double lo = 0, hi = 90;
  for (int i = 0; i < 50; ++i) {
    const double mid = (lo + hi) / 2;
    (RobinsonPosition(0, mid).y < std::fabs(y) ? lo : hi) = mid;
  }
  const double lat = y < 0 ? -lo : lo;
  const double parallel = RobinsonPosition(180, lat).x;  // X of the parallel
  // Along a Robinson parallel x is proportional to longitude, so dividing by the x at 180 degrees
  // gives the longitude; beyond ±180 the pixel lies outside the outline.
  const double lon = x / parallel * 180;
  if (std::fabs(lon) > 180) return std::nullopt;
  return TLonLat{lon, lat};
}

// Each curve kind has a fixed RGB; only Moon horizon curves fall through and are coloured by the
// last two characters of their name.
TMapColour MapCurveColour(const TMapCurve& c) {
  switch (c.Kind) {
    case mckCentralLine: return {192, 32, 32};
    case mckNorthernLimit:
    case mckSouthernLimit: return {31, 58, 147};
    case mckPenumbralNorthernLimit:
    case mckPenumbralSouthernLimit: return {39, 128, 75};
    case mckBeginsAtSunrise: return {211, 84, 0};
    case mckEndsAtSunrise: return {125, 60, 152};
    case mckBeginsAtSunset: return {196, 30, 120};
    case mckEndsAtSunset: return {0, 128, 140};
    case mckMoonHorizon: break;
  }
  const char contact = c.Name.empty() ? 'P' : c.Name[c.Name.size() - 1];
  const char kind = c.Name.size() < 2 ? 'P' : c.Name[c.Name.size() - 2];
  // A name whose second-last character is 'P', or a name shorter than two characters, gets one
  // colour; otherwise a final '1' or '4' picks one colour and any other final character another.
  if (kind == 'P') return {31, 97, 141};
  return contact == '1' || contact == '4' ? TMapColour{185, 119, 14} : TMapColour{146, 43, 33};
}

TMapDash MapCurveDash(const TMapCurve& c) {
  switch (c.Kind) {
    // Dashes at sunrise, dashes and dots at sunset; the colour tells begins from ends.
    case mckBeginsAtSunrise:
    case mckEndsAtSunrise: return mdDashed;
    case mckBeginsAtSunset:
    case mckEndsAtSunset: return mdDashDot;
    case mckMoonHorizon: {
      // An empty name counts as contact '1' and is drawn solid.
      const char contact = c.Name.empty() ? '1' : c.Name.back();
      return contact == '3' || contact == '4' ? mdDashed : mdSolid;  // the contacts after greatest eclipse
    }
    default: return mdSolid;
  }
}

std::vector<double> MapDashPattern(TMapDash dash) {
  switch (dash) {
    case mdDashed: return {6, 4};
    case mdDashDot: return {7, 3, 1.5, 3};
    // A solid line falls out of the switch and gets the empty pattern.
    case mdSolid: break;
  }
  return {};
}

void DrawEclipseMap(const TEclipseMap& map, const TMapViewport& view, const TMapDrawOptions& options,
                    TMapCanvas& canvas) {
  // The outline is filled as sea first, then reused as the clip, so land, shading and graticule
  // stay inside the map.
  const std::vector<TMapXY> outline = Outline(view);
  canvas.Polygon({outline}, kSea, kSea, 0);
  canvas.BeginClip(outline);
  if (options.Land) DrawLand(view, *options.Land, canvas);
  DrawMoonUpShading(map, view, canvas);
  DrawGraticule(view, canvas);
  canvas.EndClip();
  // The border is stroked after EndClip, with an Alpha 0 fill so it adds no paint inside the
  // outline.
  canvas.Polygon({outline}, TMapColour{0, 0, 0, 0}, kBorder, 1.0);

  // Curves are drawn unclipped on top; the central line is 2 pixels wide and every other curve
  // 1.4.
  for (const TMapCurve& c : map.Curves) {
    const double width = c.Kind == mckCentralLine ? 2.0 : 1.4;
    for (const TMapPolyline& part : c.Parts)
      canvas.Polyline(Projected(view, part), MapCurveColour(c), width, MapCurveDash(c));
  }
  // Times along the path: the central line, else a limit of the path, else of the penumbra.
  const TMapCurve* labelled = nullptr;
  // Kinds are tried in priority order, and the first kind with a match ends the search; within a
  // kind the last matching curve wins, and lunar maps get no time labels.
  for (TMapCurveKind k : {mckCentralLine, mckNorthernLimit, mckSouthernLimit, mckPenumbralNorthernLimit,
                          mckPenumbralSouthernLimit}) {
    if (labelled) break;
    for (const TMapCurve& c : map.Curves)
      if (c.Kind == k && !map.Lunar) labelled = &c;
  }
  if (labelled) DrawTimeLabels(*labelled, view, canvas);
  // Every Moon horizon curve gets its contact label.
  for (const TMapCurve& c : map.Curves)
    if (c.Kind == mckMoonHorizon) DrawContactLabel(c, view, canvas);

  if (map.Greatest) {
    const TMapXY g = view.Project(map.Greatest->Point.Lon, map.Greatest->Point.Lat);
    // Greatest eclipse is a ring of radius 5.5 drawn above the curves.
    canvas.Circle(g, 5.5, kGreatest, kInk, 1.2);
  }
  if (options.Observer) {
    const TMapXY o = view.Project(options.Observer->LonEast, options.Observer->Lat);
    // The observer is an 8 pixel square with a white edge.
    canvas.Polygon({{{o.X - 4, o.Y - 4}, {o.X + 4, o.Y - 4}, {o.X + 4, o.Y + 4}, {o.X - 4, o.Y + 4}}}, kObserver,
                   kWhite, 1.0);
    // On the left of the mark: the time labels of a path stand on the right of it.
    if (!options.Observer->Name.empty())
      canvas.Text({o.X - 7, o.Y + 4}, options.Observer->Name, 12, kObserver, mtaEnd, true);
  }
  // The legend is drawn last, below the frame.
  if (options.Legend) DrawMapLegend(map, view, canvas);
}

}  // namespace qv
