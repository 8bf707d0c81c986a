/*
 * Draws the map through a QPainter that the caller owns, turning map points into QPointF and map
 * colours into QColor. BeginClip saves the painter state and EndClip restores it, so the two calls
 * must come in nested pairs. Every drawing call sets its own pen, brush or font and leaves it set
 * on the painter afterwards.
 */
#include "app/maps/QtMapCanvas.h"

#include <QPainterPath>

namespace qv::app {
namespace {

// Alpha runs from 0 to 1 and is scaled and rounded to 0 to 255: 0.5 gives 128.
QColor ToQColor(const TMapColour& c) { return QColor(c.R, c.G, c.B, static_cast<int>(c.Alpha * 255 + 0.5)); }

QPolygonF ToPolygon(const std::vector<TMapXY>& points) {
  QPolygonF poly;
  poly.reserve(static_cast<qsizetype>(points.size()));
  for (const TMapXY& p : points) poly << QPointF(p.X, p.Y);
  return poly;
}

}  // namespace

void QtMapCanvas::BeginClip(const std::vector<TMapXY>& outline) {
  FPainter.save();
  QPainterPath path;
  path.addPolygon(ToPolygon(outline));
  // IntersectClip only narrows any clip already set, such as the view's frame.
  FPainter.setClipPath(path, Qt::IntersectClip);
}

void QtMapCanvas::EndClip() { FPainter.restore(); }

void QtMapCanvas::Polygon(const std::vector<std::vector<TMapXY>>& rings, const TMapColour& fill,
                          const TMapColour& stroke, double strokeWidth) {
  QPainterPath path;
  // With the odd-even rule, a ring inside another ring becomes a hole.
  path.setFillRule(Qt::OddEvenFill);
  for (const auto& ring : rings) {
    path.addPolygon(ToPolygon(ring));
    path.closeSubpath();
  }
  // A stroke width of zero draws no edge, and a fill with zero alpha draws no brush.
  FPainter.setPen(strokeWidth > 0 ? QPen(ToQColor(stroke), strokeWidth) : QPen(Qt::NoPen));
  FPainter.setBrush(fill.Alpha > 0 ? QBrush(ToQColor(fill)) : QBrush(Qt::NoBrush));
  // Regions without an edge tile the map (the shading of the lunar map): smoothing
  // their edges would leave hairlines of lighter colour between neighbours.
  const bool smooth = FPainter.testRenderHint(QPainter::Antialiasing);
  if (strokeWidth <= 0) FPainter.setRenderHint(QPainter::Antialiasing, false);
  FPainter.drawPath(path);
  // The earlier antialiasing setting is put back so that later drawing is not affected.
  FPainter.setRenderHint(QPainter::Antialiasing, smooth);
}

void QtMapCanvas::Polyline(const std::vector<TMapXY>& points, const TMapColour& colour, double width, TMapDash dash) {
  QPen pen(ToQColor(colour), width);
  pen.setJoinStyle(Qt::RoundJoin);
  pen.setCapStyle(Qt::RoundCap);
  // Qt counts the pattern in pen widths.
  if (const std::vector<double> pattern = MapDashPattern(dash); !pattern.empty()) {
    QList<qreal> lengths;
    // Example: a pattern of 6 and 4 pixels with a pen 2 wide becomes 3 and 2.
    for (double length : pattern) lengths << length / width;
    pen.setDashPattern(lengths);
  }
  FPainter.setPen(pen);
  FPainter.setBrush(Qt::NoBrush);
  FPainter.drawPolyline(ToPolygon(points));
}

void QtMapCanvas::Circle(const TMapXY& c, double radius, const TMapColour& fill, const TMapColour& stroke,
                         double strokeWidth) {
  // Unlike Polygon, a circle always gets both a pen and a brush, whatever the width or alpha.
  FPainter.setPen(QPen(ToQColor(stroke), strokeWidth));
  FPainter.setBrush(ToQColor(fill));
  FPainter.drawEllipse(QPointF(c.X, c.Y), radius, radius);
}

void QtMapCanvas::Text(const TMapXY& at, const std::string& text, double size, const TMapColour& colour,
                       TMapTextAnchor anchor, bool bold) {
  QFont font = FPainter.font();
  // The pixel size is rounded: 10.6 gives 11.
  font.setPixelSize(static_cast<int>(size + 0.5));
  font.setBold(bold);
  FPainter.setFont(font);
  FPainter.setPen(ToQColor(colour));
  const QString s = QString::fromStdString(text);
  double x = at.X;
  const double w = FPainter.fontMetrics().horizontalAdvance(s);
  // The anchor moves x by the text's width measured with the new font: start keeps x, middle
  // centres the text on it, end ends the text there; at.Y is the baseline.
  if (anchor == mtaMiddle) x -= w / 2;
  else if (anchor == mtaEnd) x -= w;
  FPainter.drawText(QPointF(x, at.Y), s);
}

}  // namespace qv::app
