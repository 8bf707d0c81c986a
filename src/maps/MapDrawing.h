#pragma once
// Drawing of an eclipse map on the Robinson projection, independent of the surface it
// is drawn on: the map files (SVG, PNG) and the desktop program's map panel implement
// TMapCanvas and get the same picture: sea, land, graticule, the curves with their
// colours, time labels along the path, greatest eclipse, the observer and a legend.
#include <optional>
#include <string>
#include <vector>

#include "maps/EclipseMap.h"
#include "observer/RobinsonMap.h"

namespace qv {

struct TMapXY {
  double X = 0, Y = 0;  // pixels, y down
};

struct TMapColour {
  unsigned char R = 0, G = 0, B = 0;
  double Alpha = 1.0;
};

enum TMapTextAnchor { mtaStart, mtaMiddle, mtaEnd };

// How a line is drawn: whole, in dashes (6 on, 4 off, in pixels) or in dashes and dots
// (7 on, 3 off, 1.5 on, 3 off).
enum TMapDash { mdSolid, mdDashed, mdDashDot };

// The on/off lengths (pixels) of a dash style, empty for a solid line.
std::vector<double> MapDashPattern(TMapDash dash);

class TMapCanvas {
 public:
  virtual ~TMapCanvas() = default;
  // Later drawing is clipped to the closed outline until EndClip.
  virtual void BeginClip(const std::vector<TMapXY>& outline) = 0;
  virtual void EndClip() = 0;
  // A filled region of one or more closed rings (even-odd rule); no stroke when
  // strokeWidth is 0.
  virtual void Polygon(const std::vector<std::vector<TMapXY>>& rings, const TMapColour& fill,
                       const TMapColour& stroke, double strokeWidth) = 0;
  virtual void Polyline(const std::vector<TMapXY>& points, const TMapColour& colour, double width,
                        TMapDash dash) = 0;
  virtual void Circle(const TMapXY& centre, double radius, const TMapColour& fill, const TMapColour& stroke,
                      double strokeWidth) = 0;
  // Text with its baseline at `at`; size in pixels.
  virtual void Text(const TMapXY& at, const std::string& text, double size, const TMapColour& colour,
                    TMapTextAnchor anchor, bool bold) = 0;
};

// The world on the canvas: at zoom 1 the whole map is Width pixels wide (and 131/257
// times that high); PanX/PanY place its top left corner. The visible frame is
// FrameWidth x FrameHeight pixels from the canvas's origin (0 = the world's size at
// zoom 1); the legend goes below it.
struct TMapViewport {
  double Width = 1200;
  double Zoom = 1;
  double PanX = 0, PanY = 0;
  double FrameWidth = 0, FrameHeight = 0;

  double VisibleWidth() const { return FrameWidth > 0 ? FrameWidth : Width; }
  double VisibleHeight() const;

  double WorldWidth() const { return Width * Zoom; }
  double WorldHeight() const;
  TMapXY Project(double lonEast, double latDeg) const;
  // The place under a pixel; nothing outside the map's outline.
  std::optional<TLonLat> Unproject(const TMapXY& pixel) const;
};

struct TMapObserver {
  double Lat = 0, LonEast = 0;
  std::string Name;
};

struct TMapDrawOptions {
  const TLandRings* Land = nullptr;
  std::optional<TMapObserver> Observer;
  bool Legend = true;  // the band below the map with title, figures and legend
};

// Height of the legend band below a map `width` pixels wide: the title, the figures and
// the notes, then the samples of the curves in as many rows as they need (pixels).
double MapLegendHeight(const TEclipseMap& map, double width);

// Width (pixels) of a text in DejaVu Sans (the maps' font) at `size` pixels, from the
// advance widths of its characters; a little generous for other sans-serif fonts.
double MapTextWidth(const std::string& text, double size, bool bold = false);

// A frame of frameWidth x frameHeight pixels showing the eclipse's curves (and the
// observer) with a margin, zoomed in no further than maxZoom; the whole world for a
// lunar eclipse.
TMapViewport FitViewport(const TEclipseMap& map, double frameWidth, double frameHeight,
                         const std::optional<TMapObserver>& observer, double maxZoom = 6);

// Keeps the world covering the frame: no zoom below 1, no pan that shows an empty band.
void ClampViewport(TMapViewport& view);

void DrawEclipseMap(const TEclipseMap& map, const TMapViewport& view, const TMapDrawOptions& options,
                    TMapCanvas& canvas);

// The legend band alone, below the viewport's frame: title, figures, notes and a sample
// of each kind of curve.
void DrawMapLegend(const TEclipseMap& map, const TMapViewport& view, TMapCanvas& canvas);

// The colour and dash of a curve as the map draws it: each of the four curves of the
// sunrise/sunset line has a colour and a dash of its own.
TMapColour MapCurveColour(const TMapCurve& curve);
TMapDash MapCurveDash(const TMapCurve& curve);

}  // namespace qv
