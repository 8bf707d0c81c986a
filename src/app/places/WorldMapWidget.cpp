#include "app/places/WorldMapWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <utility>

namespace qv::app {

namespace {

// The outline of the whole map: both edge meridians and the poles.
QPainterPath GlobeOutline() {
  QPainterPath path;
  double x = 0, y = 0;
  for (int lat = -90; lat <= 90; ++lat) {
    RobinsonPixelF(-180, lat, x, y);
    lat == -90 ? path.moveTo(x, y) : path.lineTo(x, y);
  }
  for (int lat = 90; lat >= -90; --lat) {
    RobinsonPixelF(180, lat, x, y);
    path.lineTo(x, y);
  }
  path.closeSubpath();
  return path;
}

}  // namespace

WorldMapWidget::WorldMapWidget(const QString& landFile, QWidget* parent)
    : QWidget(parent), FLand(LoadLandRings(landFile.toStdString())) {
  setFixedSize(RobinsonMapWidth, RobinsonMapHeight);
}

void WorldMapWidget::SetMarker(double lon, double lat, const QString& name) {
  FHasMarker = true;
  FMarker = RobinsonPixel(lon, lat);
  FName = name;
  update();
}

void WorldMapWidget::ClearMarker() {
  FHasMarker = false;
  update();
}

void WorldMapWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Window));
  p.setRenderHint(QPainter::Antialiasing, true);
  const QPainterPath globe = GlobeOutline();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xcf, 0xe3, 0xf5));
  p.drawPath(globe);
  // Rings that cross the 180th meridian run on past the edge: the outline cuts them.
  p.setClipPath(globe);

  p.setPen(QPen(QColor(0x5a, 0x7a, 0x4a), 0.6));
  p.setBrush(QColor(0xe6, 0xdf, 0xc8));
  for (const auto& ring : FLand) {
    QPainterPath path;
    double x = 0, y = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
      RobinsonPixelF(ring[i].Lon, ring[i].Lat, x, y);
      i == 0 ? path.moveTo(x, y) : path.lineTo(x, y);
    }
    path.closeSubpath();
    p.drawPath(path);
  }

  p.setClipping(false);
  p.setPen(QPen(QColor(0x6f, 0x8f, 0xaf), 1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(globe);

  if (FHasMarker) {
    // A red crosshair on a white halo shows on sea and land alike.
    p.setRenderHint(QPainter::Antialiasing, false);
    const QPoint c(FMarker.Column, FMarker.Row);
    const int arm = MarkerArm;
    for (const auto& [color, penWidth] : {std::pair{QColor(Qt::white), 5}, std::pair{QColor(0xd0, 0x10, 0x10), 3}}) {
      p.setPen(QPen(color, penWidth, Qt::SolidLine, Qt::FlatCap));
      p.drawLine(c.x() - arm, c.y(), c.x() + arm, c.y());
      p.drawLine(c.x(), c.y() - arm, c.x(), c.y() + arm);
    }
    // The name beside it, on the side with room, inside the map.
    if (!FName.isEmpty()) {
      p.setRenderHint(QPainter::Antialiasing, true);
      const QFontMetrics metrics(font());
      const int width = metrics.horizontalAdvance(FName);
      int x = c.x() + arm + 4;
      if (x + width > this->width() - 2) x = c.x() - arm - 4 - width;
      const int y = std::clamp(c.y() + metrics.ascent() / 2 - 1, metrics.ascent() + 1, height() - metrics.descent() - 1);
      QPainterPath text;
      text.addText(x, y, font(), FName);
      p.setPen(QPen(QColor(255, 255, 255, 220), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.setBrush(Qt::NoBrush);
      p.drawPath(text);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0x80, 0x00, 0x00));
      p.drawPath(text);
    }
  }
}

void WorldMapWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  const QPointF at = event->position();
  if (const auto place = RobinsonLonLat(at.x(), at.y())) emit clicked(place->Lon, place->Lat);
}

}  // namespace qv::app
