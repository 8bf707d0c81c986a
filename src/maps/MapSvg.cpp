/*
 * Implements TMapCanvas by appending SVG elements as text to FBody. FHead is fixed at construction
 * with the size, the font and a white background, and Document joins head and body and closes the
 * root. EclipseMapSvg sizes the canvas for the map frame plus the legend band, fits a viewport,
 * and lets DrawEclipseMap make all the drawing calls.
 */
#include "maps/MapSvg.h"

#include <cstdio>

#include "maps/MapText.h"

namespace qv {
namespace {

std::string Hex(const TMapColour& c) {
  // Eight bytes hold "#rrggbb" and its terminating NUL.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.R, c.G, c.B);
  return buf;
}

std::string Paint(const char* what, const TMapColour& c) {
  // Zero or negative alpha becomes "none"; an alpha between 0 and 1 adds a matching -opacity
  // attribute with three decimals.
  if (c.Alpha <= 0) return std::string(" ") + what + "=\"none\"";
  std::string s = std::string(" ") + what + "=\"" + Hex(c) + "\"";
  if (c.Alpha < 1) s += std::string(" ") + what + "-opacity=\"" + MapNumber(c.Alpha, 3) + "\"";
  return s;
}

// Coordinates are written to a tenth of a pixel.
std::string Coord(const TMapXY& p) { return MapNumber(p.X, 1) + "," + MapNumber(p.Y, 1); }

}  // namespace

TSvgMapCanvas::TSvgMapCanvas(double width, double height) {
  FHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
          MapNumber(width, 0) + "\" height=\"" + MapNumber(height, 0) + "\" viewBox=\"0 0 " + MapNumber(width, 0) +
          " " + MapNumber(height, 0) + "\" font-family=\"DejaVu Sans, Arial, sans-serif\">\n" +
          "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
}

void TSvgMapCanvas::BeginClip(const std::vector<TMapXY>& outline) {
  // Each clip gets a fresh id from FClips, so several clips in one document do not clash; the
  // group opened here stays open until EndClip, so calls must come in pairs.
  const std::string id = "clip" + std::to_string(++FClips);
  std::string d;
  for (std::size_t i = 0; i < outline.size(); ++i) d += (i ? " L" : "M") + Coord(outline[i]);
  FBody += "<clipPath id=\"" + id + "\"><path d=\"" + d + " Z\"/></clipPath>\n<g clip-path=\"url(#" + id + ")\">\n";
}

void TSvgMapCanvas::EndClip() { FBody += "</g>\n"; }

void TSvgMapCanvas::Polygon(const std::vector<std::vector<TMapXY>>& rings, const TMapColour& fill,
                            const TMapColour& stroke, double strokeWidth) {
  std::string d;
  for (const auto& ring : rings) {
    for (std::size_t i = 0; i < ring.size(); ++i) d += (i ? " L" : "M") + Coord(ring[i]);
    // All rings become subpaths of one path so the even-odd fill can cut holes; empty rings add
    // nothing.
    if (!ring.empty()) d += " Z";
  }
  FBody += "<path fill-rule=\"evenodd\" d=\"" + d + "\"" + Paint("fill", fill);
  // With a stroke width of 0 the stroke attributes are left out.
  if (strokeWidth > 0) FBody += Paint("stroke", stroke) + " stroke-width=\"" + MapNumber(strokeWidth, 2) + "\"";
  FBody += "/>\n";
}

void TSvgMapCanvas::Polyline(const std::vector<TMapXY>& points, const TMapColour& colour, double width,
                             TMapDash dash) {
  // Fewer than two points would draw nothing, so no element is written.
  if (points.size() < 2) return;
  std::string d;
  for (std::size_t i = 0; i < points.size(); ++i) d += (i ? " " : "") + Coord(points[i]);
  std::string pattern;
  for (double length : MapDashPattern(dash)) pattern += (pattern.empty() ? "" : " ") + MapNumber(length, 1);
  // Only dashed styles get a dasharray and round caps.
  FBody += "<polyline fill=\"none\" points=\"" + d + "\"" + Paint("stroke", colour) + " stroke-width=\"" +
           MapNumber(width, 2) + "\" stroke-linejoin=\"round\"" +
           (pattern.empty() ? "" : " stroke-dasharray=\"" + pattern + "\" stroke-linecap=\"round\"") + "/>\n";
}

void TSvgMapCanvas::Circle(const TMapXY& c, double radius, const TMapColour& fill, const TMapColour& stroke,
                           double strokeWidth) {
  FBody += "<circle cx=\"" + MapNumber(c.X, 1) + "\" cy=\"" + MapNumber(c.Y, 1) + "\" r=\"" + MapNumber(radius, 1) +
           "\"" + Paint("fill", fill) + Paint("stroke", stroke) + " stroke-width=\"" + MapNumber(strokeWidth, 2) +
           "\"/>\n";
}

void TSvgMapCanvas::Text(const TMapXY& at, const std::string& text, double size, const TMapColour& colour,
                         TMapTextAnchor anchor, bool bold) {
  // Indexed by TMapTextAnchor, whose order start, middle, end matches this array.
  static const char* const anchors[] = {"start", "middle", "end"};
  FBody += "<text x=\"" + MapNumber(at.X, 1) + "\" y=\"" + MapNumber(at.Y, 1) + "\" font-size=\"" +
           MapNumber(size, 1) + "\" text-anchor=\"" + anchors[anchor] + "\"" + Paint("fill", colour) +
           (bold ? " font-weight=\"bold\"" : "") + ">" + XmlEscaped(text) + "</text>\n";
}

std::string TSvgMapCanvas::Document() const { return FHead + FBody + "</svg>\n"; }

std::string EclipseMapSvg(const TEclipseMap& map, const TMapDrawOptions& options, double width) {
  // The frame is as tall as the whole world at zoom 1, and the legend height is added below it
  // when a legend is drawn.
  const double frameHeight = width * 131.0 / 257.0;
  const TMapViewport view = FitViewport(map, width, frameHeight, options.Observer);
  TSvgMapCanvas canvas(width, frameHeight + (options.Legend ? MapLegendHeight(map, width) : 0));
  DrawEclipseMap(map, view, options, canvas);
  return canvas.Document();
}

}  // namespace qv
