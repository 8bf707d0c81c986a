#pragma once
// An eclipse map as an SVG picture, `width` pixels wide, with the legend band below it:
// the region of a solar eclipse (FitViewport), the whole world for a lunar one.
#include <string>

#include "maps/MapDrawing.h"

namespace qv {

std::string EclipseMapSvg(const TEclipseMap& map, const TMapDrawOptions& options, double width = 1200);

// The canvas that writes SVG elements (for pictures of other views of the map).
class TSvgMapCanvas : public TMapCanvas {
 public:
  TSvgMapCanvas(double width, double height);
  void BeginClip(const std::vector<TMapXY>& outline) override;
  void EndClip() override;
  void Polygon(const std::vector<std::vector<TMapXY>>& rings, const TMapColour& fill, const TMapColour& stroke,
               double strokeWidth) override;
  void Polyline(const std::vector<TMapXY>& points, const TMapColour& colour, double width, TMapDash dash) override;
  void Circle(const TMapXY& centre, double radius, const TMapColour& fill, const TMapColour& stroke,
              double strokeWidth) override;
  void Text(const TMapXY& at, const std::string& text, double size, const TMapColour& colour, TMapTextAnchor anchor,
            bool bold) override;
  // The complete document.
  std::string Document() const;

 private:
  std::string FHead, FBody;
  int FClips = 0;
};

}  // namespace qv
