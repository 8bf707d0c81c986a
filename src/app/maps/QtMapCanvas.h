#pragma once
// The eclipse map drawn with a QPainter: the window's map panel, its printout and its
// PNG pictures.
#include <QPainter>

#include "maps/MapDrawing.h"

namespace qv::app {

class QtMapCanvas : public TMapCanvas {
 public:
  explicit QtMapCanvas(QPainter& painter) : FPainter(painter) {}
  void BeginClip(const std::vector<TMapXY>& outline) override;
  void EndClip() override;
  void Polygon(const std::vector<std::vector<TMapXY>>& rings, const TMapColour& fill, const TMapColour& stroke,
               double strokeWidth) override;
  void Polyline(const std::vector<TMapXY>& points, const TMapColour& colour, double width, TMapDash dash) override;
  void Circle(const TMapXY& centre, double radius, const TMapColour& fill, const TMapColour& stroke,
              double strokeWidth) override;
  void Text(const TMapXY& at, const std::string& text, double size, const TMapColour& colour, TMapTextAnchor anchor,
            bool bold) override;

 private:
  QPainter& FPainter;
};

}  // namespace qv::app
