/*
 * Draws the land rings from a file over a world map in the Robinson projection, clipped to the
 * globe's outline, plus an optional marker square at a projected place. The constructor loads the
 * rings once and fixes the widget at the map's size. SetMarker stores the place as a pixel and
 * ClearMarker drops it, and both ask for a repaint. paintEvent rebuilds the outline each time and
 * fills it as sea. It then draws the land clipped to that outline, strokes the outline unclipped
 * as a border, and draws the marker last so it lies on top.
 */
#include "app/places/WorldMapWidget.h"

#include <QPainter>
#include <QPainterPath>

namespace qv::app {

namespace {

// The outline of the whole map: both edge meridians and the poles.
QPainterPath GlobeOutline() {
  QPainterPath path;
  double x = 0, y = 0;
  // Goes up the west edge one degree at a time, 181 points. The step from (-180, 90) to (180, 90)
  // between the loops draws the north pole line, and closeSubpath draws the south one.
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

void WorldMapWidget::SetMarker(double lon, double lat) {
  FHasMarker = true;
  // Stored already projected, so painting does not project the place again.
  FMarker = RobinsonPixel(lon, lat);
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

  // Without the clip the border is drawn whole and is not cut along the edge it follows.
  p.setClipping(false);
  p.setPen(QPen(QColor(0x6f, 0x8f, 0xaf), 1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(globe);

  if (FHasMarker) {
    // Without antialiasing the square keeps sharp pixel edges; it covers Column-1..Column+1 and
    // Row-1..Row+1, centred on the place.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(FMarker.Column - 1, FMarker.Row - 1, 3, 3, Qt::red);
  }
}

}  // namespace qv::app
